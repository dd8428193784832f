#pragma once
// The three screen shapes every layout test checks: a 16:9 window, a wide
// 19.5:9 phone and a 4:3 tablet.

namespace snip::test {

struct Shape {
    const char* name;
    int width, height;
};
inline constexpr Shape kShapes[] = {{"Wide16x9", 1280, 720}, {"Phone19x9", 2340, 1080}, {"Tablet4x3", 2048, 1536}};

}  // namespace snip::test
