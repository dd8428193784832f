#pragma once
// Joins the scene to the trigger physics world. The app owns one per world,
// adds it as a system and as a service, and keeps it alive longer than the
// world:
//   PhysicsSystem physics;
//   World world(settings, registry);
//   world.AddSystem(&physics);
//   world.SetService(&physics);
//
// Each fixed step every live collider (component enabled, object active in
// the hierarchy) takes its shape and its object's world pose, the physics
// world steps, and each contact that began is delivered as
// OnTriggerEnter2D(other): first to every component of one object, then to
// every component of the other, in the order the components sit on them.
// The first object is the one created earlier (of one scene file, the one
// written first). Every component is called, whether or not it is enabled.
// A call is made only while both objects are alive, not destroyed and
// active in the hierarchy, checked again before each call, since a handler
// may deactivate or destroy either.
// Contacts are per pair of colliders: an object with two colliders that
// both enter another object's collider gets two calls. The colliders of
// one object never touch each other.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace snip {

class Collider2D;

class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem() = default;
    // Colliders still registered forget this system and touch nothing more.
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void FixedStep(World& world, double dt) override;

    PhysicsWorld& Physics() { return physics_; }
    const PhysicsWorld& Physics() const { return physics_; }
    size_t LiveColliders() const { return live_.size(); }

private:
    friend class Collider2D;
    void Attach(Collider2D& c);   // OnEnable: made the first time, else switched on
    void Detach(Collider2D& c);   // OnDisable: switched off
    void Release(Collider2D& c);  // OnDestroy or destructor: removed; safe to repeat
    void Pose(Collider2D& c);
    void Deliver(World& world, const ContactBegun& contact);
    void DeliverTo(World& world, SceneObject& self, SceneObject& other);

    PhysicsWorld physics_;
    std::vector<Collider2D*> live_;
    std::unordered_map<ColliderId, Collider2D*> byId_;
};

}  // namespace snip
