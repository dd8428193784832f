#pragma once
// A trigger box. Scene fields: "offset" [x, y] (the centre, from the
// object's origin), "size" [w, h], "isTrigger". Without "size" the box is
// auto-sized: on an object with a rect transform it covers the rect, as it
// is at each fixed step (its centre moved by "offset"); on an object without
// one it is 100 x 100, the size of a new rect, and a line is logged.
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/physics/collider_2d.h"

namespace snip {

class BoxCollider2D final : public Collider2D {
public:
    static void Describe(ClassBuilder<BoxCollider2D>& c);

    Vec2 offset;

    // The size in local units: the rect's while auto-sized, else the set one.
    Vec2 Size() const;
    void SetSize(Vec2 size);  // ends auto-sizing
    bool AutoSize() const { return autoSize_; }

    ColliderShape LocalShape() const override;
    void Start() override;

private:
    Vec2 size_{100, 100};
    bool autoSize_ = true;
};

}  // namespace snip
