#pragma once
// The instruments every clip is built from. Each voice starts and ends at
// silence on its own (soft attack, faded tail), so clips can layer them freely.
#include "tools/synth/noise.h"
#include "tools/synth/sound.h"

namespace snip::synth {

// Frequency of a MIDI note number (69 is A4, 440 Hz).
double Note(int midi);

// Raised-cosine rise over `attack`, then exponential decay with time constant `decay`.
float Strike(double t, double attack, double decay);

// Glockenspiel-like FM bell: a bright strike that mellows into a pure tone.
// `brightness` scales the strike's overtones (0 gives a plain sine chime).
Samples Bell(double hz, double seconds, float brightness = 1.0f);

// Soft wooden mallet: sine with a faint fourth harmonic and a quick decay.
Samples Mallet(double hz, double seconds);

// Brass-like FM tone (carrier and modulator at one ratio, index following the
// swell, as a real horn grows brighter when blown harder), with a late vibrato.
Samples Brass(double hz, double seconds);

// Rounded sine-with-third-harmonic tone whose pitch glides exponentially.
Samples Glide(double hzFrom, double hzTo, double seconds, double attack, double decay);

// Band-passed noise whose centre moves exponentially from hzFrom to hzTo under
// a raised-cosine swell peaking at `peakAt` (a fraction of the length).
Samples NoiseSweep(Rng& rng, double hzFrom, double hzTo, double q, double seconds, double peakAt);

// One blade contact of scissors: a bright noise tick with a short metallic ring.
Samples MetalClick(Rng& rng, double seconds);

}  // namespace snip::synth
