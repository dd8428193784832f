#pragma once
// Text rendered to a surface with SDL_ttf: white (tinted when drawn), blended
// for smooth edges. One face serves every pixel size (set before each render),
// so a size that changes every frame, as in a scale tween, opens no more faces.
// Not for two threads at once: one thread renders with it, the text worker or,
// when text is made at once, the render thread.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/text_lines.h"

namespace snip {

// What a text's raster is made from. wrap <= 0 breaks lines only at '\n'.
struct TextSpec {
    std::string_view text;
    int size = 0;
    int wrap = 0;
    TextLines lines = TextLines::Left;
};

// A TextSpec that keeps its own text: a cached text's key, a text for the worker.
struct TextKey {
    std::string text;
    int size = 0;
    int wrap = 0;
    TextLines lines = TextLines::Left;
    operator TextSpec() const { return {text, size, wrap, lines}; }
};

class TextRasteriser {
public:
    explicit TextRasteriser(std::filesystem::path fontFile);
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    // Null when it cannot be made; `error` then says why, or stays empty when
    // the reason was given before (a font that cannot be opened is told once).
    SDL_Surface* Render(const TextSpec& spec, std::string* error);

private:
    TTF_Font* FontAt(int pixelSize, std::string* error);

    std::filesystem::path fontFile_;
    bool fontFailed_ = false;
    TTF_Font* font_ = nullptr;  // opened at the first text
    int fontSize_ = 0;          // the size font_ is set to
};

}  // namespace snip
