/*
 * Turns clock steps into poses and events. Loading accepts clips only if they fit the object,
 * Awake joins the animation system and starts a clip, and from then on Advance moves the time,
 * writes the pose and then fires the events passed. An event's operation can call Play or destroy
 * the object in the middle of that, so serial_ changes with each start and the event loop compares
 * it before each event. The bindings run parallel to the current clip's tracks and are reset with
 * each start.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_system.h"
#include "platform/anim/anim_target.h"
#include "platform/anim/clip_check.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {

namespace {

// Loads into a local value and assigns it only when both the codec and the check accept it, so a
// rejected value leaves the member as it was.
template <class F>
FieldInfo PlainField(std::string name, F Animator::*member,
                     bool (*check)(const F&, const nlohmann::json&, FieldContext&)) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<F>::TypeName();
    f.load = [member, check](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        F v{};
        if (FieldCodec<F>::Load(j, v, ctx) && check(v, j, ctx)) static_cast<Animator&>(c).*member = std::move(v);
    };
    f.dump = [member](const Component& c, const DumpContext& d) {
        return FieldCodec<F>::Dump(static_cast<const Animator&>(c).*member, d);
    };
    return f;
}

constexpr double kMaxPassesPerFrame = 1000;

bool AnyName(const std::string&, const nlohmann::json&, FieldContext&) { return true; }

// The finite test also turns away NaN and infinity, which would otherwise spoil the clip time in
// Advance.
bool NotNegative(const float& v, const nlohmann::json& j, FieldContext& c) {
    return (std::isfinite(v) && v >= 0) || c.Expected("a speed of 0 or more (1 plays as authored)", j);
}

std::string ClipNames(const std::vector<AnimClip>& clips) {
    std::string out;
    for (const AnimClip& c : clips) out += (out.empty() ? "" : ", ") + c.name;
    return out.empty() ? "none" : out;
}

// Clips are checked on their own, then against the object carrying the animator.
FieldInfo ClipsField() {
    FieldInfo f;
    f.name = "clips";
    f.typeName = FieldCodec<std::vector<AnimClip>>::TypeName();
    f.load = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        auto& a = static_cast<Animator&>(c);
        // Both checks work on a local list, so clips that fail leave the component's own
        // untouched.
        std::vector<AnimClip> clips;
        if (!FieldCodec<std::vector<AnimClip>>::Load(j, clips, ctx) || !CheckClipsAgainst(a.Object(), clips, ctx))
            return;
        // An empty name passes, because Awake then starts the first clip.
        if (!a.clip.empty() && std::none_of(clips.begin(), clips.end(), [&](auto& k) { return k.name == a.clip; })) {
            ctx.Error("no clip is named \"" + a.clip + "\", the \"clip\" to play; the clips: " + ClipNames(clips));
            return;
        }
        a.clips = std::move(clips);
    };
    f.dump = [](const Component& c, const DumpContext& d) {
        return FieldCodec<std::vector<AnimClip>>::Dump(static_cast<const Animator&>(c).clips, d);
    };
    return f;
}

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Add(ClipsField())
        .Add(PlainField("clip", &Animator::clip, &AnyName))
        .Add(PlainField("speed", &Animator::speed, &NotNegative))
        .Add(OperationInfo{"Play", ArgKind::String,
                           [](Component& a, int, const std::string& name) { static_cast<Animator&>(a).Play(name); }});
}

void Animator::Awake() {
    if (AnimSystem* s = GetWorld().Service<AnimSystem>()) s->Add(*this);
    else LogLine("Animator on \"" + Object().Path() + "\" will not play: the world has no animation system");
    // Reserves room for the clip with the most tracks, so that switching between these clips does
    // not reallocate the bindings.
    size_t tracks = 0;
    for (const AnimClip& c : clips) tracks = std::max(tracks, c.tracks.size());
    bindings_.reserve(tracks);
    if (clips.empty()) return;
    if (clip.empty()) return StartClip(0);
    Play(clip);
}

// An unknown name is only logged: whatever was playing goes on.
void Animator::Play(std::string name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return StartClip(i);
    LogLine("Animator on \"" + Object().Path() + "\": no clip \"" + name + "\" to play; its clips: " + ClipNames(clips));
}

const std::string& Animator::CurrentClip() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return current_ < clips.size() ? clips[current_].name : kNone;
}

// Sorts the events in place, which FireEvents relies on to call them in time order. The new serial
// ends any event loop still running for the previous playback, and the cleared bindings make each
// stepped track write its key again.
void Animator::StartClip(size_t index) {
    AnimClip& c = clips[index];
    // Events fire in time order; an insertion sort keeps equal times as authored.
    for (size_t i = 1; i < c.events.size(); ++i)
        for (size_t k = i; k > 0 && c.events[k].time < c.events[k - 1].time; --k) std::swap(c.events[k], c.events[k - 1]);
    current_ = index;
    time_ = 0;
    fresh_ = true;
    finished_ = false;
    ++serial_;
    bindings_.assign(c.tracks.size(), Binding{});
}

void Animator::Advance(double dt) {
    if (current_ >= clips.size() || finished_) return;
    const AnimClip& c = clips[current_];
    const double step = dt * speed;
    // A step of zero holds the pose, but a clip just started still gets through once, to show its
    // first pose and fire the events at time 0.
    if (!(step > 0) && !fresh_) return;
    const double from = time_;
    const bool withFrom = fresh_;
    fresh_ = false;

    double to = from + std::max(step, 0.0);
    double wraps = 0;
    // With length 2, time 1.5 and a step of 3, to is 4.5, so wraps is 2 and the new time 0.5.
    // Events then fire for 1.5 to 2, for one whole pass, and for 0 to 0.5. Landing exactly on 2
    // gives time 0 and fires the events at 0 now; the next frame leaves them out because fresh_ is
    // false.
    if (c.loop) {
        wraps = std::floor(to / c.length);
        to -= wraps * c.length;
    } else if (to >= c.length) {
        to = c.length;
        finished_ = true;
    }
    // The time is stored before any event fires; stored afterwards, it would overwrite the 0 set
    // by an operation that calls Play.
    time_ = to;
    ApplyPose(c, static_cast<float>(to));

    const uint64_t serial = serial_;
    if (wraps == 0) {
        FireEvents(from, to, withFrom, serial);
        return;
    }
    if (!FireEvents(from, c.length, withFrom, serial)) return;
    // A frame far longer than the clip (a stall) fires the events of a bounded number of whole passes.
    for (double w = 1; w < std::min(wraps, kMaxPassesPerFrame); ++w)
        if (!FireEvents(0, c.length, true, serial)) return;
    FireEvents(0, to, true, serial);
}

void Animator::ApplyPose(const AnimClip& c, float time) {
    float v[4];
    for (size_t i = 0; i < c.tracks.size() && i < bindings_.size(); ++i) {
        const AnimTrack& t = c.tracks[i];
        SceneObject* target = t.keys.empty() ? nullptr : Target(t, bindings_[i]);
        if (!target) continue;
        if (!Steps(t.property)) {
            SampleTrack(t, time, v);
            WriteAnimValue(*target, t.property, t.dims, v);
            continue;
        }
        // Stepped tracks write only when the key changes: setting a sprite or
        // the active flag every frame would redo work the key already did.
        const size_t key = StepKey(t, time);
        // A new binding holds SIZE_MAX, which matches no key, so the first pose is written. After
        // that, a value that other code sets stays until the key changes.
        if (key == bindings_[i].shownKey) continue;
        bindings_[i].shownKey = key;
        if (t.property == AnimProperty::Sprite) WriteAnimSprite(*target, t.keys[key].sprite);
        else WriteAnimValue(*target, t.property, t.dims, t.keys[key].value.data());
    }
}

SceneObject* Animator::Target(const AnimTrack& t, Binding& b) {
    World& w = GetWorld();
    // Alive has to come first, since the cached pointer may belong to an object that is gone. The
    // id then tells apart a new object that took the same address.
    if (b.object && w.Alive(b.object) && b.object->Id() == b.id && !b.object->Destroyed()) return b.object;
    // A target that was not found is looked up again on the next pose, so a child added later is
    // picked up.
    b.object = FindBelow(Object(), t.path);
    b.id = b.object ? b.object->Id() : 0;
    return b.object;
}

// Holds no reference to the clip or event across an operation: each round tests the serial first
// and then fetches both again by index.
bool Animator::FireEvents(double from, double to, bool withFrom, uint64_t serial) {
    for (size_t i = 0;; ++i) {
        // An operation may stop this playback (Play, deactivation, destruction): look again each time.
        if (serial != serial_ || current_ >= clips.size() || !IsActiveAndEnabled() || Object().Destroyed())
            return false;
        const AnimClip& c = clips[current_];
        if (i >= c.events.size()) return true;
        const AnimEvent& e = c.events[i];
        // Leaving out an event at from avoids firing it twice, as the previous frame's range ended
        // there and included it.
        if (e.time > to || e.time < from || (e.time == from && !withFrom)) continue;
        const OperationInfo* op = nullptr;
        if (Component* target = OperationTarget(Object(), e.op, &op)) op->call(*target, e.intArg, e.stringArg);
        else LogLine("Animator on \"" + Object().Path() + "\": no component has the operation \"" + e.op + "\"");
    }
}

}  // namespace snip
