/*
 * Finds the value of an animation track at a given time and maps track properties to and from
 * their names in scene data. SampleTrack and StepKey share one binary search for the first key
 * later than the time and step back one key from there. Both rely on the keys being in time order,
 * and SampleTrack on there being at least one.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>

namespace snip {

namespace {

struct Named {
    AnimProperty property;
    const char* name;
};

constexpr Named kNames[] = {
    {AnimProperty::AnchoredPosition, "anchoredPosition"},
    {AnimProperty::LocalPosition, "localPosition"},
    {AnimProperty::Rotation, "rotation"},
    {AnimProperty::Scale, "scale"},
    {AnimProperty::Color, "color"},
    {AnimProperty::Alpha, "alpha"},
    {AnimProperty::Sprite, "sprite"},
    {AnimProperty::Active, "active"},
};

// The first key after `time`.
size_t After(const AnimTrack& track, float time) {
    // With keys at 0, 0.5, 0.5 and 1, time 0.5 gives index 3, so the later of two keys at the same
    // time wins.
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                               [](float t, const AnimKey& k) { return t < k.time; });
    return static_cast<size_t>(it - track.keys.begin());
}

}  // namespace

const char* AnimPropertyName(AnimProperty p) {
    for (const Named& n : kNames)
        if (n.property == p) return n.name;
    return "localPosition";
}

bool ParseAnimProperty(std::string_view name, AnimProperty& out) {
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.property;
            return true;
        }
    return false;
}

std::string AnimPropertyNames() {
    std::string out;
    for (const Named& n : kNames) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

bool Steps(AnimProperty p) { return p == AnimProperty::Sprite || p == AnimProperty::Active; }

void SampleTrack(const AnimTrack& track, float time, float* out) {
    const size_t next = After(track, time);
    const AnimKey& a = track.keys[next == 0 ? 0 : next - 1];
    // Outside the keys the nearest end value is held; past this test, a key on either side is
    // certain.
    if (next == 0 || next == track.keys.size()) {
        std::copy_n(a.value.begin(), track.dims, out);
        return;
    }
    const AnimKey& b = track.keys[next];
    const float u = (time - a.time) / (b.time - a.time);  // b.time > time >= a.time
    // Keys of 0 at time 0 and 30 at 0.6 give 15 at time 0.3, where u is 0.5.
    for (int i = 0; i < track.dims; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

size_t StepKey(const AnimTrack& track, float time) {
    const size_t next = After(track, time);
    return next == 0 ? 0 : next - 1;
}

}  // namespace snip
