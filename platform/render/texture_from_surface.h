#pragma once
// One place that turns pixels into a texture, so every texture the game
// draws blends its alpha and filters smoothly when scaled.
#include <SDL.h>

namespace snip {

// Null for a null surface or when the renderer refuses (the SDL error is kept).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace snip
