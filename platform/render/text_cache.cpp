#include "platform/render/text_cache.h"

#include <algorithm>
#include <cmath>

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
// A wrapped stand-in must break its lines where the asked text would: its
// wrap width in proportion to its size within this part of the asked one's.
constexpr double kStandInWrapSlack = 0.1;

}  // namespace

size_t TextCache::KeyHash::operator()(const TextSpec& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= std::hash<int>{}(k.size) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(k.wrap) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(static_cast<int>(k.lines)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, bool now) : renderer_(renderer) {
    if (now)
        now_ = std::make_unique<TextRasteriser>(std::move(fontFile));
    else
        queue_ = std::make_unique<TextQueue>(std::move(fontFile));
    evictable_.reserve(kMaxTexts * 2);
}

TextCache::~TextCache() {
    queue_.reset();  // the worker's font closes while SDL_ttf still runs
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

void TextCache::Made(Entry& entry, SDL_Surface* surface, const TextSpec& spec) {
    entry.rendering = false;
    if (!surface) return;
    entry.texture = MakeTexture(renderer_, surface);
    if (entry.texture) {
        entry.w = surface->w;
        entry.h = surface->h;
    } else {
        LogLine("render: text \"" + std::string(spec.text) + "\" cannot be drawn at " + std::to_string(spec.size) +
                " pixels: " + SDL_GetError());
    }
}

void TextCache::Collect() {
    queue_->TakeResults(results_);
    for (TextResult& r : results_) {
        if (!r.error.empty()) LogLine(r.error);
        if (TextQueue::WarmUp(r.job)) continue;
        --pending_;
        const TextSpec spec = r.job;
        auto it = entries_.find(spec);
        if (it == entries_.end() || !it->second.rendering) continue;  // left meanwhile
        const ServeReadyPixels ready(r.texturePixels);
        Made(it->second, r.surface.get(), spec);
    }
    results_.clear();
}

TextCache::Entry* TextCache::StandIn(const TextSpec& spec, int* standInSize) {
    Entry* best = nullptr;
    for (auto& [key, entry] : entries_) {
        if (!entry.texture || key.lines != spec.lines || (key.wrap > 0) != (spec.wrap > 0) || key.text != spec.text)
            continue;
        if (spec.wrap > 0) {
            const double asked = static_cast<double>(spec.wrap) * key.size;
            if (std::abs(static_cast<double>(key.wrap) * spec.size - asked) > kStandInWrapSlack * asked) continue;
        }
        if (!best || std::abs(key.size - spec.size) < std::abs(*standInSize - spec.size)) {
            best = &entry;
            *standInSize = key.size;
        }
    }
    return best;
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
    if (queue_ && queue_->HasResults()) Collect();
    const TextSpec spec{utf8, std::clamp(pixelSize, 1, kMaxPixelSize), std::max(wrapWidthPx, 0), lines};
    auto it = entries_.find(spec);
    if (it == entries_.end()) {
        // A failure is cached too, so it is logged once and not retried every frame.
        it = entries_.emplace(TextKey{std::string(spec.text), spec.size, spec.wrap, spec.lines}, Entry{}).first;
        if (now_) {
            std::string error;
            SDL_Surface* surface = now_->Render(spec, &error);
            if (!error.empty()) LogLine(error);
            Made(it->second, surface, spec);
            SDL_FreeSurface(surface);
        } else {
            it->second.rendering = true;
            queue_->Push(it->first);
            ++pending_;
            if (frame_ == 0) FinishPending();  // the first frame shown is whole
        }
    }
    Entry& entry = it->second;
    entry.lastFrame = frame_;
    if (!entry.rendering) {
        if (outW) *outW = entry.w;
        if (outH) *outH = entry.h;
        return entry.texture;
    }
    int standInSize = 0;
    Entry* standIn = StandIn(spec, &standInSize);
    if (!standIn) return nullptr;
    standIn->lastFrame = frame_;
    const double scale = static_cast<double>(spec.size) / standInSize;
    if (outW) *outW = static_cast<int>(std::lround(standIn->w * scale));
    if (outH) *outH = static_cast<int>(std::lround(standIn->h * scale));
    return standIn->texture;
}

void TextCache::FinishPending() {
    while (pending_ > 0) {
        queue_->WaitForResults();
        Collect();
    }
}

void TextCache::EndFrame() {
    // A size asked for once and left (a tween passed it) is not worth rendering.
    if (pending_ > 0) {
        queue_->DropQueued(
            [this](const TextKey& job) {
                if (TextQueue::WarmUp(job)) return false;  // never counted as pending
                auto it = entries_.find(job);
                return it == entries_.end() || it->second.lastFrame != frame_;
            },
            [this](const TextKey& job) {
                --pending_;
                auto it = entries_.find(job);
                if (it != entries_.end() && it->second.rendering) entries_.erase(it);
            });
    }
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
