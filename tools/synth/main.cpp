// snip_synth OUTDIR — writes every game sound as OUTDIR/<name>.wav.
//
// Design: the game's sounds are made here at build time instead of being
// shipped as recordings, so they stay small, editable and free to use.
// Everything is for ears of three to seven year olds: nothing sudden or
// harsh. Every voice has a soft attack and a faded tail, every clip peaks at
// -3 dBFS, and the timbres are bright but round: FM bells that mellow into
// sines, wooden mallet modes, a gentle FM brass, and noise only after a band
// or low-pass filter. Melodies stay in C major, mostly on the pentatonic
// scale, so layered clips never clash. Noise comes from a fixed seed per clip,
// so two builds write the same bytes. Loops (snipping, hum) repeat every
// component a whole number of times in the clip, or mix wrapped around the
// loop point, and are left unfaded so the seam cannot be heard.
//
// Adding a clip: write a Make<Name>() in the clips_*.cpp that fits it,
// declare it in clips.h, and add a row to the table in clips.cpp.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/synth/clips.h"
#include "tools/synth/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: snip_synth OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "snip_synth: %s: cannot create the folder: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const snip::synth::ClipRecipe& clip : snip::synth::AllClips()) {
        std::string error;
        const auto path = outDir / (std::string(clip.name) + ".wav");
        if (!snip::synth::WriteWav(path, snip::synth::Render(clip), error)) {
            std::fprintf(stderr, "snip_synth: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
