#pragma once
// A scroll menu's frame: dragging anywhere in it (on its items too) moves
// its content along the frame, as a phone's list does. The content follows
// the finger, cannot be dragged past either end, glides on after a flick
// and slows down (inertia) until it stops or meets an end, where it stops at
// once. Content that something else moved past an end (a step of the arrow
// controls) eases back within the ends once nothing holds it.
//
// The object carrying it is the frame: its rect is the window onto the
// content, and it usually carries a RectMask so nothing outside is drawn.
// `content` is a child of the frame moved by its local position; its rect
// gives its extent. A drag that begins on an item is handed to the frame
// (see pointer_input.h), so it scrolls and the item is not pressed.
//
// `toStart` and `toEnd`, when set, are the arrow controls: each is active
// only while there is more content in its direction (toStart: the top of a
// vertical list or the left of a horizontal one).
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class ScrollRect : public Component {
public:
    static void Describe(ClassBuilder<ScrollRect>& c);

    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void Start() override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnDisable() override;
    void Update() override;

    // How far the content is from its start (0) towards its end, in frame
    // units along the scroll axis, and the length it can travel.
    float Offset() const;
    float Range() const;
    bool Dragging() const { return dragging_; }
    float Velocity() const { return velocity_; }

    SceneObject* content = nullptr;
    bool vertical = true;           // false: scrolls left and right
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of its speed a glide keeps after one second
    float settleTime = 0.1f;          // seconds to ease most of the way back inside the ends
    SceneObject* toStart = nullptr;
    SceneObject* toEnd = nullptr;

private:
    // The content's position along the axis, and the allowed span of it.
    float Position() const;
    void SetPosition(float p);
    bool Limits(float& lo, float& hi) const;
    float ToFrameUnits(Vec2 screenDelta) const;
    void ShowArrows();

    bool dragging_ = false;
    float velocity_ = 0;      // frame units per second, along the axis
    float dragMoved_ = 0;     // moved by the finger since the last Update
};

}  // namespace snip
