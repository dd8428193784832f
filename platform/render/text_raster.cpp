#include "platform/render/text_raster.h"

#include <algorithm>

namespace snip {

TextRasteriser::TextRasteriser(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {}

TextRasteriser::~TextRasteriser() {
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* TextRasteriser::FontAt(int pixelSize, std::string* error) {
    if (!font_ && !fontFailed_) {
        font_ = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), pixelSize);
        fontSize_ = pixelSize;
        if (!font_) {
            fontFailed_ = true;
            *error = fontFile_.empty() ? std::string("render: no font found (install fonts-quicksand); text will not show")
                                       : "render: font \"" + fontFile_.string() + "\" cannot be opened: " +
                                             TTF_GetError() + "; text will not show";
        }
    }
    if (!font_) return nullptr;
    if (pixelSize != fontSize_) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) {
            fontSize_ = 0;  // its size is unknown now: set it again next time
            *error = "render: the font cannot be set to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError();
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return font_;
}

SDL_Surface* TextRasteriser::Render(const TextSpec& spec, std::string* error) {
    TTF_Font* font = FontAt(spec.size, error);
    if (!font) return nullptr;
    const std::string text(spec.text);  // TTF wants it NUL-terminated
    // Lined-up wrapped text takes the whole wrap width; when every line fits,
    // wrap at the widest line instead, so the raster is no wider than its ink.
    Uint32 wrap = static_cast<Uint32>(std::max(spec.wrap, 0));
    if (wrap > 0) {
        int widest = 0;
        for (size_t at = 0; at <= text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            int w = 0;
            if (end > at && TTF_SizeUTF8(font, text.substr(at, end - at).c_str(), &w, nullptr) == 0)
                widest = std::max(widest, w);
            at = end + 1;
        }
        // Two pixels to spare, so rounding never breaks the widest line.
        if (widest > 0 && static_cast<Uint32>(widest) + 2 < wrap) wrap = static_cast<Uint32>(widest) + 2;
    }
    TTF_SetFontWrappedAlign(font, spec.lines == TextLines::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : spec.lines == TextLines::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!surface)
        *error = "render: text \"" + text + "\" cannot be drawn at " + std::to_string(spec.size) +
                 " pixels: " + TTF_GetError();
    return surface;
}

}  // namespace snip
