#pragma once
// One authored tween as scene data writes it:
//   {"id": "Open", "property": "scale", "from": 0.8, "to": 1, "duration": 0.3,
//    "delay": 0, "ease": "outBack", "loops": 0, "loopType": "restart",
//    "relative": false, "playOnEnable": true}
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/ease.h"

namespace snip {

enum class TweenProperty { AnchoredPosition, LocalPosition, Position, Scale, Rotation, Color, Alpha };

const char* TweenPropertyName(TweenProperty p);
bool ParseTweenProperty(std::string_view name, TweenProperty& out);
std::string TweenPropertyNames();  // comma separated

enum class LoopType { Restart, Yoyo };

// Up to four numbers: x, y(, z) for positions and scale, degrees for a
// rotation, r, g, b, a for a colour, the alpha alone. Numbers beyond `count`
// were not written and follow the value the property starts from.
struct TweenValue {
    std::array<float, 4> v{};
    int count = 0;
    friend bool operator==(const TweenValue&, const TweenValue&) = default;
};

struct TweenDef {
    std::string id;
    TweenProperty property = TweenProperty::LocalPosition;
    std::optional<TweenValue> from;  // none: the value the property has when the tween first plays
    TweenValue to;
    bool relative = false;           // `to` is added to the start value
    float duration = 0;              // seconds of one pass
    float delay = 0;                 // seconds before the first pass
    Ease ease = kDefaultEase;
    int loops = 0;                   // passes after the first; -1 forever
    LoopType loopType = LoopType::Restart;
    bool playOnEnable = true;        // plays each time the object becomes active
};

}  // namespace snip
