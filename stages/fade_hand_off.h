#pragma once
// The hand-off between two stages of one dress behind the full-screen fade
// image: the fade comes up ("FadeIn") at once, or `leadWait` later, 1 s
// later the stage roots are switched and the dress of the chosen colour is
// shown while the fade goes ("FadeOut"), and `fadeOutWait` later the fade
// image is switched off. With Order::LeaveAfterFade the stage left stays on
// under the fade and goes `leaveWait` after the fade image.
//
// The sequence belongs to the component that starts it, so that component's
// object must stay active through the hand-off: keep it outside both stages.
#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace snip {

struct FadeHandOff {
    // Which root changes first at the switch; each hand-off keeps its own order.
    enum class Order { EnterFirst, LeaveFirst, LeaveAfterFade };

    SceneObject* fade = nullptr;   // carries the "FadeIn" and "FadeOut" tweens
    SceneObject* leave = nullptr;  // the stage root switched off
    SceneObject* enter = nullptr;  // the stage root switched on
    std::array<SceneObject*, 2> shown{};  // the colour's objects, activated in this order after the roots
    Order order = Order::LeaveFirst;
    double leadWait = 0;
    double fadeInWait = 1;
    double fadeOutWait = 1;
    double leaveWait = 0;  // LeaveAfterFade only
};

// Activates the fade image and restarts its "FadeIn" (at once when there is
// no lead wait) and starts the rest as a sequence of `owner` under `sequenceName`.
void StartFadeHandOff(Component& owner, const FadeHandOff& handOff, std::string_view sequenceName);

}  // namespace snip
