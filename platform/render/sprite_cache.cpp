#include "platform/render/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/device/log.h"
#include "platform/render/size_bucket.h"
#include "platform/render/texture_from_surface.h"

namespace snip {
namespace {

// Enough for a sprite drawn at a few sizes at once and one mid-tween.
constexpr size_t kRastersPerSvg = 3;
// The aspect probe: cheap, and exact to 1/256 of the shorter side.
constexpr int kProbeBox = 256;

void LogLoadFailure(const std::filesystem::path& file, const std::string& why) {
    LogLine("render: sprite \"" + file.string() + "\" cannot be loaded: " + why);
}

bool Validate(const std::filesystem::path& file, std::vector<unsigned char>* bytes, ImageFormat* format,
              std::string* why) {
    const auto f = ImageFormatOf(file);
    if (!f) {
        *why = "expected a .png, .jpg or .svg file";
        return false;
    }
    *format = *f;
    return ReadImageBytes(file, bytes, why);
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, entry] : entries_)
        for (const Raster& r : entry.rasters) SDL_DestroyTexture(r.texture);
}

SDL_Texture* SpriteCache::Get(const std::filesystem::path& file, int pixelW, int pixelH) {
    auto it = entries_.find(std::string_view(file.native()));
    Entry& entry = it != entries_.end() ? it->second : Load(file);
    if (entry.failed) return nullptr;
    if (entry.format == ImageFormat::Svg) return SvgAt(entry, file, pixelW, pixelH);
    entry.rasters.front().lastFrame = frame_;
    return entry.rasters.front().texture;
}

SpriteCache::Entry& SpriteCache::Load(const std::filesystem::path& file) {
    Entry& entry = entries_[file.native()];
    std::vector<unsigned char> bytes;
    std::string why;
    SDL_Surface* surface = nullptr;
    if (Validate(file, &bytes, &entry.format, &why)) {
        // An SVG is probed for its aspect now and rasterised per size later.
        surface = DecodeImage(bytes, entry.format, kProbeBox, kProbeBox, &why);
    }
    if (!surface) {
        entry.failed = true;
        LogLoadFailure(file, why);
        return entry;
    }
    if (entry.format == ImageFormat::Svg) {
        entry.aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
        entry.svg = std::move(bytes);
    } else if (SDL_Texture* texture = MakeTexture(renderer_, surface)) {
        entry.rasters.push_back({surface->w, texture, frame_});
    } else {
        entry.failed = true;
        LogLoadFailure(file, SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return entry;
}

SDL_Texture* SpriteCache::SvgAt(Entry& entry, const std::filesystem::path& file, int pixelW, int pixelH) {
    // The raster must cover the drawn size in both directions; the SVG keeps its aspect.
    pixelW = std::clamp(pixelW, 1, kMaxRasterSize);
    pixelH = std::clamp(pixelH, 1, kMaxRasterSize);
    const int needed = std::max(pixelW, static_cast<int>(std::ceil(static_cast<float>(pixelH) * entry.aspect)));
    const int widest = std::max(1, static_cast<int>(std::min(static_cast<float>(kMaxRasterSize),
                                                             std::floor(kMaxRasterSize * entry.aspect))));
    const int width = std::min(SizeBucket(needed), widest);
    for (Raster& r : entry.rasters) {
        if (r.width == width) {
            r.lastFrame = frame_;
            return r.texture;
        }
    }
    SDL_Texture* texture = nullptr;
    if (width != entry.failedWidth) {
        std::string why;
        SDL_Surface* surface = DecodeImage(entry.svg, ImageFormat::Svg, width, 0, &why);
        texture = MakeTexture(renderer_, surface);
        if (!texture && surface) why = SDL_GetError();
        SDL_FreeSurface(surface);
        if (!texture) {
            if (entry.failedWidth == 0)
                LogLine("render: sprite \"" + file.string() + "\" cannot be drawn " + std::to_string(width) +
                        " pixels wide: " + why);
            entry.failedWidth = width;
        }
    }
    if (!texture) {
        // The nearest size that did work still shows the sprite.
        if (entry.rasters.empty()) return nullptr;
        auto nearest = std::min_element(entry.rasters.begin(), entry.rasters.end(),
                                        [&](const Raster& a, const Raster& b) {
                                            return std::abs(a.width - width) < std::abs(b.width - width);
                                        });
        nearest->lastFrame = frame_;
        return nearest->texture;
    }
    entry.rasters.push_back({width, texture, frame_});
    if (entry.rasters.size() > kRastersPerSvg && !entry.queuedForTrim) {
        entry.queuedForTrim = true;
        toTrim_.push_back(&entry);
    }
    return texture;
}

bool SpriteCache::Check(const std::filesystem::path& file, std::string* why) const {
    auto it = entries_.find(std::string_view(file.native()));
    if (it != entries_.end() && !it->second.failed) return true;
    std::vector<unsigned char> bytes;
    ImageFormat format;
    std::string reason;
    SDL_Surface* surface = nullptr;
    if (Validate(file, &bytes, &format, &reason)) surface = DecodeImage(bytes, format, 64, 64, &reason);
    SDL_FreeSurface(surface);
    if (!surface && why) *why = reason;
    return surface != nullptr;
}

void SpriteCache::Trim(Entry& entry) {
    while (entry.rasters.size() > kRastersPerSvg) {
        auto oldest = std::min_element(entry.rasters.begin(), entry.rasters.end(),
                                       [](const Raster& a, const Raster& b) { return a.lastFrame < b.lastFrame; });
        if (oldest->lastFrame == frame_) return;  // all in use this frame
        SDL_DestroyTexture(oldest->texture);
        entry.rasters.erase(oldest);
    }
}

void SpriteCache::EndFrame() {
    auto keep = toTrim_.begin();
    for (Entry* entry : toTrim_) {
        Trim(*entry);
        entry->queuedForTrim = entry->rasters.size() > kRastersPerSvg;
        if (entry->queuedForTrim) *keep++ = entry;
    }
    toTrim_.erase(keep, toTrim_.end());
    ++frame_;
}

}  // namespace snip
