#pragma once
// One place that turns pixels into a texture, so every texture the game
// draws blends its alpha and filters smoothly when scaled.
#include <SDL.h>

namespace snip {

// Null for a null surface or when the renderer refuses (the SDL error is kept).
// `opaque`: every pixel the texture will be drawn from is fully opaque; such
// a texture is kept without its alpha channel, which the software renderer
// fades (a picture drawn at part opacity) several times faster.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque = false);

// SDL's software renderer, whose streaming textures hand out their own
// pixels: MakeTexture's textures are streaming there, and the game blends
// them itself (software_canvas.h).
bool IsSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace snip
