#pragma once
// Reads and writes tween definitions in scene data. Every problem is
// reported at its own key, and the value shapes are checked against the
// property the tween animates.
#include "platform/core/field_codec.h"
#include "platform/tween/tween_def.h"

namespace snip {

template <>
struct FieldCodec<TweenDef> {
    static std::string TypeName() { return "tween"; }
    static bool Load(const nlohmann::json& j, TweenDef& v, FieldContext& c);
    static nlohmann::json Dump(const TweenDef& v, const DumpContext&);
};

}  // namespace snip
