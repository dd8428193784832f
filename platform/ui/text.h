#pragma once
// A label: text drawn in the game's rounded font inside its rect, wrapped
// to the rect's width and centred vertically; its alignment places the
// block in the rect and lines up the wrapped lines within it. It is rendered at its size on
// screen, so it stays crisp at every screen size and while it is scaled.
#include <string>

#include "platform/ui/graphic.h"

namespace snip {

enum class TextAlignment { Left = 0, Centre = 1, Right = 2 };

template <>
struct FieldCodec<TextAlignment> {
    static std::string TypeName() { return "text alignment"; }
    static bool Load(const nlohmann::json& j, TextAlignment& v, FieldContext& c) {
        if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 2)
            return c.Expected("0 (left), 1 (centre) or 2 (right)", j);
        v = static_cast<TextAlignment>(j.get<int>());
        return true;
    }
    static nlohmann::json Dump(TextAlignment v, const DumpContext&) { return static_cast<int>(v); }
};

class Text : public Graphic {
public:
    static void Describe(ClassBuilder<Text>& c) {
        DescribeGraphic(c);
        c.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("wrap", &Text::wrap)
            .Cost([](const Text& t) { return SceneCost{0, t.text.size()}; });
    }
    Text() { color = {0.29f, 0.2f, 0.36f, 1}; }  // a soft dark plum reads well on the pastel screens
    void Draw(const DrawContext& ctx) override;

    std::string text;
    float fontSize = 64;  // canvas units: large letters for small readers
    TextAlignment alignment = TextAlignment::Centre;
    bool wrap = true;  // break lines to fit the rect's width ('\n' always breaks)
};

}  // namespace snip
