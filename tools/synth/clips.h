#pragma once
// The game's sound list: every clip the synthesiser writes, by file name.
#include <span>
#include <string_view>

#include "tools/synth/sound.h"

namespace snip::synth {

// Every clip peaks here (-3 dBFS): loud enough on a tablet speaker, with
// headroom for the mixer to layer a few at once.
constexpr float kPeak = 0.708f;

struct ClipRecipe {
    std::string_view name;  // the file is name + ".wav"
    Samples (*make)();
    bool loop;              // loops keep their rendered ends so the seam stays invisible
    float peak = kPeak;     // continuous beds sit lower so they match the short clips in loudness
};

std::span<const ClipRecipe> AllClips();

// The clip as the game gets it: ends faded (unless it loops), scaled to its peak.
Samples Render(const ClipRecipe& clip);

// Interface sounds (clips_ui.cpp).
Samples MakeClick();
Samples MakePop();
Samples MakeDot();
Samples MakeBoing();
Samples MakeWhoosh();
Samples MakeSwooshOpen();
Samples MakeSwooshClose();
Samples MakeStart();

// Workshop sounds (clips_sewing.cpp).
Samples MakeSnip();
Samples MakeSnipping();
Samples MakeHum();
Samples MakeMachineReady();
Samples MakeSteam();
Samples MakeThread();
Samples MakeIron();
Samples MakeRustle();

// Rewards and little tunes (clips_music.cpp).
Samples MakeSparkle();
Samples MakeChime();
Samples MakeChimes();
Samples MakeTwirl();
Samples MakeFanfare();
Samples MakeTada();
Samples MakeMagic();
Samples MakeCheer();

}  // namespace snip::synth
