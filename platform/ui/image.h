#pragma once
// A sprite in a rect, tinted by its colour; without a sprite, a flat
// rectangle of its colour. The sprite is rasterised at its size on screen,
// so it stays sharp on every screen.
#include <string>

#include "platform/core/assets.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_holder.h"
#include "platform/ui/steady_tint.h"

namespace snip {

enum class ImageType { Simple = 0, Filled = 1 };

template <>
struct FieldCodec<ImageType> {
    static std::string TypeName() { return "image type"; }
    static bool Load(const nlohmann::json& j, ImageType& v, FieldContext& c) {
        if (!j.is_number_integer() || (j.get<long long>() != 0 && j.get<long long>() != 1))
            return c.Expected("0 (simple) or 1 (filled)", j);
        v = static_cast<ImageType>(j.get<int>());
        return true;
    }
    static nlohmann::json Dump(ImageType v, const DumpContext&) { return static_cast<int>(v); }
};

class Image : public Graphic, public SpriteHolder {
public:
    static void Describe(ClassBuilder<Image>& c) {
        DescribeGraphic(c);
        c.Field("sprite", &Image::sprite)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("type", &Image::type)
            .Field("fillAmount", &Image::fillAmount);
    }
    void Draw(const DrawContext& ctx) override;
    bool CoversScreen(const DrawContext& ctx) override;
    void SetSprite(const SpriteRef& s) override { sprite = s; }

    SpriteRef sprite;
    bool preserveAspect = false;  // fit the sprite inside the rect, centred, keeping its shape
    ImageType type = ImageType::Simple;
    float fillAmount = 1;  // filled type: the part shown, from the left, 0..1

private:
    SteadyTint tint_;
};

}  // namespace snip
