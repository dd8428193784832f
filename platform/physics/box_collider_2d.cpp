/*
 * Supplies a box outline that either follows the object's rect or uses a stored size. autoSize_
 * decides which: while it is set, Size and LocalShape read the rect afresh on each call, so a
 * resized rect needs no notification. Without a rect both fall back to size_.
 */
#include "platform/physics/box_collider_2d.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/device/log.h"
#include "platform/physics/collider_fields.h"

namespace snip {

// Writing "size" goes through SetSize and so ends auto-sizing; binding size_ as a plain field
// would leave autoSize_ set and the value ignored on objects with a rect.
void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
    c.Field("offset", &BoxCollider2D::offset)
        .Property<PositiveVec2>(
            "size", [](const BoxCollider2D& b) { return PositiveVec2{b.Size()}; },
            [](BoxCollider2D& b, const PositiveVec2& v) { b.SetSize(v.value); })
        .State("autoSize", &BoxCollider2D::autoSize_);
    DescribeCommon(c);
}

Vec2 BoxCollider2D::Size() const {
    if (!autoSize_ || !Object().HasRect()) return size_;
    const Rect r = Object().LocalRect();
    return {r.w, r.h};
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    autoSize_ = false;
}

ColliderShape BoxCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Box;
    Vec2 centre = offset;
    Vec2 size = size_;
    if (autoSize_ && Object().HasRect()) {
        // The pivot need not be the rect's centre.
        const Rect r = Object().LocalRect();
        // A 100 x 40 rect starting at (0, 0) adds (50, 20) to the offset.
        centre = centre + Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        size = {r.w, r.h};
    }
    s.offsetX = centre.x;
    s.offsetY = centre.y;
    s.width = size.x;
    s.height = size.y;
    return s;
}

// At Start, so code that adds the component and then sets a size is not told off.
void BoxCollider2D::Start() {
    if (autoSize_ && !Object().HasRect())
        LogLine("BoxCollider2D on \"" + Object().Path() +
                "\": no \"size\" and no rect transform to take it from; using 100 x 100");
}

}  // namespace snip
