/*
 * Builds the short interface sounds as raw sample buffers. A maker starts from silence or a first
 * voice and adds to it, sometimes with MixAt, which never lengthens the buffer, so that first
 * buffer fixes the clip length. Levels here matter only relative to each other, because Render
 * rescales the sum. Makers that need noise seed their own Rng, so changing one clip leaves the
 * others' bytes alone.
 */
#include <cmath>
#include <numbers>

#include "tools/synth/clips.h"
#include "tools/synth/voices.h"

namespace snip::synth {
namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
}

// Two damped wooden modes and a breath of noise: a soft block tap.
Samples MakeClick() {
    Rng rng(0xC11Cu);
    Samples s = Silence(0.08);
    Biquad wood;
    wood.BandPass(2200.0, 1.5);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double modes = 0.6 * std::sin(kTau * 1250.0 * t) * Strike(t, 0.001, 0.010) +
                             0.5 * std::sin(kTau * 620.0 * t) * Strike(t, 0.0015, 0.018);
        // The noise dies with a 3 ms time constant against 10 and 18 ms for the modes, so it
        // colours only the strike.
        s[i] = static_cast<float>(modes) + 0.4f * wood.Process(rng.White()) * Strike(t, 0.0008, 0.003);
    }
    return s;
}

// A bubble pops with a fast upward pitch.
Samples MakePop() {
    Samples s = Glide(320.0, 1150.0, 0.15, 0.002, 0.035);
    MixAt(s, Glide(160.0, 320.0, 0.08, 0.002, 0.02), 0.0, 0.3f);
    return s;
}

Samples MakeDot() {
    Samples s = Bell(Note(88), 0.2, 0.8f);
    MixAt(s, Bell(Note(100), 0.16, 0.3f), 0.0, 0.3f);
    return s;
}

// A spring: rising pitch with a wobble that settles.
Samples MakeBoing() {
    Samples s = Silence(0.4);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 190.0 * std::pow(1.6, t / 0.4) * (1.0 + 0.16 * std::sin(kTau * 15.0 * t) * std::exp(-t / 0.2));
        // Pitch changes every sample, so phase is accumulated; computing it as hz times t would
        // bend the pitch further than hz says.
        phase += kTau * hz / kRate;
        s[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(3.0 * phase)) * Strike(t, 0.004, 0.13));
    }
    return s;
}

Samples MakeWhoosh() {
    Rng rng(0x0005u);
    Samples s = NoiseSweep(rng, 300.0, 2400.0, 1.8, 0.5, 0.55);
    // Both sweeps draw from the same rng in turn, so swapping them changes the output bytes.
    MixAt(s, NoiseSweep(rng, 180.0, 900.0, 1.0, 0.5, 0.5), 0.0, 0.5f);
    return s;
}

Samples MakeSwooshOpen() {
    Rng rng(0x0BE7u);
    Samples s = NoiseSweep(rng, 400.0, 3000.0, 2.5, 0.3, 0.7);
    MixAt(s, Glide(480.0, 900.0, 0.3, 0.08, 0.15), 0.0, 0.08f);
    return s;
}

Samples MakeSwooshClose() {
    Rng rng(0xC105u);
    Samples s = NoiseSweep(rng, 3000.0, 400.0, 2.5, 0.3, 0.3);
    MixAt(s, Glide(900.0, 480.0, 0.3, 0.03, 0.12), 0.0, 0.08f);
    return s;
}

// "Let's begin": C-E-G on a soft bell over a wooden mallet.
Samples MakeStart() {
    Samples s = Silence(1.0);
    const int notes[] = {72, 76, 79};
    for (int k = 0; k < 3; ++k) {
        const double at = 0.18 * k;
        // The last note starts at 0.36 s and gets 0.64 s, ending exactly with the clip instead of
        // being cut by MixAt.
        const double len = k == 2 ? 1.0 - at : 0.5;
        MixAt(s, Bell(Note(notes[k]), len, 0.5f), at, 0.7f);
        MixAt(s, Mallet(Note(notes[k]), len), at, 0.5f);
    }
    return s;
}

}  // namespace snip::synth
