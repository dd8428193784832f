#pragma once
// A node of a scene: name, tag, own active flag, children and components,
// a transform and, for UI elements, a rect transform.
//
// Space: the game's world is the canvas space of its reference resolution,
// in canvas units with the origin at the screen centre and y pointing up.
// A rect transform places its pivot relative to an anchor point in the
// parent's rectangle; objects without one use their local position.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace snip {

class Component;
class World;

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

// A rectangle in an object's local space (x, y is the lower-left corner).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& GetWorld() const { return world_; }
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Applies at once: the components of every object that becomes active
    // (or inactive) in the subtree get their callbacks before this returns.
    void SetActive(bool active);
    // Destroy was called: the object is gone for every look-up and is freed
    // at the end of the frame.
    bool Destroyed() const { return destroyed_; }

    SceneObject* Parent() const { return parent_; }
    SceneObject* Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* FirstChild() const;  // the first child still present
    SceneObject* FindChild(std::string_view name) const;
    std::string Path() const;  // names from the scene root, joined by '/'

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetByClass(std::string_view className) const;

    // Transform. Euler angles are in degrees; z rotates in the screen plane,
    // x and y tilt the object (drawn as a squash along y and x).
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEuler() const { return euler_; }
    void SetLocalEuler(Vec3 e) { euler_ = e; }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    // Euler angles as seen in the world: the local ones plus the parents'.
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 e);
    Affine LocalToWorld() const;
    Affine LocalMatrix() const;

    // Rect transform (UI elements only).
    bool HasRect() const { return rect_.has_value(); }
    RectTransform* Rect() { return rect_ ? &*rect_ : nullptr; }
    const RectTransform* Rect() const { return rect_ ? &*rect_ : nullptr; }
    void SetRect(const RectTransform& r) { rect_ = r; }
    Vec2 AnchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vec2{}; }
    void SetAnchoredPosition(Vec2 p);
    // The rectangle of this object in its own local space (empty without a rect transform).
    snip::Rect LocalRect() const;
    Vec2 Size() const;

private:
    friend class World;
    friend class SceneBuilder;
    void RefreshActive();
    Vec2 AnchorReference() const;  // the anchor point in the parent's space, where anchoredPosition is 0

    World& world_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool deactivating_ = false;  // its components' OnDisable calls are running
    bool persistent_ = false;
    bool inScene_ = false;  // a root placed in the world (staged roots are not yet)
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_;  // local position; for rect objects x and y follow from the rect
    Vec3 euler_;
    Vec3 scale_{1, 1, 1};
    std::optional<RectTransform> rect_;
};

}  // namespace snip
