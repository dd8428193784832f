#include "stages/fade_hand_off.h"

#include "platform/tween/tween_system.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

void Restart(SceneObject* o, std::string_view id) {
    if (o) RestartTweens(*o, id);
}

// Takes the hand-off by value: the coroutine frame keeps its own copy.
Sequence HandOffSequence(FadeHandOff h) {
    co_await Wait(h.fadeInWait);
    if (h.order == FadeHandOff::Order::EnterFirst) {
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
}

}  // namespace

void StartFadeHandOff(Component& owner, const FadeHandOff& handOff, std::string_view sequenceName) {
    SetActive(handOff.fade, true);
    Restart(handOff.fade, "FadeIn");
    owner.StartSequence(HandOffSequence(handOff), sequenceName);
}

}  // namespace snip
