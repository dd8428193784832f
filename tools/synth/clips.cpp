/*
 * Pairs each clip name with the function that makes it and finishes the raw samples for output.
 * main walks the table and hands each row to Render, which calls the row's maker, shapes the ends
 * and sets the level. The span points into a static array, so it stays valid after AllClips
 * returns.
 */
#include "tools/synth/clips.h"

#include <array>

namespace snip::synth {

std::span<const ClipRecipe> AllClips() {
    static constexpr std::array<ClipRecipe, 24> kClips{{
        {"click", MakeClick, false},
        {"pop", MakePop, false},
        {"sparkle", MakeSparkle, false},
        {"snip", MakeSnip, false},
        {"snipping", MakeSnipping, true},
        {"hum", MakeHum, true, 0.4f},
        {"machine_ready", MakeMachineReady, false},
        {"steam", MakeSteam, false},
        {"whoosh", MakeWhoosh, false},
        {"chime", MakeChime, false},
        {"chimes", MakeChimes, false},
        {"twirl", MakeTwirl, false},
        {"fanfare", MakeFanfare, false},
        {"dot", MakeDot, false},
        {"start", MakeStart, false},
        {"tada", MakeTada, false},
        {"magic", MakeMagic, false},
        {"boing", MakeBoing, false},
        {"thread", MakeThread, false},
        {"iron", MakeIron, false},
        {"rustle", MakeRustle, false},
        {"cheer", MakeCheer, false},
        {"swoosh_open", MakeSwooshOpen, false},
        {"swoosh_close", MakeSwooshClose, false},
    }};
    return kClips;
}

Samples Render(const ClipRecipe& clip) {
    Samples s = clip.make();
    // Fading comes first so that the peak is measured on what remains; fading afterwards could
    // pull the loudest sample below clip.peak.
    if (!clip.loop) FadeEnds(s, 0.002, 0.015);
    NormalizePeak(s, clip.peak);
    return s;
}

}  // namespace snip::synth
