/*
 * Saves the scale and colour at press, changes them while held, and puts them back in Release,
 * which pointer up and disabling both reach. Click works apart from that state and runs the
 * bindings.
 */
#include "platform/ui/button.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace snip {

bool Button::IsInteractable() const { return interactable && InteractableInHierarchy(Object()); }

void Button::OnPointerDown(const PointerEvent&) {
    // A second press while held must not save the shrunken scale as the rest scale, or it would
    // shrink again to 0.92 * 0.92 = 0.8464.
    if (pressed_ || !IsInteractable()) return;
    pressed_ = true;
    SceneObject& o = Object();
    restScale_ = o.LocalScale();
    o.SetLocalScale({restScale_.x * kPressedScale, restScale_.y * kPressedScale, restScale_.z});
    shaded_ = o.Get<Graphic>();
    if (shaded_) {
        restColor_ = shaded_->color;
        Color& c = shaded_->color;
        c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    }
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    Object().SetLocalScale(restScale_);
    // The alpha stays as it is now: a fade may have run while the button was held.
    if (shaded_) shaded_->color = {restColor_.r, restColor_.g, restColor_.b, shaded_->color.a};
    shaded_ = nullptr;
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    const World& w = GetWorld();
    for (size_t i = 0; i < onClick.size(); ++i) {
        onClick[i].Press(w);
        // The binding may have freed this button, so this must be asked before the loop touches
        // onClick again; `w` was fetched beforehand for the same reason.
        if (!w.Alive(static_cast<const Component*>(this))) return;
    }
}

}  // namespace snip
