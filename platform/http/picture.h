#pragma once
// A downloaded picture: a texture owned here and freed with the graphics that
// made it. Shared, so a tile that shows a picture keeps it alive while a later
// download replaces it in the catalogue.
#include <memory>

struct SDL_Texture;

namespace snip {

class Graphics;

class Picture {
public:
    Picture(Graphics& graphics, SDL_Texture* texture, int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    SDL_Texture* Texture() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Graphics& graphics_;
    SDL_Texture* texture_;
    int width_, height_;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace snip
