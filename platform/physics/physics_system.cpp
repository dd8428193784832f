// Design: the collider components tell this system when they become live
// (OnEnable), stop being live (OnDisable) and go away (OnDestroy or their
// destructor); it keeps the live ones in a vector (swap-removed through
// each collider's index) and every collider it made in a map from handle to
// component. A fixed step writes shape and pose of every live collider into
// the PhysicsWorld, steps it, and only then calls game code, so no handler
// runs while Box2D is locked. The contacts of a step are copies, so
// handlers may add colliders or switch them off and on; destroys are queued
// by the world, and a collider freed at once (by a scene loaded from a
// handler) leaves the map, so a later contact of the same step naming it is
// skipped. The objects of a contact are checked for life before every call.
// The pose comes from LocalToWorld: its translation is the world position,
// the rotation is EulerAngles().z, and each scale is the length of a matrix
// column, negative when the column points against its rotated axis (a
// mirrored object mirrors its collider's offset).
// Once the vector and the map have grown, a step allocates nothing.
#include "platform/physics/physics_system.h"

#include <cmath>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/physics/collider_2d.h"

namespace snip {
namespace {

bool Present(const World& world, const SceneObject& o) {
    return world.Alive(&o) && !o.Destroyed() && o.ActiveInHierarchy();
}

}  // namespace

PhysicsSystem::~PhysicsSystem() {
    for (auto& [id, c] : byId_) {
        c->system_ = nullptr;
        c->id_ = 0;
        c->attached_ = false;
    }
}

void PhysicsSystem::Attach(Collider2D& c) {
    if (c.attached_) return;
    if (c.id_ == 0) {
        c.id_ = physics_.Add(c.Object().Id(), c.LocalShape());
        if (c.id_ == 0) return;  // the physics world is full; it logged so
        byId_.emplace(c.id_, &c);
    } else {
        physics_.SetEnabled(c.id_, true);
    }
    c.attached_ = true;
    c.systemIndex_ = live_.size();
    live_.push_back(&c);
}

void PhysicsSystem::Detach(Collider2D& c) {
    if (!c.attached_) return;
    c.attached_ = false;
    Collider2D* last = live_.back();
    live_[c.systemIndex_] = last;
    last->systemIndex_ = c.systemIndex_;
    live_.pop_back();
    physics_.SetEnabled(c.id_, false);
}

void PhysicsSystem::Release(Collider2D& c) {
    Detach(c);
    if (c.id_ != 0) {
        physics_.Remove(c.id_);
        byId_.erase(c.id_);
        c.id_ = 0;
    }
    c.system_ = nullptr;
}

void PhysicsSystem::Pose(Collider2D& c) {
    const SceneObject& o = c.Object();
    const Affine m = o.LocalToWorld();
    const float degrees = o.EulerAngles().z;
    const float radians = degrees * kDegToRad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (m.a * cs + m.b * sn < 0) sx = -sx;
    if (m.d * cs - m.c * sn < 0) sy = -sy;
    physics_.SetShape(c.id_, c.LocalShape());
    physics_.SetPose(c.id_, m.tx, m.ty, degrees, sx, sy);
}

void PhysicsSystem::FixedStep(World& world, double dt) {
    for (Collider2D* c : live_) Pose(*c);
    for (const ContactBegun& contact : physics_.Step(static_cast<float>(dt))) Deliver(world, contact);
}

void PhysicsSystem::Deliver(World& world, const ContactBegun& contact) {
    const auto a = byId_.find(contact.a);
    const auto b = byId_.find(contact.b);
    if (a == byId_.end() || b == byId_.end()) return;
    SceneObject* first = &a->second->Object();
    SceneObject* second = &b->second->Object();
    if (second->Id() < first->Id()) std::swap(first, second);
    DeliverTo(world, *first, *second);
    DeliverTo(world, *second, *first);
}

void PhysicsSystem::DeliverTo(World& world, SceneObject& self, SceneObject& other) {
    // By index and re-checked each time: a handler may add components or free objects.
    for (size_t i = 0;; ++i) {
        if (!Present(world, self) || !Present(world, other) || i >= self.Components().size()) return;
        self.Components()[i]->OnTriggerEnter2D(other);
    }
}

}  // namespace snip
