/*
 * Loads positive lengths from JSON for the collider fields. Both Load functions use Positive for
 * the range test and write the value only once it passes, so a refused input leaves v untouched.
 */
#include "platform/physics/collider_fields.h"

#include <cstdio>

#include "platform/physics/box2d_geometry.h"

namespace snip {
namespace {

bool Positive(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    // Tested as a double, so a huge number is refused before it is narrowed to float.
    const double v = j.get<double>();
    return v > 0 && v <= kMaxCanvasValue;
}

std::string Limit() {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(kMaxCanvasValue));
    return text;
}

}  // namespace

bool FieldCodec<PositiveFloat>::Load(const nlohmann::json& j, PositiveFloat& v, FieldContext& c) {
    if (!Positive(j)) return c.Expected("a number above 0 and at most " + Limit(), j);
    v.value = j.get<float>();
    return true;
}

bool FieldCodec<PositiveVec2>::Load(const nlohmann::json& j, PositiveVec2& v, FieldContext& c) {
    // The array and length tests come first, so both elements exist when they are read.
    if (!j.is_array() || j.size() != 2 || !Positive(j[0]) || !Positive(j[1]))
        return c.Expected("[width, height], each above 0 and at most " + Limit(), j);
    v.value = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace snip
