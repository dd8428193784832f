#pragma once
// Text as textures: rendered white (text_raster.h) and tinted when drawn, so
// one texture serves every colour. Cached by text, size, wrap width and how
// the lines line up; the least recently used go when the cache grows past its
// bound, and a text not drawn for about a second goes (kIdleFrames in text_cache.cpp).
//
// A text not made yet is rendered on a worker (text_queue.h), off the frame,
// unless the cache makes text at once. Meanwhile the same text at its nearest
// ready size stands in, scaled (a label in a scale tween keeps showing), or
// nothing is drawn until it is ready, a frame or two later. A text asked for
// at sizes it has since left (the tween moved on) is not rendered. The first
// frame waits for its texts, so that the splash shows whole from the start.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/text_lines.h"
#include "platform/render/text_queue.h"
#include "platform/render/text_raster.h"

namespace snip {

class TextCache {
public:
    // `now`: render every text in the frame that asks for it (every frame is then the finished frame).
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, bool now = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The longest text drawn; a longer one is drawn cut here, at a whole
    // character (the scene loader refuses labels past the same length).
    static constexpr size_t kMaxTextBytes = 4096;

    // Null (and 0 x 0) for empty text, when it cannot be rendered, or while it
    // is being rendered with no other size of it ready. A stand-in's size is
    // given as the asked size would be, near enough to place it.
    // wrapWidthPx <= 0 breaks lines only at '\n'. Valid at least until the next EndFrame.
    SDL_Texture* Get(std::string_view utf8, int pixelSize, int wrapWidthPx, int* outW, int* outH,
                     TextLines lines = TextLines::Left);

    // Texts asked for and being rendered.
    int Pending() const { return pending_; }
    // Blocks until every text asked for is ready.
    void FinishPending();
    void EndFrame();
    // Texts held, drawn lately or not.
    size_t Count() const { return entries_.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const TextSpec& k) const;
        size_t operator()(const TextKey& k) const { return (*this)(TextSpec(k)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const TextSpec& a, const TextSpec& b) const {
            return a.size == b.size && a.wrap == b.wrap && a.lines == b.lines && a.text == b.text;
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool rendering = false;  // queued on the worker, or being rendered there
        std::uint64_t lastFrame = 0;
    };
    using Map = std::unordered_map<TextKey, Entry, KeyHash, KeyEqual>;

    void Made(Entry& entry, SDL_Surface* surface, const TextSpec& spec);
    void Collect();
    // The same text at the ready size nearest to `spec`'s, or null.
    Entry* StandIn(const TextSpec& spec, int* standInSize);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextRasteriser> now_;  // when text is made at once
    std::unique_ptr<TextQueue> queue_;     // otherwise
    std::vector<TextResult> results_;      // reused
    int pending_ = 0;
    bool reportedLongText_ = false;
    Map entries_;
    std::vector<Map::iterator> evictable_;
    std::uint64_t frame_ = 0;
};

}  // namespace snip
