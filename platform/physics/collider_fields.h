#pragma once
// Field types of the collider components that refuse, when the scene loads,
// sizes no collider can have, so the error names the file and the field.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace snip {

// A length above 0 and within the playfield's limits, in canvas units.
struct PositiveFloat {
    float value = 0;
};

// A width and height, each as PositiveFloat.
struct PositiveVec2 {
    Vec2 value;
};

template <>
struct FieldCodec<PositiveFloat> {
    static std::string TypeName() { return "number above 0"; }
    static bool Load(const nlohmann::json& j, PositiveFloat& v, FieldContext& c);
    static nlohmann::json Dump(PositiveFloat v, const DumpContext&) { return v.value; }
};

template <>
struct FieldCodec<PositiveVec2> {
    static std::string TypeName() { return "vector2 above 0"; }
    static bool Load(const nlohmann::json& j, PositiveVec2& v, FieldContext& c);
    static nlohmann::json Dump(PositiveVec2 v, const DumpContext&) { return {v.value.x, v.value.y}; }
};

}  // namespace snip
