/*
 * Hands the offset and radius over unscaled as a ColliderShape; the owner's scale is applied
 * later, when the Box2D geometry is made.
 */
#include "platform/physics/circle_collider_2d.h"

#include "platform/physics/collider_fields.h"

namespace snip {

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
    // The radius passes through PositiveFloat so that loading checks its range, while the member
    // stays a plain float.
    c.Field("offset", &CircleCollider2D::offset)
        .Property<PositiveFloat>(
            "radius", [](const CircleCollider2D& k) { return PositiveFloat{k.radius}; },
            [](CircleCollider2D& k, const PositiveFloat& v) { k.radius = v.value; });
    DescribeCommon(c);
}

ColliderShape CircleCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Circle;
    s.offsetX = offset.x;
    s.offsetY = offset.y;
    s.radius = radius;
    return s;
}

}  // namespace snip
