#pragma once
// Text as textures: rendered white with TTF blended (smooth edges) and tinted
// when drawn, so one texture serves every colour. Cached by text, size,
// wrap width and how the lines line up; the least recently used go when the cache grows past its bound,
// and a text not drawn for about a second goes (kIdleFrames in text_cache.cpp).
// One font face serves every pixel size (set before each render), so a size
// that changes every frame, as in a scale tween, opens no more faces.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/text_lines.h"

namespace snip {

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The longest text drawn; a longer one is drawn cut here, at a whole
    // character (the scene loader refuses labels past the same length).
    static constexpr size_t kMaxTextBytes = 4096;

    // Null (and 0 x 0) for empty text or when it cannot be rendered.
    // wrapWidthPx <= 0 breaks lines only at '\n'. Valid at least until the next EndFrame.
    SDL_Texture* Get(std::string_view utf8, int pixelSize, int wrapWidthPx, int* outW, int* outH,
                     TextLines lines = TextLines::Left);

    void EndFrame();
    // Texts held, drawn lately or not.
    size_t Count() const { return entries_.size(); }

private:
    struct KeyView {
        std::string_view text;
        int size;
        int wrap;
        TextLines lines;
    };
    struct Key {
        std::string text;
        int size;
        int wrap;
        TextLines lines;
        operator KeyView() const { return {text, size, wrap, lines}; }
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView(k)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const {
            return a.size == b.size && a.wrap == b.wrap && a.lines == b.lines && a.text == b.text;
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };
    using Map = std::unordered_map<Key, Entry, KeyHash, KeyEqual>;

    TTF_Font* FontAt(int pixelSize);
    Entry Render(const KeyView& key);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool fontFailed_ = false;
    bool reportedLongText_ = false;
    TTF_Font* font_ = nullptr;  // opened at the first text
    int fontSize_ = 0;          // the size font_ is set to
    Map entries_;
    std::vector<Map::iterator> evictable_;
    std::uint64_t frame_ = 0;
};

}  // namespace snip
