#pragma once
// A component's whole contract with the engine. The order in which the
// engine calls these is written down in lifecycle.md beside this file.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace snip {

class SceneObject;
class World;
struct ClassInfo;

// A pointer event in screen pixels, origin at the lower-left corner of the
// window and y pointing up, so a drag delta maps straight onto canvas space.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;  // movement since the previous event of this press
    Vec2 pressPosition;
};

class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}    // its object became active for the first time
    virtual void OnEnable() {}
    virtual void Start() {}    // once, before its first Update
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter2D(SceneObject& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The component receives pointer events (the pointer system asks this
    // when it looks for the object under the pointer).
    virtual bool HandlesPointer() const { return false; }
    // The component takes over a drag that begins on an object under it
    // which does not handle drags itself (a scroll menu under its items).
    virtual bool HandlesDrag() const { return false; }

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const;
    const ClassInfo& Class() const { return *class_; }
    std::string_view ClassName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs `s` as a sequence owned by this component; it runs at once up to
    // its first wait. It ends when the object becomes inactive or is destroyed.
    void StartSequence(Sequence s, std::string_view name = {});
    void StopSequences(std::string_view name = {});  // empty: all of this component's
    // Calls the registered operation `op` (no argument) once after `seconds`.
    // Ended only by the component's destruction.
    void Invoke(std::string_view op, double seconds);

    // Shorthands for the game's look-ups.
    template <class T>
    T* GetComponent() const;

private:
    friend class World;
    friend class SceneBuilder;
    SceneObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;         // OnEnable ran and OnDisable has not
    bool queuedStart_ = false;  // waiting in the world's start list
    bool destroyed_ = false;    // OnDestroy ran
    size_t liveIndex_ = 0;      // place in the world's list of live components
};

}  // namespace snip

#include "platform/core/scene_object.h"

template <class T>
T* snip::Component::GetComponent() const {
    return object_->Get<T>();
}
