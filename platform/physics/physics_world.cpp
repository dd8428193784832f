// Design: every collider is its own dynamic Box2D body (Box2D reports sensor
// overlaps only for pairs with a dynamic body) carrying one sensor fixture of
// density 0, with gravity scale 0 in a zero-gravity world. Nothing moves by
// velocity, so Box2D is stepped with a zero time step: that runs the contact
// pass (new pairs, overlap tests, Begin and End) and skips the solver, which
// would only integrate zero velocities yet costs over half of a step.
// Sleeping is off as well, since a sleeping body moved by SetTransform stops
// reporting.
// Box2D transforms have no scale, so the owner's scale is baked into the
// fixture, updated in place while the kind stays, which keeps contacts alive.
// When a fixture has to be rebuilt (a change of kind, or a shape scaled to
// nothing), the pairs touching before are remembered until the next Step, so
// a pair that stays overlapping does not begin again.
// The owner rule is a contact filter. BeginContact runs inside b2World::Step
// with the world locked; it only appends plain values to a vector that is
// cleared, never shrunk, so a step allocates nothing once it has grown.
// Remove may destroy its body at once because the returned contacts are
// copies; handles are a slot index plus a generation, so stale ones miss.
// Canvas units are scaled to metres (kUnitsPerMetre) for Box2D's tolerances.
#include "platform/physics/physics_world.h"

#include "platform/device/log.h"
#include "platform/physics/box2d_geometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace snip {
namespace {

constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kMaxSlots = 1u << kIndexBits;
constexpr uint32_t kIndexMask = kMaxSlots - 1;
constexpr uint32_t kMaxGeneration = 0xFFFF;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

struct PairKey {
    ColliderId low, high;
    bool operator==(const PairKey&) const = default;
};

PairKey KeyOf(ColliderId a, ColliderId b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

ColliderId IdOf(b2Fixture* f) { return static_cast<ColliderId>(f->GetUserData().pointer); }
ColliderId IdOf(b2Body* b) { return static_cast<ColliderId>(b->GetUserData().pointer); }
uint32_t IndexOf(ColliderId id) { return id & kIndexMask; }

b2Shape::Type TypeOf(ColliderShape::Kind kind) {
    return kind == ColliderShape::Box ? b2Shape::e_polygon : b2Shape::e_circle;
}

// Bitwise, so a shape holding NaN equals itself and is not reported again.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    return a.kind == b.kind && bits(a.offsetX) == bits(b.offsetX) && bits(a.offsetY) == bits(b.offsetY) &&
           bits(a.width) == bits(b.width) && bits(a.height) == bits(b.height) && bits(a.radius) == bits(b.radius);
}

std::string Describe(ColliderId id, uint64_t owner) {
    return "physics: collider " + std::to_string(id) + " of owner " + std::to_string(owner);
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    struct Slot {
        b2Body* body = nullptr;  // null while the slot is free
        uint32_t generation = 1;
        uint64_t owner = 0;
        ColliderShape shape;
        bool shapeUsable = false;
        float sx = 1, sy = 1;
        bool enabled = true;
        bool posed = false;
        bool poseRejected = false;  // a bad pose was logged; quiet until a good one
    };

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t count = 0;
    std::vector<ContactBegun> begun;
    std::vector<PairKey> carried;
    // Last, so it is destroyed first, while everything it might call back into lives.
    b2World world{b2Vec2(0.0f, 0.0f)};

    Impl() {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    Slot* Find(ColliderId id) {
        const uint32_t index = IndexOf(id);
        if (index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        return s.body && s.generation == (id >> kIndexBits) ? &s : nullptr;
    }
    const Slot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return slots[IndexOf(IdOf(a))].owner != slots[IndexOf(IdOf(b))].owner;
    }

    void BeginContact(b2Contact* contact) override {
        const ColliderId a = IdOf(contact->GetFixtureA());
        const ColliderId b = IdOf(contact->GetFixtureB());
        if (std::find(carried.begin(), carried.end(), KeyOf(a, b)) != carried.end()) return;
        begun.push_back({a, b, slots[IndexOf(a)].owner, slots[IndexOf(b)].owner});
    }

    void SyncEnabled(Slot& s) { s.body->SetEnabled(s.enabled && s.posed); }

    void AssignShape(Slot& s, ColliderId id, const ColliderShape& shape) {
        const std::string problem = ShapeProblem(shape);
        if (!problem.empty())
            LogLine(Describe(id, s.owner) + ": " + problem + "; it touches nothing until it gets a usable shape");
        s.shape = shape;
        s.shapeUsable = problem.empty();
        RebuildFixture(s, id);
    }

    // Makes the fixture match the shape under the current scale; the caller
    // sets the transform afterwards so the broad-phase sees the new bounds.
    void RebuildFixture(Slot& s, ColliderId id) {
        const Box2DGeometry g = s.shapeUsable ? MakeBox2DGeometry(s.shape, s.sx, s.sy) : Box2DGeometry{};
        b2Fixture* f = s.body->GetFixtureList();
        if (f && !g.empty && f->GetType() == TypeOf(g.kind)) {
            if (g.kind == ColliderShape::Box)
                *static_cast<b2PolygonShape*>(f->GetShape()) = g.box;
            else
                *static_cast<b2CircleShape*>(f->GetShape()) = g.circle;
            return;
        }
        if (f) {
            RememberTouching(s.body, id);
            s.body->DestroyFixture(f);
        }
        if (g.empty) return;
        b2FixtureDef def;
        def.shape = g.kind == ColliderShape::Box ? static_cast<const b2Shape*>(&g.box) : &g.circle;
        def.isSensor = true;
        def.density = 0.0f;
        def.userData.pointer = id;
        s.body->CreateFixture(&def);
    }

    void RememberTouching(b2Body* body, ColliderId id) {
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching()) carried.push_back(KeyOf(id, IdOf(e->other)));
    }

    void ForgetCarried(ColliderId id) {
        std::erase_if(carried, [id](PairKey k) { return k.low == id || k.high == id; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Add(uint64_t owner, const ColliderShape& shape) {
    Impl& w = *impl_;
    uint32_t index;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else if (w.slots.size() < kMaxSlots) {
        index = static_cast<uint32_t>(w.slots.size());
        w.slots.emplace_back();
    } else {
        LogLine("physics: cannot add a collider for owner " + std::to_string(owner) + ": the world already holds " +
                std::to_string(kMaxSlots));
        return 0;
    }
    Impl::Slot& s = w.slots[index];
    const uint32_t generation = s.generation;
    s = Impl::Slot{};
    s.generation = generation;
    s.owner = owner;
    const ColliderId id = (generation << kIndexBits) | index;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    def.enabled = false;  // until the first pose
    def.userData.pointer = id;
    s.body = w.world.CreateBody(&def);
    w.AssignShape(s, id, shape);
    ++w.count;
    return id;
}

void PhysicsWorld::Remove(ColliderId id) {
    Impl& w = *impl_;
    Impl::Slot* s = w.Find(id);
    if (!s) return;
    w.world.DestroyBody(s->body);
    s->body = nullptr;
    s->generation = s->generation == kMaxGeneration ? 1 : s->generation + 1;
    w.freeSlots.push_back(IndexOf(id));
    --w.count;
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl& w = *impl_;
    Impl::Slot* s = w.Find(id);
    if (!s || SameShape(shape, s->shape)) return;
    w.AssignShape(*s, id, shape);
    s->body->SetTransform(s->body->GetPosition(), s->body->GetAngle());
}

void PhysicsWorld::SetPose(ColliderId id, float x, float y, float degrees, float sx, float sy) {
    Impl& w = *impl_;
    Impl::Slot* s = w.Find(id);
    if (!s) return;
    if (const std::string problem = PoseProblem(x, y, degrees, sx, sy); !problem.empty()) {
        if (!s->poseRejected) LogLine(Describe(id, s->owner) + ": " + problem + "; keeping the last pose");
        s->poseRejected = true;
        return;
    }
    s->poseRejected = false;
    if (sx != s->sx || sy != s->sy) {
        s->sx = sx;
        s->sy = sy;
        w.RebuildFixture(*s, id);
    }
    s->body->SetTransform(b2Vec2(x / kUnitsPerMetre, y / kUnitsPerMetre),
                          std::remainder(degrees, 360.0f) * kRadiansPerDegree);
    if (!s->posed) {
        s->posed = true;
        w.SyncEnabled(*s);
    }
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    Impl::Slot* s = w.Find(id);
    if (!s) return;
    s->enabled = enabled;
    // Re-enabling is a new entry even within one step.
    if (!enabled) w.ForgetCarried(id);
    w.SyncEnabled(*s);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Impl::Slot* s = impl_->Find(id);
    return s && s->enabled;
}

std::span<const ContactBegun> PhysicsWorld::Step([[maybe_unused]] float dt) {
    Impl& w = *impl_;
    w.begun.clear();
    w.world.Step(0.0f, 1, 1);
    w.carried.clear();
    return w.begun;
}

bool PhysicsWorld::Overlapping(ColliderId a, ColliderId b) const {
    const Impl::Slot* sa = impl_->Find(a);
    const Impl::Slot* sb = impl_->Find(b);
    if (!sa || !sb || sa == sb || !sa->body->IsEnabled() || !sb->body->IsEnabled()) return false;
    const b2Fixture* fa = sa->body->GetFixtureList();
    const b2Fixture* fb = sb->body->GetFixtureList();
    return fa && fb &&
           b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, sa->body->GetTransform(), sb->body->GetTransform());
}

size_t PhysicsWorld::Count() const { return impl_->count; }

}  // namespace snip
