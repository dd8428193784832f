#include "stages/dots_collission.h"

#include <array>
#include <string_view>

#include "platform/core/scene_object.h"

namespace snip {
namespace {

struct DotsPair {
    std::string_view own;    // the cutting scissors
    std::string_view other;  // the dots object it hides
};

// The first-cut scissors of a dress hide its right-hand dots, the second-cut
// scissors its left-hand dots. Names compared exactly, case included.
constexpr std::array<DotsPair, 10> kDotsPairs{{
    {"Blue1stcessor", "Bluerightdots"},
    {"Blue2ndcessor", "blueleftdots"},
    {"Green1stcessor", "GreenRightDots"},
    {"Green2ndstcessor", "GreenLeftDots"},
    {"Pink1stcessor", "PinkRight"},
    {"Pinkl2ndstcessor", "PinkLeft"},
    {"Purple1stcessor", "purpleright"},
    {"purple2ndstcessor", "purpleleft"},
    {"Red1stcessor", "RedRightcutdots"},
    {"Red2ndcessor", "RedLeftcutdots"},
}};

}  // namespace

void DotsCollission::OnTriggerEnter2D(SceneObject& other) {
    for (const DotsPair& p : kDotsPairs)
        if (Object().Name() == p.own && other.Name() == p.other) other.SetActive(false);
}

}  // namespace snip
