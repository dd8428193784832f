#pragma once
// Trigger colliders over Box2D: overlap reports only, nothing pushes anything.
// The engine's collider components own the handles and set each collider's
// world pose every fixed step before calling Step. Positions and sizes are in
// canvas units; rotation in degrees turns +x towards +y (clockwise on the
// y-down canvas, as SDL draws).
#include "platform/physics/collider_shape.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace snip {

struct ContactBegun {
    ColliderId a, b;
    uint64_t ownerA, ownerB;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // owner: an opaque id (the scene object); colliders of the same owner never
    // report contacts with each other. The collider touches nothing until its
    // first SetPose, as its place is unknown until then. Returns 0 (and logs)
    // when the world is full. A bad shape is logged and touches nothing.
    ColliderId Add(uint64_t owner, const ColliderShape& shape);
    // Safe for 0, stale or already removed ids. Contacts already returned by
    // Step keep their values.
    void Remove(ColliderId id);
    // A pair that keeps overlapping through a shape change does not begin again.
    void SetShape(ColliderId id, const ColliderShape& shape);
    // World pose of the owner: position (x, y), rotation in degrees, scale
    // (sx, sy) applied to the shape and its offset. A zero scale touches
    // nothing. A non-finite or absurd pose is logged once and ignored.
    void SetPose(ColliderId id, float x, float y, float degrees, float sx, float sy);
    // Disabled: no contacts. Enabling while overlapping begins a contact at the
    // next Step.
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;  // false for removed ids

    // Steps the world; returns the contacts that began during this step, one
    // per pair entering. The span stays valid until the next Step. dt is the
    // fixed step's length; triggers have no motion of their own, so what a
    // step reports depends only on the poses set before it.
    std::span<const ContactBegun> Step(float dt);

    // Whether the shapes of two live, enabled, posed colliders overlap at
    // their current poses (owners are not considered). For tests and tools.
    bool Overlapping(ColliderId a, ColliderId b) const;
    size_t Count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace snip
