#pragma once
// The sandbox's draggable piece: follows the finger, jumps back when let go,
// and celebrates when it touches the object named "Basket": the basket's
// sound and particles play and the progress bar fills by a quarter.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Image;

class SandboxPiece : public Component {
public:
    static void Describe(ClassBuilder<SandboxPiece>& c);
    bool HandlesPointer() const override { return true; }
    void Awake() override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnTriggerEnter2D(SceneObject& other) override;

    Image* progress = nullptr;
    int caught = 0;

private:
    Vec2 start_;
};

}  // namespace snip
