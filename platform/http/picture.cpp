/*
 * Takes over a texture and destroys it through its graphics, which must therefore outlive the
 * picture.
 */
#include "platform/http/picture.h"

#include "platform/render/graphics.h"

namespace snip {

Picture::Picture(Graphics& graphics, SDL_Texture* texture, int width, int height)
    : graphics_(graphics), texture_(texture), width_(width), height_(height) {}

Picture::~Picture() { graphics_.DestroyTexture(texture_); }

}  // namespace snip
