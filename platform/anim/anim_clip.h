#pragma once
// An animation clip as scene data writes it:
//   {"name": "Wave", "length": 1.2, "loop": true,
//    "tracks": [{"path": "Arm/Hand", "property": "rotation", "keys": [[0, 0], [0.6, 30], [1.2, 0]]}],
//    "events": [{"time": 0.6, "op": "PlaySound", "arg": "sounds/whoosh"}]}
// A track's path is "" for the animator's own object or a path of child
// names below it. Keys are [time, value...]; numeric tracks interpolate
// linearly between keys, sprite and active tracks step.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_registry.h"

namespace snip {

enum class AnimProperty { AnchoredPosition, LocalPosition, Rotation, Scale, Color, Alpha, Sprite, Active };

const char* AnimPropertyName(AnimProperty p);
bool ParseAnimProperty(std::string_view name, AnimProperty& out);
std::string AnimPropertyNames();  // comma separated
bool Steps(AnimProperty p);       // sprite and active hold each key until the next

struct AnimKey {
    float time = 0;
    std::array<float, 4> value{};  // `dims` numbers of the track; active: 1 or 0
    SpriteRef sprite;              // sprite tracks only
};

struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    int dims = 0;  // numbers per key: a scale of one number sets x and y alike
    std::vector<AnimKey> keys;  // time order, at least one
};

struct AnimEvent {
    float time = 0;
    std::string op;
    ArgKind arg = ArgKind::None;  // which of the two below was given
    int intArg = 0;
    std::string stringArg;
};

inline constexpr float kMinClipLength = 0.001f;  // seconds; shorter loops would spin through passes

struct AnimClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

// The value of a numeric track at `time`, into `out` (track.dims numbers).
void SampleTrack(const AnimTrack& track, float time, float* out);
// The key a stepped track shows at `time`: the last one at or before it (the first before any).
size_t StepKey(const AnimTrack& track, float time);

}  // namespace snip
