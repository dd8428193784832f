#pragma once
// Plays keyframed clips on an object and the objects below it.
//   {"class": "Animator", "clips": [clip...], "clip": "Idle", "speed": 1}
// (clips as in anim_clip.h; "clip" defaults to the first one). The
// animation system advances it in LateUpdate while it is enabled and its
// object active: disabled, it holds its pose and its time, and goes on from
// there when enabled again; a speed of 0 holds too. A clip that does not
// loop stops at its end on its last pose. Events fire when playback passes
// their time, once per pass, and call the named operation on the first
// component of the animator's object that has it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/anim_clip_codec.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Animator;
template <>
class ClassBuilder<Animator>;

class Animator : public Component {
public:
    static void Describe(ClassBuilder<Animator>& c);

    void Awake() override;  // joins the world's animation system and starts the first clip

    // Plays the named clip from its start (also the "Play" operation).
    void Play(std::string name);
    void Advance(double dt);  // by the animation system

    const std::string& CurrentClip() const;  // "" before any clip plays
    double ClipTime() const { return time_; }
    bool Finished() const { return finished_; }  // a clip that does not loop reached its end

    std::vector<AnimClip> clips;
    std::string clip;
    float speed = 1;

private:
    struct Binding {
        SceneObject* object = nullptr;  // cached target, checked against the world before use
        uint64_t id = 0;
        size_t shownKey = SIZE_MAX;  // stepped tracks: the key last written
    };
    void StartClip(size_t index);
    void ApplyPose(const AnimClip& c, float time);
    SceneObject* Target(const AnimTrack& t, Binding& b);
    // Fires the events with a time in (from, to], or [from, to] when `withFrom`;
    // false when an event's operation stopped or replaced this playback.
    bool FireEvents(double from, double to, bool withFrom, uint64_t serial);

    size_t current_ = SIZE_MAX;
    double time_ = 0;
    bool fresh_ = false;  // the next advance also fires events at the clip time itself
    bool finished_ = false;
    uint64_t serial_ = 0;  // counts Play calls
    std::vector<Binding> bindings_;
};

// The animator's clips are checked against the object and components it
// animates, which a field codec alone cannot see, so it is described with
// this builder, whose fields reach the component being loaded.
template <>
class ClassBuilder<Animator> {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}
    ClassBuilder& Add(FieldInfo f) {
        info_.fields.push_back(std::move(f));
        return *this;
    }
    ClassBuilder& Add(OperationInfo o) {
        info_.operations.push_back(std::move(o));
        return *this;
    }

private:
    ClassInfo& info_;
};

}  // namespace snip
