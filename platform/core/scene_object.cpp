/*
 * Keeps a scene node's active state and works out its place in the world. SetActive stores the
 * node's own flag and RefreshActive combines it with the parent's state, calling the world only
 * when the result changes. Geometry is computed on demand and nothing is cached: each query climbs
 * the parents, so a change to an ancestor shows in the next call. For rect objects, size leads to
 * local rectangle, then anchor point, then local position and matrix.
 */
#include "platform/core/scene_object.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), id_(world.nextId_++), name_(std::move(name)) {
    world_.RegisterObject(this);
}

SceneObject::~SceneObject() {
    children_.clear();  // children first, while this object is still whole
    world_.ForgetObject(*this);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Switched on again from its own OnDisable, it would end up active with
    // its later components disabled: the deactivation finishes instead.
    if (active && deactivating_) {
        LogLine("SetActive: \"" + Path() + "\" is being deactivated; SetActive(true) is ignored");
        return;
    }
    // Under an inactive parent only this flag changes; RefreshActive then finds the same result
    // and calls nothing.
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    if (destroyed_) return;
    // Reads the parent's stored result, so a parent must be updated before its children. A root
    // depends on inScene_ instead, which keeps staged roots inactive.
    bool want = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : inScene_);
    if (want == activeInHierarchy_) return;
    // Set before the world is called, so code run from there already sees the new state, and a
    // repeated refresh returns early.
    activeInHierarchy_ = want;
    if (want) {
        world_.Activate(*this);
    } else {
        deactivating_ = true;
        world_.Deactivate(*this);
        deactivating_ = false;
    }
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::FirstChild() const {
    for (auto& c : children_)
        if (!c->destroyed_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component* SceneObject::GetByClass(std::string_view className) const {
    for (auto& c : components_)
        if (c->ClassName() == className) return c.get();
    return nullptr;
}

// Anchors take a share of the parent's size and sizeDelta is added: parent width 800, anchors 0 to
// 1 and sizeDelta -20 give 780. With equal anchors the size is just sizeDelta.
Vec2 SceneObject::Size() const {
    if (!rect_) return {};
    Vec2 parentSize = parent_ ? parent_->Size() : Vec2{};
    return {parentSize.x * (rect_->anchorMax.x - rect_->anchorMin.x) + rect_->sizeDelta.x,
            parentSize.y * (rect_->anchorMax.y - rect_->anchorMin.y) + rect_->sizeDelta.y};
}

snip::Rect SceneObject::LocalRect() const {
    if (!rect_) return {};
    Vec2 s = Size();
    return {-rect_->pivot.x * s.x, -rect_->pivot.y * s.y, s.x, s.y};
}

// Needs rect_ set once there is a parent; callers check it first.
Vec2 SceneObject::AnchorReference() const {
    if (!parent_) return {};
    snip::Rect pr = parent_->LocalRect();
    Vec2 anchor{Lerp(rect_->anchorMin.x, rect_->anchorMax.x, rect_->pivot.x),
                Lerp(rect_->anchorMin.y, rect_->anchorMax.y, rect_->pivot.y)};
    return {pr.x + pr.w * anchor.x, pr.y + pr.h * anchor.y};
}

Vec3 SceneObject::LocalPosition() const {
    if (!rect_) return position_;
    Vec2 p = AnchorReference() + rect_->anchoredPosition;
    return {p.x, p.y, position_.z};
}

void SceneObject::SetLocalPosition(Vec3 p) {
    if (rect_) rect_->anchoredPosition = Vec2{p.x, p.y} - AnchorReference();
    position_ = p;
}

void SceneObject::SetAnchoredPosition(Vec2 p) {
    if (rect_) rect_->anchoredPosition = p;
}

Affine SceneObject::LocalMatrix() const {
    Vec3 p = LocalPosition();
    // A tilt about x or y shows as a squash of the other axis (a card turning).
    float sx = scale_.x * std::cos(euler_.y * kDegToRad);
    // A tilt of 60 degrees halves the axis; beyond 90 the cosine is negative and mirrors it.
    float sy = scale_.y * std::cos(euler_.x * kDegToRad);
    return Affine::TRS({p.x, p.y}, euler_.z, {sx, sy});
}

Affine SceneObject::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::WorldPosition() const {
    Vec3 local = LocalPosition();
    if (!parent_) return local;
    Vec2 w = parent_->LocalToWorld().Apply({local.x, local.y});
    // Depth only adds up; parents' scale and rotation leave it alone.
    return {w.x, w.y, parent_->WorldPosition().z + local.z};
}

void SceneObject::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 l = parent_->LocalToWorld().Inverse().Apply({p.x, p.y});
    SetLocalPosition({l.x, l.y, p.z - parent_->WorldPosition().z});
}

Vec3 SceneObject::EulerAngles() const {
    return parent_ ? parent_->EulerAngles() + euler_ : euler_;
}

void SceneObject::SetEulerAngles(Vec3 e) {
    euler_ = parent_ ? e - parent_->EulerAngles() : e;
}

}  // namespace snip
