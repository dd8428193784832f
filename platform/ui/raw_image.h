#pragma once
// A texture made at run time (a downloaded picture) stretched over a rect
// and tinted; a flat rectangle of its colour until a texture is set.
#include "platform/ui/graphic.h"

namespace snip {

class RawImage : public Graphic {
public:
    static void Describe(ClassBuilder<RawImage>& c) { DescribeGraphic(c); }
    void Draw(const DrawContext& ctx) override;

    // Not owned: whoever made the texture clears it here before freeing it.
    void SetTexture(SDL_Texture* texture) { texture_ = texture; }
    SDL_Texture* Texture() const { return texture_; }

private:
    SDL_Texture* texture_ = nullptr;
};

}  // namespace snip
