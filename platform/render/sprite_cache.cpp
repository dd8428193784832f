#include "platform/render/sprite_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/device/log.h"
#include "platform/render/size_bucket.h"
#include "platform/render/texture_from_surface.h"

namespace snip {
namespace {

// Enough for a sprite drawn at a few sizes at once and one mid-tween.
constexpr size_t kRastersPerSvg = 3;
// Drawn sizes remembered while an SVG is probed: the latest few are what the next frames draw.
constexpr size_t kAskedBeforeProbe = 4;

// Two, so a scene's backgrounds are ready in about half the time, where two
// cores are left for them beside the main thread.
int WorkerThreads() { return std::thread::hardware_concurrency() >= 4 ? 2 : 1; }

void LogLoadFailure(const std::string& file, const std::string& why) {
    LogLine("render: sprite \"" + file + "\" cannot be loaded: " + why);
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

SpriteCache::SpriteCache(SDL_Renderer* renderer, bool synchronous, std::unique_ptr<RasterDiskCache> disk)
    : renderer_(renderer),
      disk_(std::move(disk)),
      workers_(synchronous ? nullptr : std::make_unique<RasterQueue>(WorkerThreads())) {}

namespace {
// How a raster is found again: a stretched one by the size it was stretched to.
SpriteCache::RasterSize SizeOf(int width, int stretchW, int stretchH, const CropBox& crop = {}) {
    return stretchH > 0 ? SpriteCache::RasterSize{stretchW, stretchH, {}} : SpriteCache::RasterSize{width, 0, crop};
}

// Whether the SVG's own shape at `width` misses pixelW x pixelH by more than
// the pixel that a plain copy leaves off: such a sprite is stretched.
bool OutOfShape(float aspect, int width, int pixelW, int pixelH) {
    const float ownH = static_cast<float>(width) / aspect;
    return width - pixelW > 1 || ownH - static_cast<float>(pixelH) > 1.5f;
}

size_t TextureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}
}  // namespace

SpriteCache::~SpriteCache() {
    workers_.reset();  // stopped first: nothing may finish into the entries being freed
    for (auto& [name, entry] : entries_)
        for (const Raster& r : entry.rasters) SDL_DestroyTexture(r.texture);
    bytes_ = 0;
}

SDL_Texture* SpriteCache::Get(const std::filesystem::path& file, int pixelW, int pixelH, const SDL_FRect* shown) {
    if (frame_ == 0) askedInFirstFrame_ = true;
    Collect();
    auto it = entries_.find(std::string_view(file.native()));
    if (it != entries_.end() && it->second.format != ImageFormat::Svg && !it->second.failed &&
        it->second.rasters.empty()) {
        entries_.erase(it);  // a bitmap whose one texture was released: loaded again
        it = entries_.end();
    }
    Entry& entry = it != entries_.end() ? it->second : Load(file, pixelW, pixelH, shown ? *shown : kWhole);
    if (entry.failed) return nullptr;
    if (entry.format == ImageFormat::Svg) return SvgAt(entry, file.native(), pixelW, pixelH, shown);
    entry.rasters.front().lastFrame = frame_;
    return entry.rasters.front().texture;
}

SDL_Texture* SpriteCache::GetTinted(const std::filesystem::path& file, const std::string& key, int pixelW,
                                     int pixelH, Uint32 rgb) {
    if (frame_ == 0) askedInFirstFrame_ = true;
    Collect();
    auto it = entries_.find(std::string_view(key));
    if (it == entries_.end()) {
        // Made from the plain entry's picture, once its shape is known.
        auto plain = entries_.find(std::string_view(file.native()));
        if (plain == entries_.end() || plain->second.failed || plain->second.format != ImageFormat::Svg ||
            plain->second.aspect == 0)
            return nullptr;
        const Entry& from = plain->second;  // references into the map outlive the insertion below
        Entry& entry = entries_[key];
        entry.format = ImageFormat::Svg;
        entry.svg = from.svg;
        entry.aspect = from.aspect;
        entry.exactAspect = from.exactAspect;
        entry.tint = rgb;
        // A tinted raster is kept on disk under a key of its own.
        entry.diskKey = from.diskKey ^ (0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(rgb) + 1));
        return SvgAt(entry, key, pixelW, pixelH, nullptr);
    }
    return it->second.failed ? nullptr : SvgAt(it->second, key, pixelW, pixelH, nullptr);
}

SpriteCache::Entry& SpriteCache::Load(const std::filesystem::path& file, int pixelW, int pixelH,
                                      const SDL_FRect& shown) {
    Entry& entry = entries_[file.native()];
    std::vector<unsigned char> bytes;
    std::string why;
    if (!Validate(file, &bytes, &entry.format, &why)) {
        entry.failed = true;
        LogLoadFailure(file.native(), why);
        return entry;
    }
    if (entry.format == ImageFormat::Svg) {
        // Probed for its aspect, and rasterised for this first size, by the same job.
        entry.svg = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
        if (disk_) entry.diskKey = RasterDiskCache::Key(*entry.svg);
        Queue(entry, file.native(), 0, pixelW, pixelH, 0, shown);
        return entry;
    }
    SDL_Surface* surface = DecodeImage(bytes, entry.format, 0, 0, &why);
    SDL_Texture* texture = MakeTexture(renderer_, surface);
    if (texture) {
        // A picture without an alpha channel (a JPEG photo) hides what lies under it.
        const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface);
        auto info = std::make_unique<RasterInfo>(RasterInfo{{1, 1}, opaque, ++rasterIds_});
        SDL_SetTextureUserData(texture, info.get());
        entry.rasters.push_back({{surface->w, 0, {}}, texture, frame_, std::move(info)});
        bytes_ += TextureBytes(texture);
    } else {
        entry.failed = true;
        LogLoadFailure(file.native(), surface ? SDL_GetError() : why);
    }
    SDL_FreeSurface(surface);
    return entry;
}

SDL_Texture* SpriteCache::SvgAt(Entry& entry, const std::string& file, int pixelW, int pixelH,
                                 const SDL_FRect* shown) {
    if (entry.aspect == 0) {
        auto& asked = entry.askedBeforeProbe;
        const std::pair<int, int> size{pixelW, pixelH};
        if (std::find(asked.begin(), asked.end(), size) == asked.end()) {
            if (asked.size() == kAskedBeforeProbe) asked.erase(asked.begin());
            asked.push_back(size);
        }
        return nullptr;
    }
    const bool steady = Steady(entry, pixelW, pixelH);
    const int exact = SvgExactRasterWidth(entry.aspect, pixelW, pixelH);
    const bool outOfShape = OutOfShape(entry.aspect, exact, pixelW, pixelH);
    if (steady && outOfShape) {
        if (SDL_Texture* texture = Find(entry, {pixelW, pixelH, {}})) return texture;
        Want(entry, file, exact, pixelW, pixelH, pixelH);
    }
    if (SDL_Texture* part = nullptr;
        shown && !outOfShape && ShownPart(entry, file, exact, pixelW, pixelH, *shown, &part))
        return part;
    if (SDL_Texture* texture = Find(entry, {exact, 0, {}})) return texture;
    // An entry made after its shape was known (a tinted one) starts exactly too;
    // a size drawn again while its exact raster is on the way waits for that one
    // (a sprite drawn twice in a frame queued a bucket beside it); and one whose
    // part was made at this size has been at it all along.
    const bool first = entry.rasters.empty() && entry.queued.empty();
    auto exactPart = [&](const RasterSize& r) { return r.width == exact && r.stretchH == 0 && !r.crop.Whole(); };
    const bool exactComing =
        std::find(entry.queued.begin(), entry.queued.end(), RasterSize{exact, 0, {}}) != entry.queued.end() ||
        std::any_of(entry.queued.begin(), entry.queued.end(), exactPart) ||
        std::any_of(entry.rasters.begin(), entry.rasters.end(), [&](const Raster& r) { return exactPart(r.size); });
    const int width = steady || first || exactComing ? exact : SvgRasterWidth(entry.aspect, pixelW, pixelH);
    if (SDL_Texture* texture = Find(entry, {width, 0, {}})) return texture;
    // The stand-in is marked drawn first, so that the room made for the new raster is not its room.
    Nearest(entry, width);
    Want(entry, file, width, pixelW, pixelH);
    // Synchronous, the raster is there now; otherwise the nearest size that is shows the sprite meanwhile.
    return Nearest(entry, width);
}

bool SpriteCache::ShownPart(Entry& entry, const std::string& file, int exact, int pixelW, int pixelH,
                            const SDL_FRect& shown, SDL_Texture** texture) {
    const CropBox crop = CropOf(shown, exact, entry.aspect, entry.exactAspect);
    const bool held = CropSteady(entry, pixelW, pixelH, crop);
    if (crop.Whole()) return false;
    const RasterSize part{exact, 0, crop};
    if ((*texture = Find(entry, part))) return true;
    // Drawn for the first time, it is most likely a background that stays where it is;
    // one that moves gets its whole raster, and its part again once it has held still.
    // A part on the way is waited for: asking for the whole beside it would make
    // the biggest raster of a stage twice as it starts.
    const bool first = entry.rasters.empty() && entry.queued.empty();
    const bool coming = std::find(entry.queued.begin(), entry.queued.end(), part) != entry.queued.end();
    if (!first && !held && !coming) return false;
    Nearest(entry, exact);  // the stand-in is marked drawn first, as in SvgAt
    Want(entry, file, exact, pixelW, pixelH, 0, shown);
    // Synchronous, the part is there now.
    if ((*texture = Find(entry, part))) return true;
    *texture = Nearest(entry, exact);
    return true;
}

void SpriteCache::Want(Entry& entry, const std::string& file, int width, int coverW, int coverH, int stretchH,
                       const SDL_FRect& shown) {
    const RasterSize size = SizeOf(width, coverW, stretchH, CropOf(shown, width, entry.aspect, entry.exactAspect));
    if (size == entry.failedSize || std::find(entry.queued.begin(), entry.queued.end(), size) != entry.queued.end())
        return;
    Queue(entry, file, width, coverW, coverH, stretchH, shown);
}

void SpriteCache::Queue(Entry& entry, const std::string& file, int width, int coverW, int coverH, int stretchH,
                        const SDL_FRect& shown) {
    // A stretched raster is kept on disk under a key of its own size.
    const std::uint64_t diskKey =
        stretchH == 0 ? entry.diskKey
                      : entry.diskKey ^ (0xC2B2AE3D27D4EB4Full * ((static_cast<std::uint64_t>(coverW) << 32) |
                                                                 static_cast<std::uint64_t>(stretchH)));
    SvgRasterJob job{file,       entry.svg,   width,  coverW, coverH, entry.aspect, entry.exactAspect,
                     entry.tint, disk_.get(), diskKey, stretchH ? coverW : 0, stretchH, shown};
    const CropBox crop = width != 0 ? job.Crop(width, entry.aspect, entry.exactAspect) : CropBox{};
    if (width != 0) entry.queued.push_back(SizeOf(width, coverW, stretchH, crop));
    ++pending_;
    // Room is made for it now, not when it arrives: a new stage's rasters then
    // take the place of the old stage's instead of joining them for a while.
    if (width == 0) entry.probeBytes = static_cast<size_t>(coverW) * static_cast<size_t>(coverH) * 4;
    incoming_ += width == 0 ? entry.probeBytes : RasterBytes(entry, width, coverW, stretchH, crop);
    MakeRoom();
    if (SvgRasterResult stored; disk_ && disk_->Load(job, &stored)) {
        Accept(stored);  // kept from an earlier run: ready in this very frame
        return;
    }
    if (workers_) {
        workers_->Push(std::move(job));
    } else {
        SvgRasterResult result = RasteriseSvg(job);
        Accept(result);
    }
}

void SpriteCache::Collect(bool paced) {
    if (!workers_) return;
    if (workers_->HasResults()) {
        workers_->TakeResults(taken_);
        for (SvgRasterResult& result : taken_) finished_.push_back(std::move(result));
        taken_.clear();
    }
    size_t made = 0;
    for (; made < finished_.size(); ++made) {
        const SDL_Surface* s = finished_[made].surface.get();
        const size_t bytes = s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
        if (paced && !madeThisFrame_.MayMake(bytes)) break;
        const auto start = std::chrono::steady_clock::now();
        Accept(finished_[made]);
        madeThisFrame_.Made(bytes, std::chrono::duration_cast<std::chrono::microseconds>(
                                       std::chrono::steady_clock::now() - start));
    }
    finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(made));
}

void SpriteCache::FinishPending() {
    while (pending_ > 0) {
        if (finished_.empty()) workers_->WaitForResults();
        Collect(false);
    }
}

void SpriteCache::Accept(SvgRasterResult& result) {
    --pending_;
    Entry& entry = entries_.find(std::string_view(result.file))->second;  // entries are never removed
    incoming_ -= std::min(incoming_, result.probe ? entry.probeBytes
                                                  : RasterBytes(entry, result.width, result.stretchW,
                                                                result.stretchH, result.crop));
    if (result.probe) {
        if (result.aspect <= 0) {
            entry.failed = true;
            entry.askedBeforeProbe = {};
            LogLoadFailure(result.file, result.error);
            return;
        }
        entry.aspect = result.aspect;
        entry.exactAspect = result.exactAspect;
    } else {
        entry.queued.erase(std::find(entry.queued.begin(), entry.queued.end(),
                                     SizeOf(result.width, result.stretchW, result.stretchH, result.crop)));
    }
    // Room is made first: the new texture and the surface it is copied from
    // exist together for a moment, and a peak is made of such moments.
    if (result.surface) {
        const size_t arriving = static_cast<size_t>(result.surface->w) * static_cast<size_t>(result.surface->h) * 4;
        incoming_ += arriving;
        MakeRoom();
        incoming_ -= arriving;
    }
    SDL_Texture* texture = nullptr;
    {
        const ServeReadyPixels ready(result.texturePixels);
        texture = MakeTexture(renderer_, result.surface.get(), result.opaque);
    }
    if (!texture && result.surface) result.error = SDL_GetError();
    result.surface.reset();
    if (texture) {
        auto info = std::make_unique<RasterInfo>(RasterInfo{result.artEnd, result.opaque, ++rasterIds_,
                                                            PartOf(result.crop, result.width, entry.aspect)});
        SDL_SetTextureUserData(texture, info.get());
        entry.rasters.push_back({SizeOf(result.width, result.stretchW, result.stretchH, result.crop), texture, frame_,
                                 std::move(info)});
        bytes_ += TextureBytes(texture);
        if (entry.rasters.size() > kRastersPerSvg && !entry.queuedForTrim) {
            entry.queuedForTrim = true;
            toTrim_.push_back(&entry);
        }
    } else {
        if (entry.failedSize == RasterSize{})
            LogLine("render: sprite \"" + result.file + "\" cannot be drawn " + std::to_string(result.width) +
                    " pixels wide: " + result.error);
        entry.failedSize = SizeOf(result.width, result.stretchW, result.stretchH, result.crop);
    }
    if (!result.probe) return;
    // Sizes drawn while the aspect was unknown, so the frames after this one find them ready.
    const auto asked = std::move(entry.askedBeforeProbe);
    entry.askedBeforeProbe = {};
    for (const auto& [w, h] : asked) {
        // As SvgAt would have asked for them, had the aspect been known; the
        // probe's own raster may be a part of the sprite, which serves its size too.
        const int exact = SvgExactRasterWidth(entry.aspect, w, h);
        if (std::any_of(entry.rasters.begin(), entry.rasters.end(),
                        [&](const Raster& r) { return r.size.width == exact && r.size.stretchH == 0; }))
            continue;
        const int width = SvgRasterWidth(entry.aspect, w, h);
        if (!Find(entry, {width, 0, {}})) Want(entry, result.file, width, w, h);
    }
}

SDL_Texture* SpriteCache::Find(Entry& entry, RasterSize size) {
    for (Raster& r : entry.rasters) {
        if (r.size == size) {
            r.lastFrame = frame_;
            return r.texture;
        }
    }
    return nullptr;
}

SDL_Texture* SpriteCache::Nearest(Entry& entry, int width) {
    if (entry.rasters.empty()) return nullptr;
    // A whole raster first: a part of the sprite shows only that part.
    auto rank = [&](const Raster& r) { return std::pair{!r.size.crop.Whole(), std::abs(r.size.width - width)}; };
    auto nearest = std::min_element(entry.rasters.begin(), entry.rasters.end(),
                                    [&](const Raster& a, const Raster& b) { return rank(a) < rank(b); });
    nearest->lastFrame = frame_;
    return nearest->texture;
}

SDL_FPoint SpriteCache::ArtEnd(SDL_Texture* texture) {
    const auto* info = static_cast<const RasterInfo*>(SDL_GetTextureUserData(texture));
    return info ? info->artEnd : SDL_FPoint{1, 1};
}

bool SpriteCache::Opaque(SDL_Texture* texture) {
    const auto* info = static_cast<const RasterInfo*>(SDL_GetTextureUserData(texture));
    return info && info->opaque;
}

SDL_FRect SpriteCache::Part(SDL_Texture* texture) {
    const auto* info = static_cast<const RasterInfo*>(SDL_GetTextureUserData(texture));
    return info ? info->part : kWhole;
}

std::uint64_t SpriteCache::RasterId(SDL_Texture* texture) {
    const auto* info = static_cast<const RasterInfo*>(SDL_GetTextureUserData(texture));
    return info ? info->id : 0;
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
        Free(entry, static_cast<size_t>(oldest - entry.rasters.begin()));
    }
}

bool SpriteCache::Steady(Entry& entry, int w, int h) {
    Drawn* oldest = &entry.drawn[0];
    for (Drawn& d : entry.drawn) {
        if (d.w == w && d.h == h) {
            if (d.seen + 1 < frame_) d.since = frame_;  // a frame without it: steady again from now
            d.seen = frame_;
            return frame_ - d.since >= kSteadyFrames;
        }
        if (d.seen < oldest->seen) oldest = &d;
    }
    *oldest = {w, h, frame_, frame_, {}, 0, 0};
    return false;
}

bool SpriteCache::CropSteady(Entry& entry, int w, int h, const CropBox& crop) {
    for (Drawn& d : entry.drawn) {
        if (d.w != w || d.h != h) continue;
        if (d.crop != crop || d.cropSeen + 1 < frame_) {
            d.crop = crop;
            d.cropSince = frame_;
        }
        d.cropSeen = frame_;
        return frame_ - d.cropSince >= kSteadyFrames;
    }
    return false;
}

void SpriteCache::Free(Entry& entry, size_t raster) {
    SDL_Texture* texture = entry.rasters[raster].texture;
    bytes_ -= std::min(bytes_, TextureBytes(texture));
    SDL_DestroyTexture(texture);
    entry.rasters.erase(entry.rasters.begin() + static_cast<std::ptrdiff_t>(raster));
}

void SpriteCache::FreeOldest(size_t limit, std::uint64_t before) {
    while (bytes_ > limit) {
        Entry* victim = nullptr;
        size_t index = 0;
        std::uint64_t oldest = before;
        for (auto& [name, entry] : entries_) {
            for (size_t i = 0; i < entry.rasters.size(); ++i) {
                if (entry.rasters[i].lastFrame < oldest) {
                    oldest = entry.rasters[i].lastFrame;
                    victim = &entry;
                    index = i;
                }
            }
        }
        if (!victim) return;  // everything left was drawn too recently
        Free(*victim, index);
    }
}

size_t SpriteCache::RasterBytes(const Entry& entry, int width, int stretchW, int stretchH, const CropBox& crop) {
    if (stretchH > 0) return static_cast<size_t>(stretchW) * static_cast<size_t>(stretchH) * 4;
    if (!crop.Whole()) return static_cast<size_t>(crop.w) * static_cast<size_t>(crop.h) * 4;
    const double h = std::ceil(static_cast<double>(width) / entry.aspect);
    return static_cast<size_t>(width) * static_cast<size_t>(h) * 4;
}

void SpriteCache::MakeRoom() {
    if (bytes_ + incoming_ > budget_)
        FreeOldest(budget_ > incoming_ ? budget_ - incoming_ : 0, frame_ >= kKeepFrames ? frame_ + 1 - kKeepFrames : 0);
}

void SpriteCache::SceneChanged() {
    sceneChanged_ = true;
    sceneFrame_ = frame_;
}

void SpriteCache::EndFrame() {
    madeThisFrame_.NewFrame();
    auto keep = toTrim_.begin();
    for (Entry* entry : toTrim_) {
        Trim(*entry);
        entry->queuedForTrim = entry->rasters.size() > kRastersPerSvg;
        if (entry->queuedForTrim) *keep++ = entry;
    }
    toTrim_.erase(keep, toTrim_.end());
    if (sceneChanged_) {
        // The new scene's first frame has been drawn: what it did not draw belonged to the scene left.
        sceneChanged_ = false;
        FreeOldest(0, sceneFrame_);
    }
    MakeRoom();
    if (disk_) {
        if (frame_ == 0) disk_->FirstFrameDone(askedInFirstFrame_);
        disk_->LogProblems();
    }
    ++frame_;
}

}  // namespace snip
