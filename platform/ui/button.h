#pragma once
// A pressable element: while held it shrinks a little and darkens its
// object's graphic; a click (press and release on it without dragging)
// runs its bindings in order (a binding with a gate goes to its gate). A
// button that is not interactable, or sits under a canvas group that is
// not, still takes the pointer (so presses do not fall through to what lies
// behind) but neither reacts nor clicks.
#include <vector>

#include "platform/ui/button_binding.h"

namespace snip {

class Graphic;

class Button : public Component {
public:
    static void Describe(ClassBuilder<Button>& c) {
        c.Field("interactable", &Button::interactable)
            .Field("onClick", &Button::onClick)
            .State("pressed", &Button::pressed_);
    }
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPressedShade = 0.82f;  // colour channels times this while held

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnDisable() override { Release(); }

    // Runs the bindings in order, when the button is active, enabled and
    // interactable. A binding that frees the button at once (an immediate
    // scene load) stops the rest.
    void Click();
    bool IsInteractable() const;
    bool Pressed() const { return pressed_; }

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

private:
    void Release();

    bool pressed_ = false;
    Vec3 restScale_;
    Graphic* shaded_ = nullptr;
    Color restColor_;
};

}  // namespace snip
