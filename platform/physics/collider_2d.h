#pragma once
// What the box and circle collider components share. The collider in the
// physics world is made the first time the component is enabled on an
// active object (never before), switched off by OnDisable (the component
// disabled, or its object inactive), on again by OnEnable, and removed when
// the component is destroyed. The world's PhysicsSystem service
// (physics_system.h) poses it every fixed step and delivers the contacts.
#include <cstddef>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"

namespace snip {

class PhysicsSystem;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Every collider is a trigger: it reports contacts and pushes nothing.
    // The flag is read from scene data and changes nothing.
    bool isTrigger = true;

    // The outline in the object's local space, read again every fixed step.
    virtual ColliderShape LocalShape() const = 0;
    // The collider in PhysicsSystem::Physics(); 0 before the component was
    // first enabled on an active object, and after it was destroyed.
    ColliderId Id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    template <class T>
    static void DescribeCommon(ClassBuilder<T>& c) {
        c.Field("isTrigger", &Collider2D::isTrigger);
    }

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;  // the world's service, found at the first OnEnable
    ColliderId id_ = 0;
    size_t systemIndex_ = 0;  // place in the system's list of live colliders
    bool attached_ = false;  // in the live list: switched on in the physics world
    bool noSystemLogged_ = false;
};

}  // namespace snip
