/*
 * Runs one item button: Start puts its parts in their untapped state and starts the hint loop, and
 * enableitems reveals the item and counts the button. The count lives in GameManager, shared by
 * the buttons, so whichever button brings it to kItemsToFinish runs done(), the closing sequence.
 */
#include "stages/working_items_enables.h"

#include "platform/anim/particle_system.h"
#include "platform/core/singleton.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/bank_clip.h"
#include "shell/game_manager.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

constexpr int kItemClip = 53;
constexpr int kAllItemsClip = 52;
// The channels are given as 255: every channel above 1 shows as full, so
// the hint is white at 70 %.
constexpr Color kHintColour{255, 255, 255, 0.7f};

}  // namespace

WorkingItemsEnables* WorkingItemsEnables::Instance = nullptr;

void WorkingItemsEnables::Describe(ClassBuilder<WorkingItemsEnables>& c) {
    c.Field("itemenable", &WorkingItemsEnables::itemenable)
        .Field("particle", &WorkingItemsEnables::particle)
        .Field("tick", &WorkingItemsEnables::tick)
        .Field("indicaoritem", &WorkingItemsEnables::indicaoritem)
        .Field("finalparticle", &WorkingItemsEnables::finalparticle)
        .Field("Hand", &WorkingItemsEnables::Hand)
        .State("bol", &WorkingItemsEnables::bol)
        .Field("homebutton", &WorkingItemsEnables::homebutton)
        .State("allsounds", &WorkingItemsEnables::allsounds)
        .Field("cp", &WorkingItemsEnables::cp)
        .Op("enableitems", &WorkingItemsEnables::enableitems);
}

void WorkingItemsEnables::Awake() { Instance = this; }

void WorkingItemsEnables::OnDestroy() { ReleaseInstance(this, Instance); }

void WorkingItemsEnables::Start() {
    allsounds = FindBank<SoundManager>(*this);
    SetActive(indicaoritem, true);
    SetActive(itemenable, false);
    if (particle) particle->Stop();
    SetActive(tick, false);
    StartSequence(indicatoranim(), "indicatoranim");
    SetActive(homebutton, false);
}

// Each pass sets hand and colour anew before waiting, so whatever hid the hand is undone within 4
// s. The first "Move" restart comes after the first wait, not at the start.
Sequence WorkingItemsEnables::indicatoranim() {
    for (;;) {
        SetActive(Hand, true);
        if (Image* image = indicaoritem ? indicaoritem->Get<Image>() : nullptr) image->color = kHintColour;
        co_await Wait(4);
        if (indicaoritem) RestartTweens(*indicaoritem, "Move");
    }
}

void WorkingItemsEnables::enableitems() {
    ClipPlay(allsounds, kItemClip);
    SetActive(itemenable, true);
    if (particle) particle->Play();
    SetActive(tick, true);
    if (Button* b = GetComponent<Button>()) b->SetEnabled(false);
    GameManager* game = GameManager::Instance;
    if (!game) return;
    // `bol` lets a button count once: a repeated call replays the clip and particles but adds
    // nothing. With no GameManager the method has already returned, so the button stays uncounted.
    if (bol) {
        game->itemcount += 1;
        bol = false;
    }
    if (game->itemcount != kItemsToFinish) return;
    // Back to zero for the next run; a later call then compares 0 with 5 and cannot start done()
    // again.
    game->itemcount = 0;
    ClipPlay(allsounds, kAllItemsClip);
    StartSequence(done(), "done");
}

// The waits add up: particles at 1 s, panel and home button at 1 + 2 = 3 s.
Sequence WorkingItemsEnables::done() {
    co_await Wait(1);
    if (finalparticle) finalparticle->Play();
    co_await Wait(2);
    SetActive(cp, true);
    SetActive(homebutton, true);
}

}  // namespace snip
