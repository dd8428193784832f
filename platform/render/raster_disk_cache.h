#pragma once
// Sprite rasters kept on disk between runs, so that the first frame of a
// start shows every picture of the first scene: a raster read from here costs
// a few milliseconds, one made from its SVG tens to hundreds.
//
// One file per raster, "KEY-WIDTH.raster", where the key is a hash of the
// SVG's bytes, this file format's version and the versions of SDL and
// SDL_image: a changed picture or another rasteriser is never served an old
// raster. A raster of only the part of a sprite that shows (sprite_cache.h)
// has that part mixed into its key. A file is a header (magic, version, key, the width asked for, the
// pixels' width, height and pitch, where the art ends, opacity, the SVG's
// aspect, a checksum of the header and the pixels) and the ARGB8888 pixels,
// row after row. "KEY.aspect", a header without pixels, keeps what the aspect
// probe found, so a start needs no probe either.
//
// A file is written whole or not at all (a temporary file renamed into place,
// not synced: the checksum catches what a crash leaves) and checked whole when
// read. One of the wrong size, header or checksum is logged, deleted and made
// again. Headless runs keep no rasters unless asked (see --raster-cache).
//
// Size: the folder's files stay within a byte limit. A file read or written is
// touched, and beyond the limit the least recently used go first. A run
// writes no more than the limit, counting what it read, so what a start needs
// first (the start-up scenes at the window's size) stays, and the files of
// other sizes go. Only files named as above are ever counted or deleted.
//
// A start's first frame: the raster files it reads are named in the folder's
// "start.list", and the next start reads them ahead (raster_prefetch.h).
//
// Threads: Load, LogProblems, StartPrefetch and FirstFrameDone on the thread
// that owns the sprite cache, Store on any (the raster workers call it after
// rasterising).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/raster_prefetch.h"
#include "platform/render/svg_raster.h"

namespace snip {

class RasterDiskCache {
public:
    static constexpr std::uint64_t kDefaultLimitBytes = 64ull << 20;

    // Nothing is read or made at construction: the folder is made by the first Store.
    explicit RasterDiskCache(std::filesystem::path folder, std::uint64_t limitBytes = kDefaultLimitBytes);
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    // The key of an SVG's rasters.
    static std::uint64_t Key(const std::vector<unsigned char>& svg);

    // What RasteriseSvg(job) gives, read from disk; false when it is not there
    // (or was damaged: logged and deleted). For a probe job, the stored aspect
    // and the raster that covers the job's size exactly.
    bool Load(const SvgRasterJob& job, SvgRasterResult* out);

    // Keeps `result`, made for `job` (and a probe's aspect). Any thread.
    void Store(const SvgRasterJob& job, const SvgRasterResult& result);

    // Logs what went wrong while storing since the last call. A failed write
    // (a full disk, a folder that cannot be made) ends writing for the run.
    void LogProblems();

    // Bytes of this folder's raster files now.
    std::uint64_t FolderBytes() const;

    // Starts reading the rasters the last start's first frame read, and
    // notes what this start's first frame reads.
    void StartPrefetch();
    // After the first frame (`drew`: it drew sprites): what was read ahead
    // and not asked for goes, and the list is brought up to date.
    void FirstFrameDone(bool drew);

private:
    std::filesystem::path PathOf(std::uint64_t key, int width) const;
    bool Read(const std::filesystem::path& path, std::uint64_t key, int width, SvgRasterResult* out);
    // The file itself; a damaged one is deleted and `problem` says why (logged by the caller).
    bool ReadFile(const std::filesystem::path& path, std::uint64_t key, int width, SvgRasterResult* out,
                  std::string* problem);
    void Write(const std::filesystem::path& path, std::uint64_t key, const SvgRasterResult& result,
               const SDL_Surface* pixels);
    void Fail(const std::string& why);
    void Evict();

    std::filesystem::path folder_;
    std::uint64_t limit_;
    std::mutex evictMutex_;            // one eviction at a time, never waited for by Load
    std::mutex mutex_;                 // guards everything below
    std::uint64_t claimed_ = 0;        // bytes read or written by this run
    std::uint64_t tempCount_ = 0;
    bool folderMade_ = false;
    bool failed_ = false;
    std::vector<std::string> problems_;
    std::atomic<bool> hasProblems_{false};
    std::vector<std::string> firstFrameRead_;  // raster file names, in the order read
    // Until the first frame is done. Last: its thread reads through this
    // cache, and stops before the rest goes.
    std::unique_ptr<RasterPrefetch> prefetch_;
};

// $XDG_CACHE_HOME/APP/rasters, or ~/.cache/APP/rasters; empty when neither is known.
std::filesystem::path DefaultRasterCacheFolder(const std::string& app);

}  // namespace snip
