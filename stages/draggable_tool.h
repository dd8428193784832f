#pragma once
// The drag behaviour of the tools and pieces a child moves with a finger
// (the scissors, the iron, the dress pieces). Written once here; a variant
// adds steps at three points only: at creation, on each drag event before
// the move, and on pointer up before the return.
//
// The object must carry a rect transform and a canvas group and live on the
// canvas named by `canvas`. Pointer deltas are screen pixels; the canvas's
// scale factor turns them into canvas units so the object stays under the
// finger on every screen.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace snip {

// Numbers as stored in scene data.
enum class GrabPoint { AnyWhere = 0, Pivot = 1 };
enum class Movement { Smooth = 0, Fast = 1 };
enum class Clamping { Clamp = 0, NonClamp = 1 };
enum class OnUpPosition { CurrentPosition = 0, StartPosition = 1 };
enum class PositionType { Position = 0, LocalPosition = 1 };
template <> struct EnumValues<GrabPoint> { static constexpr int count = 2; };
template <> struct EnumValues<Movement> { static constexpr int count = 2; };
template <> struct EnumValues<Clamping> { static constexpr int count = 2; };
template <> struct EnumValues<OnUpPosition> { static constexpr int count = 2; };
template <> struct EnumValues<PositionType> { static constexpr int count = 2; };

class DraggableTool : public Component {
public:
    bool HandlesPointer() const override { return true; }
    void Awake() final;
    void OnPointerDown(const PointerEvent& ev) final;
    void OnBeginDrag(const PointerEvent& ev) final;
    void OnDrag(const PointerEvent& ev) final;
    void OnEndDrag(const PointerEvent& ev) final;
    void OnPointerUp(const PointerEvent& ev) final;

    GrabPoint GrabArea = GrabPoint::AnyWhere;
    Movement MovetoStart = Movement::Smooth;  // how it goes back on release
    Clamping ClampType = Clamping::Clamp;
    OnUpPosition Position = OnUpPosition::CurrentPosition;
    PositionType Type = PositionType::Position;  // the space of the bounds and of the return
    float X1 = 0, X2 = 0;  // x bounds while clamping
    float Y1 = 0, Y2 = 0;  // y bounds while clamping
    float Z = 0;           // written on every clamped drag step
    Canvas* canvas = nullptr;

    static constexpr float kReturnSeconds = 1;

protected:
    // The variant's steps.
    virtual void OnCreated() {}
    virtual void BeforeDragMove() {}
    virtual void BeforeReturn() {}

    // The common fields, in their declared order, for a variant's Describe
    // (the variant's own fields follow).
    template <class T>
    static void DescribeTool(ClassBuilder<T>& c) {
        c.Field("GrabArea", &DraggableTool::GrabArea)
            .Field("MovetoStart", &DraggableTool::MovetoStart)
            .Field("ClampType", &DraggableTool::ClampType)
            .Field("Position", &DraggableTool::Position)
            .Field("Type", &DraggableTool::Type)
            .Field("X1", &DraggableTool::X1)
            .Field("X2", &DraggableTool::X2)
            .Field("Y1", &DraggableTool::Y1)
            .Field("Y2", &DraggableTool::Y2)
            .Field("Z", &DraggableTool::Z)
            .Field("canvas", &DraggableTool::canvas)
            .State("RT", &DraggableTool::RT)
            .State("canvasgroup", &DraggableTool::canvasgroup)
            .State("StartPosition", &DraggableTool::StartPosition)
            .State("LocalPosition", &DraggableTool::LocalPosition);
    }

private:
    const Canvas* DrawnOn() const;

    SceneObject* RT = nullptr;  // the own object while it has a rect transform
    CanvasGroup* canvasgroup = nullptr;
    Vec3 StartPosition;  // world position at creation
    Vec3 LocalPosition;  // local position at creation
};

}  // namespace snip
