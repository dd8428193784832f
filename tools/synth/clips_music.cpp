#include <array>
#include <cmath>
#include <numbers>

#include "tools/synth/clips.h"
#include "tools/synth/voices.h"

namespace snip::synth {
namespace {
// Major pentatonic steps: any run of them sounds sweet, none clash.
constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};

int PentatonicNote(int root, int step) { return root + 12 * (step / 5) + kPentatonic[step % 5]; }

struct Tone {
    int note;
    double at, seconds;
    float gain;
};

void PlayBrass(Samples& s, std::initializer_list<Tone> tones) {
    for (const Tone& t : tones) MixAt(s, Brass(Note(t.note), t.seconds), t.at, t.gain);
}

void PlayBells(Samples& s, std::initializer_list<Tone> tones) {
    for (const Tone& t : tones) MixAt(s, Bell(Note(t.note), t.seconds), t.at, t.gain);
}

// Scattered high twinkles between `from` and `to` seconds.
void Twinkle(Samples& s, Rng& rng, int count, double from, double to, float gain) {
    for (int k = 0; k < count; ++k) {
        const double at = rng.Uniform(static_cast<float>(from), static_cast<float>(to));
        const int note = PentatonicNote(96, static_cast<int>(rng.Uniform(0.0f, 7.99f)));
        MixAt(s, Bell(Note(note), 0.25, 0.6f), at, gain * rng.Uniform(0.6f, 1.0f));
    }
}
}  // namespace

Samples MakeSparkle() {
    Samples s = Silence(0.8);
    for (int k = 0; k < 8; ++k) MixAt(s, Bell(Note(PentatonicNote(84, k)), 0.35, 0.7f), 0.06 * k, 0.9f - 0.05f * k);
    return s;
}

Samples MakeChime() {
    Samples s = Silence(1.0);
    PlayBells(s, {{79, 0.0, 0.9, 1.0f}, {84, 0.2, 0.8, 0.9f}});
    return s;
}

// A bright spin: bells running up a G major arpeggio, landing on a held third.
Samples MakeTwirl() {
    Samples s = Silence(1.4);
    const int notes[] = {67, 71, 74, 79, 83, 86, 91};
    for (int k = 0; k < 7; ++k) MixAt(s, Bell(Note(notes[k]), 0.9 - 0.06 * k, 0.6f), 0.07 * k, 0.6f);
    MixAt(s, Bell(Note(83), 0.9, 0.5f), 0.5, 0.55f);
    MixAt(s, Bell(Note(79), 0.9, 0.5f), 0.5, 0.55f);
    return s;
}

Samples MakeChimes() {
    Samples s = Silence(1.6);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) MixAt(s, Bell(Note(notes[k]), 1.6 - 0.13 * k), 0.13 * k);
    return s;
}

// G-C-E-G up, a step back, then a held C major chord with a bell on top.
Samples MakeFanfare() {
    Samples s = Silence(2.5);
    PlayBrass(s, {{67, 0.00, 0.14, 0.8f}, {72, 0.15, 0.14, 0.8f}, {76, 0.30, 0.14, 0.8f}, {79, 0.45, 0.40, 0.9f},
                  {76, 0.87, 0.16, 0.8f}, {79, 1.05, 1.35, 0.9f}, {72, 1.05, 1.35, 0.45f}, {76, 1.05, 1.35, 0.45f}});
    PlayBells(s, {{91, 1.05, 1.2, 0.25f}});
    return s;
}

// "Ta" a quick G, "da" a bright C major chord, then twinkles.
Samples MakeTada() {
    Rng rng(0x7ADAu);
    Samples s = Silence(1.5);
    PlayBrass(s, {{79, 0.0, 0.12, 0.7f}, {72, 0.16, 1.2, 0.45f}, {76, 0.16, 1.2, 0.45f}, {79, 0.16, 1.2, 0.5f},
                  {84, 0.16, 1.2, 0.55f}});
    PlayBells(s, {{84, 0.16, 1.1, 0.3f}, {88, 0.16, 1.1, 0.2f}});
    Twinkle(s, rng, 6, 0.4, 1.1, 0.2f);
    return s;
}

// A harp-like run up two and a half octaves, then a trembling high shimmer.
Samples MakeMagic() {
    Samples s = Silence(1.2);
    for (int k = 0; k < 13; ++k) MixAt(s, Bell(Note(PentatonicNote(72, k)), 0.6, 0.4f), 0.04 * k, 0.55f);
    Samples shimmer = Bell(Note(PentatonicNote(72, 13)), 0.8, 0.2f);
    const Samples upper = Bell(Note(PentatonicNote(72, 15)), 0.8, 0.2f);
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double tremolo = 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * 9.0 * t);
        shimmer[i] = static_cast<float>((shimmer[i] + 0.6f * upper[i]) * tremolo);
    }
    MixAt(s, shimmer, 0.4, 0.7f);
    return s;
}

// Bells leap up a C major arpeggio, brass holds the chord, sparkles fall around it.
Samples MakeCheer() {
    Rng rng(0xC4EEu);
    Samples s = Silence(2.0);
    const int arpeggio[] = {72, 76, 79, 84, 88, 91, 96};
    for (int k = 0; k < 7; ++k) {
        MixAt(s, Bell(Note(arpeggio[k]), 0.6, 0.7f), 0.09 * k, 0.6f);
        MixAt(s, Mallet(Note(arpeggio[k]), 0.4), 0.09 * k, 0.4f);
    }
    PlayBrass(s, {{72, 0.63, 1.2, 0.3f}, {76, 0.63, 1.2, 0.3f}, {79, 0.63, 1.2, 0.3f}});
    Twinkle(s, rng, 14, 0.2, 1.7, 0.25f);
    return s;
}

}  // namespace snip::synth
