#pragma once
// Easing curves: map the linear progress 0..1 of a tween to the eased one.
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween lands on
// its authored end value.
#include <string>
#include <string_view>

namespace snip {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The curve used when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float ApplyEase(Ease e, float t);  // t outside 0..1 is clamped

// Names as scene data writes them ("inOutQuad").
const char* EaseName(Ease e);
bool ParseEase(std::string_view name, Ease& out);
std::string EaseNames();  // every name, comma separated

}  // namespace snip
