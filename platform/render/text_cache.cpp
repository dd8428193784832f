#include "platform/render/text_cache.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/render/texture_from_surface.h"

namespace snip {
namespace {

constexpr size_t kMaxTexts = 256;
// Evicting down to this many leaves room, so text that changes every frame
// (a counter) does not sort the cache every frame.
constexpr size_t kTextsAfterEviction = kMaxTexts * 3 / 4;
constexpr int kMaxPixelSize = 512;
// A text not drawn for this many frames (about a second) goes: the labels of
// a screen left, and the sizes a scale tween passed through, are not kept
// until the count bound; memory went on growing with every screen seen.
// Swept once every so many frames, so that a frame only looks when it may free.
constexpr std::uint64_t kIdleFrames = 64;

}  // namespace

size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= std::hash<int>{}(k.size) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(k.wrap) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(static_cast<int>(k.lines)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    evictable_.reserve(kMaxTexts * 2);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* TextCache::FontAt(int pixelSize) {
    if (!font_ && !fontFailed_) {
        font_ = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), pixelSize);
        fontSize_ = pixelSize;
        if (!font_) {
            fontFailed_ = true;
            LogLine(fontFile_.empty() ? std::string("render: no font found (install fonts-quicksand); text will not show")
                                      : "render: font \"" + fontFile_.string() + "\" cannot be opened: " +
                                            TTF_GetError() + "; text will not show");
        }
    }
    if (!font_) return nullptr;
    if (pixelSize != fontSize_) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) {
            fontSize_ = 0;  // its size is unknown now: set it again next time
            LogLine("render: the font cannot be set to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return font_;
}

TextCache::Entry TextCache::Render(const KeyView& key) {
    Entry entry;
    TTF_Font* font = FontAt(key.size);
    if (!font) return entry;
    const std::string text(key.text);  // TTF wants it NUL-terminated
    // Lined-up wrapped text takes the whole wrap width; when every line fits,
    // wrap at the widest line instead, so the texture is no wider than its ink.
    Uint32 wrap = static_cast<Uint32>(key.wrap);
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
    TTF_SetFontWrappedAlign(font, key.lines == TextLines::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : key.lines == TextLines::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    entry.texture = MakeTexture(renderer_, surface);
    if (entry.texture) {
        entry.w = surface->w;
        entry.h = surface->h;
    } else {
        LogLine("render: text \"" + text + "\" cannot be drawn at " + std::to_string(key.size) +
                " pixels: " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return entry;
}

SDL_Texture* TextCache::Get(std::string_view utf8, int pixelSize, int wrapWidthPx, int* outW, int* outH,
                            TextLines lines) {
    if (outW) *outW = 0;
    if (outH) *outH = 0;
    if (utf8.empty()) return nullptr;
    if (utf8.size() > kMaxTextBytes) {
        // Wrapped text costs more than the square of its length: a text set
        // at run time past the scenes' own limit is drawn cut, not for minutes.
        size_t cut = kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        if (!reportedLongText_)
            LogLine("render: a text of " + std::to_string(utf8.size()) + " bytes is drawn cut to its first " +
                    std::to_string(cut));
        reportedLongText_ = true;
        utf8 = utf8.substr(0, cut);
    }
    const KeyView key{utf8, std::clamp(pixelSize, 1, kMaxPixelSize), std::max(wrapWidthPx, 0), lines};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A failure is cached too, so it is logged once and not retried every frame.
        it = entries_.emplace(Key{std::string(key.text), key.size, key.wrap, key.lines}, Render(key)).first;
    }
    it->second.lastFrame = frame_;
    if (outW) *outW = it->second.w;
    if (outH) *outH = it->second.h;
    return it->second.texture;
}

void TextCache::EndFrame() {
    if (frame_ % kIdleFrames == 0 && frame_ >= kIdleFrames) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.lastFrame + kIdleFrames <= frame_) {
                SDL_DestroyTexture(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (entries_.size() > kMaxTexts) {
        evictable_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastFrame != frame_) evictable_.push_back(it);
        std::sort(evictable_.begin(), evictable_.end(),
                  [](Map::iterator a, Map::iterator b) { return a->second.lastFrame < b->second.lastFrame; });
        for (Map::iterator it : evictable_) {
            if (entries_.size() <= kTextsAfterEviction) break;
            SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace snip
