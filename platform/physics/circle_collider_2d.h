#pragma once
// A trigger circle. Scene fields: "offset" [x, y] (the centre, from the
// object's origin), "radius" (default 50), "isTrigger". Under a non-uniform
// scale the circle is the one around the ellipse it would become.
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/physics/collider_2d.h"

namespace snip {

class CircleCollider2D final : public Collider2D {
public:
    static void Describe(ClassBuilder<CircleCollider2D>& c);

    Vec2 offset;
    float radius = 50;

    ColliderShape LocalShape() const override;
};

}  // namespace snip
