/*
 * Maps tween properties to their scene data names and back through one table, so both directions
 * stay in step.
 */
#include "platform/tween/tween_def.h"

namespace snip {

namespace {

struct Named {
    TweenProperty property;
    const char* name;
};

// A property left out of this table would be refused by ParseTweenProperty and named
// "localPosition" by TweenPropertyName. The order here is also the order TweenPropertyNames lists
// them in.
constexpr Named kNames[] = {
    {TweenProperty::AnchoredPosition, "anchoredPosition"},
    {TweenProperty::LocalPosition, "localPosition"},
    {TweenProperty::Position, "position"},
    {TweenProperty::Scale, "scale"},
    {TweenProperty::Rotation, "rotation"},
    {TweenProperty::Color, "color"},
    {TweenProperty::Alpha, "alpha"},
};

}  // namespace

const char* TweenPropertyName(TweenProperty p) {
    for (const Named& n : kNames)
        if (n.property == p) return n.name;
    return "localPosition";
}

bool ParseTweenProperty(std::string_view name, TweenProperty& out) {
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.property;
            return true;
        }
    return false;
}

std::string TweenPropertyNames() {
    std::string out;
    for (const Named& n : kNames) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

}  // namespace snip
