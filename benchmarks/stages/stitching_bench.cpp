// The stitching stage of the real scene with the needle running over a
// dress: every stitch dot of the dress present (160 of the red one), the
// dress, needle and thread animated, the pedal's sequences, the tweens and
// the trigger contacts. The game logic of a frame is measured alone, and a
// drawn frame with every stitch shown on top of it, in software at 1280x720.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/animator.h"
#include "platform/render/graphics.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_renderer.h"
#include "stages/goto_next_level.h"
#include "stages/gotostiching.h"
#include "stages/paidal_active.h"
#include "stages/paidalanim.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// The red dress picked, cut (the hand-off called as the second cut calls
// it) and on the machine, the pedal held. Its clip loops here and
// reports nothing, so the dress keeps moving under the needle for as long as
// the benchmark runs instead of handing over to the ironing stage.
std::unique_ptr<GameWorld> SewingRedDress(bool showEveryStitch) {
    auto w = std::make_unique<GameWorld>(StageOptions(1280, 720));
    w->LoadGameScene("Level2Selection");
    w->Frames(2);
    w->Get<gotostiching>("StageFlow").gotocuttinglevel(4);
    w->Seconds(2.2);
    GotoNextLevel::Instance->RedGotonext();
    w->Seconds(2.5);
    w->Get<PaidalActive>("Canvas/Stitching/Cones/RedImage").paidalactive();
    Animator& dress = w->Get<Animator>("Canvas/Stitching/RedStitchDress");
    dress.clips[0].loop = true;
    dress.clips[0].events.clear();
    paidalanim::Instance->OnPointerDown({});
    w->Seconds(1);
    if (showEveryStitch)
        for (auto& dot : w->At("Canvas/Stitching/RedStitchDress").Children())
            if (auto* image = dot->Get<Image>(); image && dot->Name() == "RedDressDots") image->SetEnabled(true);
    return w;
}

// A stitched dot's collider goes off, so after one pass of the dress the
// needle would meet nothing: every 600 frames (10 s, less than one pass) the
// stage starts over, off the clock, with every collider on.
constexpr int kFramesPerPass = 600;

void BM_StitchingFrameLogic(benchmark::State& state) {
    std::unique_ptr<GameWorld> w;
    int frames = kFramesPerPass;
    for (auto _ : state) {
        if (frames == kFramesPerPass) {
            state.PauseTiming();
            w.reset();
            w = SewingRedDress(false);
            frames = 0;
            state.ResumeTiming();
        }
        w->world->Tick(1.0 / 60);
        ++frames;
    }
    state.SetLabel("update, fixed steps and contacts, sequences, tweens, animation");
}
BENCHMARK(BM_StitchingFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_StitchingFrameDrawn(benchmark::State& state) {
    GraphicsSettings s;
    s.headless = true;
    s.width = 1280;
    s.height = 720;
    s.syncRasters = true;
    std::string error;
    std::unique_ptr<Graphics> gfx = Graphics::Create(s, &error);
    if (!gfx) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto w = SewingRedDress(true);
    UiRenderer renderer(*gfx);
    renderer.Draw(*w->world);  // every sprite rasterised before the clock starts
    for (auto _ : state) {
        w->world->Tick(1.0 / 60);
        renderer.Draw(*w->world);
    }
    state.SetLabel("the frame's logic and its drawing, every stitch shown");
}
BENCHMARK(BM_StitchingFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snip::test
