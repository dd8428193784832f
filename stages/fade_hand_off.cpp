/*
 * Plays a fade hand-off as one coroutine on the owner, with the order value choosing how the two
 * stage roots change. The first fade-in comes from StartFadeHandOff itself or, after a lead wait,
 * from the coroutine.
 */
#include "stages/fade_hand_off.h"

#include "platform/tween/tween_system.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

void Restart(SceneObject* o, std::string_view id) {
    if (o) RestartTweens(*o, id);
}

void FadeIn(const FadeHandOff& h) {
    SetActive(h.fade, true);
    Restart(h.fade, "FadeIn");
}

// Takes the hand-off by value: the coroutine frame keeps its own copy.
Sequence HandOffSequence(FadeHandOff h) {
    if (h.leadWait > 0) {
        co_await Wait(h.leadWait);
        FadeIn(h);
    }
    co_await Wait(h.fadeInWait);
    // Here only the new root comes on; the old one stays active until the last step below.
    if (h.order == FadeHandOff::Order::LeaveAfterFade) {
        SetActive(h.enter, true);
    } else if (h.order == FadeHandOff::Order::EnterFirst) {
        SetActive(h.enter, true);
        SetActive(h.leave, false);
    } else {
        SetActive(h.leave, false);
        SetActive(h.enter, true);
    }
    for (SceneObject* o : h.shown) SetActive(o, true);
    Restart(h.fade, "FadeOut");
    co_await Wait(h.fadeOutWait);
    SetActive(h.fade, false);
    if (h.order == FadeHandOff::Order::LeaveAfterFade) {
        co_await Wait(h.leaveWait);
        SetActive(h.leave, false);
    }
}

}  // namespace

void StartFadeHandOff(Component& owner, const FadeHandOff& handOff, std::string_view sequenceName) {
    // The exact negation of the coroutine's test, so one of the two places fades in, and never
    // both.
    if (!(handOff.leadWait > 0)) FadeIn(handOff);
    owner.StartSequence(HandOffSequence(handOff), sequenceName);
}

}  // namespace snip
