/*
 * Computes eased progress and converts curve names. ApplyEase limits its input and then evaluates
 * one formula per curve, while EaseName, ParseEase and EaseNames share the kNames table. A new
 * curve needs both a case and a table entry.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace snip {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature that meet at 1: since d squared equals n, the first reaches 1
// at t = 1/d, and the second, centred on 1.5/d, starts there at 0.25 + 0.75 = 1. The comma
// expression shifts t to the arc's centre before it is squared.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    const char* name;
};

constexpr Named kNames[] = {
    {Ease::Linear, "linear"},       {Ease::InQuad, "inQuad"},         {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"}, {Ease::InCubic, "inCubic"},       {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"}, {Ease::InSine, "inSine"},       {Ease::OutSine, "outSine"},
    {Ease::InOutSine, "inOutSine"}, {Ease::InBack, "inBack"},         {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"}, {Ease::OutBounce, "outBounce"},   {Ease::OutElastic, "outElastic"},
};

}  // namespace

// Only the input is limited: the back and elastic curves leave 0..1 on the way, for instance
// InBack falls to about -0.1 near t = 0.42. NaN gives 0, since it fails t > 0.
float ApplyEase(Ease e, float t) {
    // The ends are exact by definition; the formulas below only come close.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The two halves join without a jump: at t = 0.5 the second gives 1 - 1 / 2 = 0.5, the
        // limit of the first.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) return (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
            float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

const char* EaseName(Ease e) {
    for (const Named& n : kNames)
        if (n.ease == e) return n.name;
    return "linear";
}

// `out` is left alone on an unknown name, so a default put there beforehand survives.
bool ParseEase(std::string_view name, Ease& out) {
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}

std::string EaseNames() {
    std::string out;
    for (const Named& n : kNames) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

}  // namespace snip
