/*
 * Adds the concrete collider classes to a registry; Collider2D is abstract and cannot be created,
 * so it has no entry.
 */
#include "platform/physics/physics_components.h"

#include "platform/core/class_registry.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"

namespace snip {

void RegisterPhysicsComponents(ClassRegistry& registry) {
    registry.Add<BoxCollider2D>("BoxCollider2D");
    registry.Add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace snip
