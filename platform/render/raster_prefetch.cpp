/*
 * Reads a saved list of raster names, loads those files on a background thread and hands each over
 * once. The constructor parses the list and starts Work, which fills the items in list order; Take
 * waits for the item it wants and moves its result out. mutex_ guards the items while the thread
 * runs, and readOne_ signals each finished one. Finish comes last: it joins the thread, drops what
 * was not taken and saves the names for the next start.
 */
#include "platform/render/raster_prefetch.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "platform/device/log.h"
#include "platform/render/size_bucket.h"

namespace snip {
namespace {
// A start draws a handful of sprites; a list longer than this was not written by the game.
constexpr std::size_t kMostListed = 64;
// A line is at most 35 bytes (16 digits, a dash, up to 10 digits, ".raster" and the line end), so
// 64 lines need 2240 at most and no list the cache writes reaches this.
constexpr std::uintmax_t kMostListBytes = 16 << 10;
}  // namespace

// Key 0x1f at width 640 gives "000000000000001f-640.raster".
std::string RasterPrefetch::NameOf(std::uint64_t key, int width) {
    char name[48];
    std::snprintf(name, sizeof name, "%016" PRIx64 "-%d.raster", key, width);
    return name;
}

bool RasterPrefetch::ParseName(const std::string& name, std::uint64_t* key, int* width) {
    unsigned long long k = 0;
    int w = 0, end = 0;
    // %n is not counted in sscanf's result, hence 2. If ".raster" does not match, end stays 0 and
    // the length test fails, as it does when text follows the name.
    if (std::sscanf(name.c_str(), "%16llx-%d.raster%n", &k, &w, &end) != 2 ||
        static_cast<std::size_t>(end) != name.size())
        return false;
    // Writing the name again and comparing refuses capitals, missing zeros and widths like "+640"
    // or "0640". It also keeps slashes out, so a list line cannot lead outside the folder.
    if (w < 1 || w > kMaxRasterSize || NameOf(k, w) != name) return false;  // the one spelling the cache writes
    *key = k;
    *width = w;
    return true;
}

RasterPrefetch::RasterPrefetch(const std::filesystem::path& folder, ReadFile read)
    : folder_(folder), read_(std::move(read)) {
    ReadList();
    // Started in the body, when the members it uses exist and the list is complete. With no items
    // there is no thread, which Stop allows for.
    if (!items_.empty()) thread_ = std::thread([this] { Work(); });
}

// Destroying a std::thread that is still joinable would end the program. After Finish this second
// Stop is harmless.
RasterPrefetch::~RasterPrefetch() { Stop(); }

void RasterPrefetch::ReadList() {
    const std::filesystem::path path = folder_ / kListName;
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return;  // no list yet
    // Also drops the lines already accepted. listed_ is still empty then, so Finish sees a
    // difference and replaces the file.
    auto ignored = [&](const std::string& why) {
        LogLine("render: raster cache list \"" + path.string() + "\" " + why +
                "; it is ignored and written again after the first frame");
        items_.clear();
    };
    if (bytes > kMostListBytes) return ignored("is " + std::to_string(bytes) + " bytes, more than a list has");
    std::ifstream in(path);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        Item item;
        if (!ParseName(line, &item.key, &item.width))
            return ignored("line " + std::to_string(lineNo) +
                           ": expected a raster file name like 0123456789abcdef-640.raster, found \"" + line + "\"");
        // Tested before adding: 64 names are accepted and the 65th rejects the list.
        if (items_.size() == kMostListed)
            return ignored("names more than " + std::to_string(kMostListed) + " rasters");
        item.name = line;
        items_.push_back(std::move(item));
    }
    for (const Item& item : items_) listed_.push_back(item.name);
}

void RasterPrefetch::Work() {
    bool readyGiven = false;  // one ready block at a time (pixel_memory.h): the first big raster's
    std::unique_lock lock(mutex_);
    // The reference stays valid while unlocked, because items_ is neither resized nor cleared
    // until the thread has been joined.
    for (Item& item : items_) {
        if (stopping_) return;
        // Reading is slow, so it runs unlocked into locals; Take can meanwhile collect items
        // already done.
        lock.unlock();
        SvgRasterResult result;
        std::string problem;
        const bool ok = read_(folder_ / item.name, item.key, item.width, &result, &problem);
        if (ok && !readyGiven && result.surface) {
            const auto bytes = static_cast<std::size_t>(result.surface->pitch) * result.surface->h;
            if (bytes >= ReadyPixels::kMinBytes) {
                readyGiven = true;
                result.texturePixels = ReadyPixels::ForSurface(result.surface.get());
            }
        }
        lock.lock();
        item.ok = ok;
        item.result = std::move(result);
        item.problem = std::move(problem);
        item.done = true;
        readOne_.notify_all();
    }
}

void RasterPrefetch::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a waiter cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    readOne_.notify_all();
    // Joined without the lock, which Work needs once more to finish its current item.
    if (thread_.joinable()) thread_.join();
}

RasterPrefetch::Taken RasterPrefetch::Take(const std::string& name, SvgRasterResult* out) {
    std::string problem;
    Taken taken = Taken::Failed;
    {
        std::unique_lock lock(mutex_);
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.name == name; });
        // A raster already taken has been moved out, so a second request is sent to the file
        // itself.
        if (it == items_.end() || it->taken) return Taken::NotListed;
        // Items are read in order, so asking for the third may also wait for the first two.
        readOne_.wait(lock, [&] { return it->done || stopping_; });
        if (!it->done) return Taken::NotListed;
        it->taken = true;
        problem = std::move(it->problem);
        if (it->ok) {
            // Only the fields a read provides are copied; the file, width and crop that the caller
            // has set in out stay.
            SvgRasterResult& r = it->result;
            out->aspect = r.aspect;
            out->exactAspect = r.exactAspect;
            out->artEnd = r.artEnd;
            out->opaque = r.opaque;
            out->pixelsOwner = std::move(r.pixelsOwner);
            out->surface = std::move(r.surface);
            out->texturePixels = std::move(r.texturePixels);
            taken = Taken::Read;
        }
    }
    if (!problem.empty()) LogLine(problem);
    return taken;
}

std::vector<std::string> RasterPrefetch::Listed() const {
    std::lock_guard lock(mutex_);
    return listed_;
}

void RasterPrefetch::Finish(bool drew, const std::vector<std::string>& firstFrameRead) {
    // Must come first: with the thread gone, items_ can be used below without the lock.
    Stop();
    std::vector<std::string> problems;
    for (Item& item : items_)
        if (!item.taken && !item.problem.empty()) problems.push_back(std::move(item.problem));
    items_.clear();  // the rasters not taken, and the ready block with them
    for (const std::string& p : problems) LogLine(p);
    // A frame that drew nothing is no guide to what the next start needs, so the old list stays.
    if (!drew || firstFrameRead == listed_) return;
    const std::filesystem::path path = folder_ / kListName;
    std::error_code ec;
    if (firstFrameRead.empty()) {
        std::filesystem::remove(path, ec);
        return;
    }
    // Whole or not at all, as the rasters are; a failure only costs the next start its head start.
    std::filesystem::path temp = path;
    temp += "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        // Cut to 64 names, as ReadList would ignore a longer list altogether.
        for (std::size_t i = 0; i < firstFrameRead.size() && i < kMostListed; ++i) out << firstFrameRead[i] << '\n';
        // Closed before the test, so that an error in the final flush is seen too.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    listed_ = firstFrameRead;
}

}  // namespace snip
