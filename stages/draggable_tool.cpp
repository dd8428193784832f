#include "stages/draggable_tool.h"

#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"

namespace snip {
namespace {

// v held within lo..hi, the lower bound tested first: with lo > hi every
// value at or above lo becomes hi.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void DraggableTool::Awake() {
    StartPosition = Object().WorldPosition();
    LocalPosition = Object().LocalPosition();
    RT = Object().HasRect() ? &Object() : nullptr;
    canvasgroup = GetComponent<CanvasGroup>();
    OnCreated();
}

// A missing canvas reference falls back to the canvas the object is drawn on.
const Canvas* DraggableTool::DrawnOn() const { return canvas ? canvas : CanvasOf(Object()); }

void DraggableTool::OnPointerDown(const PointerEvent& ev) {
    if (GrabArea != GrabPoint::Pivot) return;
    const Canvas* c = DrawnOn();
    if (!c) return;
    // The pointer as it is now, not as the event saw it (the event's place
    // only in a world without pointer input).
    const PointerInput* input = GetWorld().Service<PointerInput>();
    const Vec2 screen = input ? input->CurrentPosition() : ev.position;
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(c->Object(), screen, c->worldCamera, local)) return;
    const Vec2 world = c->Object().LocalToWorld().Apply(local);
    Object().SetWorldPosition({world.x, world.y, Object().WorldPosition().z});
}

void DraggableTool::OnBeginDrag(const PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = false;
}

void DraggableTool::OnEndDrag(const PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void DraggableTool::OnDrag(const PointerEvent& ev) {
    BeforeDragMove();
    if (RT) {
        const Canvas* c = DrawnOn();
        const float scale = c && c->scaleFactor > 0 ? c->scaleFactor : 1;
        RT->SetAnchoredPosition(RT->AnchoredPosition() + ev.delta / scale);
    }
    if (ClampType == Clamping::NonClamp) return;
    SceneObject& o = Object();
    if (Type == PositionType::LocalPosition) {
        const Vec3 p = o.LocalPosition();
        o.SetLocalPosition({ClampLowFirst(p.x, X1, X2), ClampLowFirst(p.y, Y1, Y2), Z});
    } else {
        const Vec3 p = o.WorldPosition();
        o.SetWorldPosition({ClampLowFirst(p.x, X1, X2), ClampLowFirst(p.y, Y1, Y2), Z});
    }
}

void DraggableTool::OnPointerUp(const PointerEvent&) {
    BeforeReturn();
    if (Position == OnUpPosition::CurrentPosition) return;
    const bool world = Type == PositionType::Position;
    const Vec3 target = world ? StartPosition : LocalPosition;
    const Space space = world ? Space::World : Space::Local;
    if (MovetoStart == Movement::Fast) {
        if (world) Object().SetWorldPosition(target);
        else Object().SetLocalPosition(target);
    } else {
        TweenPosition(Object(), target, kReturnSeconds, space);
    }
}

}  // namespace snip
