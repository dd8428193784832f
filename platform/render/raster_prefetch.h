#pragma once
// The rasters a start's first frame reads from the disk cache, read before
// that frame on a thread of their own. The first frame of a run names the
// raster files it read in the folder's "start.list"; the next start reads
// them while SDL starts and the first scene is made, with the memory of the
// first big one's texture faulted in there too (one ready block at a time,
// pixel_memory.h), so the first frame only copies them. Without it the
// splash's background took 3 to 5 ms of the first frame at 1280x720, most of
// it the system handing over the texture's fresh pages.
//
// The list is a hint. A line that is not one of the cache's raster file names
// makes the whole list ignored (with a log line); each raster is checked as
// any read from the cache is, and what the first frame does not ask for is
// let go after it. Log lines wait for the thread that owns the cache.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/svg_raster.h"

namespace snip {

class RasterPrefetch {
public:
    static constexpr const char* kListName = "start.list";

    // Reads a raster file of the folder: its name, key and width (asked for);
    // a problem found is put in `problem` for the owner's thread to log.
    using ReadFile = std::function<bool(const std::filesystem::path& path, std::uint64_t key, int width,
                                        SvgRasterResult* out, std::string* problem)>;

    // Reads the list now and starts reading what it names; `read` is called on the thread.
    RasterPrefetch(const std::filesystem::path& folder, ReadFile read);
    ~RasterPrefetch();  // stops after the raster being read
    RasterPrefetch(const RasterPrefetch&) = delete;
    RasterPrefetch& operator=(const RasterPrefetch&) = delete;

    enum class Taken { NotListed, Read, Failed };
    // The listed raster file `name` into `out` (what a read of it sets, and
    // its texture's ready memory), waiting for the thread to read it first.
    // A problem found while reading it is logged now.
    Taken Take(const std::string& name, SvgRasterResult* out);

    // After the first frame: the thread stops and what was not taken goes.
    // When that frame drew, the list is written anew if `firstFrameRead` (the
    // raster files it read, in order) differs from it; none, and it is removed.
    void Finish(bool drew, const std::vector<std::string>& firstFrameRead);

    // The raster files of the list as read at the start; empty when it was missing or ignored.
    std::vector<std::string> Listed() const;

    // The file name of the raster `width` wide of `key`, and back; false for any other name.
    static std::string NameOf(std::uint64_t key, int width);
    static bool ParseName(const std::string& name, std::uint64_t* key, int* width);

private:
    struct Item {
        std::string name;
        std::uint64_t key = 0;
        int width = 0;
        bool done = false, ok = false, taken = false;
        SvgRasterResult result;
        std::string problem;
    };
    void ReadList();
    void Work();
    void Stop();

    std::filesystem::path folder_;
    ReadFile read_;
    mutable std::mutex mutex_;
    std::condition_variable readOne_;
    std::vector<Item> items_;
    std::vector<std::string> listed_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace snip
