#pragma once
// Reads and writes animation clips in scene data. This checks a clip on its
// own (names, times, value shapes); the animator checks it against the
// objects and components it animates.
#include "platform/anim/anim_clip.h"
#include "platform/core/field_codec.h"

namespace snip {

template <>
struct FieldCodec<AnimClip> {
    static std::string TypeName() { return "animation clip"; }
    static bool Load(const nlohmann::json& j, AnimClip& v, FieldContext& c);
    static nlohmann::json Dump(const AnimClip& v, const DumpContext&);
};

}  // namespace snip
