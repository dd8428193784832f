/*
 * Keeps finished sprite rasters as files and hands them back on a later run. Load turns a job into
 * a key and a width, and Read gets the raster from the read-ahead or through ReadFile, which
 * checks the header, maps the pixels and passes them on uncopied. Store goes the other way: Write
 * fills a header, reserves bytes in the run's budget, writes a temporary file, renames it and
 * calls Evict. Workers, the read-ahead thread and the owner share the budget and the problem list
 * under mutex_, while raster files are read and written outside it. StartPrefetch must precede the
 * Loads it is to serve, and FirstFrameDone ends that phase.
 */
#include "platform/render/raster_disk_cache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/device/cache_folder.h"
#include "platform/device/log.h"
#include "platform/device/unique_fd.h"
#include "platform/render/size_bucket.h"

namespace snip {
namespace {

// Eight characters with no terminating zero, so it is compared with memcmp and not as a string.
constexpr char kMagic[8] = {'S', 'N', 'I', 'P', 'R', 'A', 'S', 'T'};
// Raised whenever the file layout or what a raster holds changes (its art end, its opacity test).
constexpr std::uint32_t kVersion = 1;
// Bits of Header::flags.
constexpr std::uint32_t kOpaque = 1, kExactAspect = 2;

// Written and read as raw memory, in the machine's own byte order. A change to a field changes the
// format, so kVersion has to go up with it.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t checksum;  // of this header with the checksum 0, then of the pixels
    std::uint32_t version;
    std::uint32_t asked;                 // the raster width asked for, as in the file's name; 0 for an aspect record
    // Of the pixels, which may be a column wider than asked; 0 for an aspect record.
    std::uint32_t width, height, pitch;
    std::uint32_t flags;
    float artEndX, artEndY, aspect;
    std::uint32_t unused;
};
// The fields add up to 64 bytes with no padding between them; padding would put undefined bytes
// into the file and its checksum.
static_assert(sizeof(Header) == 64, "the header is written as it is laid out");

// r must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

// A fast 64-bit hash in four lanes (a few GB/s), enough to tell a damaged file
// or another SVG; not meant to stand against a forger.
std::uint64_t Hash(const void* data, size_t n, std::uint64_t seed) {
    constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull;
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t lane[4] = {seed + kP1 + kP2, seed + kP2, seed, seed - kP1};
    size_t i = 0;
    // Whole 32-byte blocks go through the lanes and the rest byte by byte below: of 40 bytes, one
    // block is taken here and 8 bytes are left for the tail loop.
    for (; i + 32 <= n; i += 32) {
        for (int l = 0; l < 4; ++l) {
            std::uint64_t v;
            // Copied, since p + i need not be aligned for a 64-bit load.
            std::memcpy(&v, p + i + 8 * l, 8);
            lane[l] = Rotl(lane[l] + v * kP2, 31) * kP1;
        }
    }
    // The length is mixed in too, so inputs that differ only in length start the tail from
    // different values.
    std::uint64_t h = Rotl(lane[0], 1) + Rotl(lane[1], 7) + Rotl(lane[2], 12) + Rotl(lane[3], 18) + n;
    for (; i < n; ++i) h = Rotl(h ^ (p[i] * kP3), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
}

// The header is taken by value, so clearing its checksum leaves the caller's copy alone. Its hash
// seeds that of the pixels, which ties the two together: a valid header put before other pixels
// does not match.
std::uint64_t Checksum(Header header, const SDL_Surface* pixels) {
    header.checksum = 0;
    std::uint64_t h = Hash(&header, sizeof header, 0);
    if (!pixels) return h;
    const size_t row = static_cast<size_t>(pixels->w) * 4;
    if (static_cast<size_t>(pixels->pitch) == row)
        return Hash(pixels->pixels, row * static_cast<size_t>(pixels->h), h);
    for (int y = 0; y < pixels->h; ++y) h = Hash(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch, row, h);
    return h;
}

// read may give less than was asked for, so it is repeated until n bytes are in. An interrupted
// call is retried; the end of the file before n bytes counts as failure.
bool ReadAll(int fd, void* to, size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// The counterpart of ReadAll: a short write is continued from where it stopped, and a write that
// takes nothing is a failure, so the loop cannot spin.
bool WriteAll(int fd, const void* from, size_t n) {
    const auto* p = static_cast<const char*>(from);
    while (n > 0) {
        const ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// "0123456789abcdef-640.raster", "0123456789abcdef.aspect" and their temporary files: the only files touched.
bool OwnFile(const std::string& name) {
    // The cast matters: isxdigit is undefined for a negative char.
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // 16 digits and a separator make 17 characters, so name[16] below exists. "start.list" and its
    // temporary file fail here at the 's', which keeps them out of eviction.
    if (name.size() < 17 || !std::all_of(name.begin(), name.begin() + 16, hex)) return false;
    if (name[16] != '-' && name[16] != '.') return false;
    return name.ends_with(".raster") || name.ends_with(".aspect") || name.ends_with(".tmp");
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder, std::uint64_t limitBytes)
    : folder_(std::move(folder)), limit_(limitBytes) {}

std::uint64_t RasterDiskCache::Key(const std::vector<unsigned char>& svg) {
    // The libraries that rasterise and convert: an upgrade may draw the same SVG otherwise.
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    // The version of the library loaded at run time, not that of the headers compiled against.
    const SDL_version* image = IMG_Linked_Version();
    // Each SDL version part is 8 bits wide and has a byte of its own, so no two sets of versions
    // give the same seed.
    const std::uint64_t seed = (std::uint64_t{kVersion} << 48) | (std::uint64_t{sdl.major} << 40) |
                               (std::uint64_t{sdl.minor} << 32) | (std::uint64_t{sdl.patch} << 24) |
                               (std::uint64_t{image->major} << 16) | (std::uint64_t{image->minor} << 8) | image->patch;
    return Hash(svg.data(), svg.size(), seed);
}

namespace {
// A cropped raster is kept under a key of its own part.
std::uint64_t WithCrop(std::uint64_t key, const CropBox& crop) {
    // An uncropped raster keeps the plain key, the same one its aspect record has.
    if (crop.Whole()) return key;
    // Four 16-bit fields side by side: x 1, y 2, w 3, h 4 gives 0x0001000200030004. The casts to
    // 16 bits stop a negative value's sign bits from spilling over the fields above it.
    const std::uint64_t box = (std::uint64_t{static_cast<std::uint16_t>(crop.x)} << 48) |
                              (std::uint64_t{static_cast<std::uint16_t>(crop.y)} << 32) |
                              (std::uint64_t{static_cast<std::uint16_t>(crop.w)} << 16) |
                              std::uint64_t{static_cast<std::uint16_t>(crop.h)};
    std::uint64_t z = box + 0x9E3779B97F4A7C15ull;  // splitmix64's finaliser
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The mixing is one-to-one, so under one SVG key two different packed boxes never end up with
    // the same key.
    return key ^ z ^ (z >> 31);
}
}  // namespace

// Width 0 stands for the aspect record. The key is padded to 16 digits, which OwnFile relies on to
// recognise the name.
std::filesystem::path RasterDiskCache::PathOf(std::uint64_t key, int width) const {
    if (width != 0) return folder_ / RasterPrefetch::NameOf(key, width);
    char name[48];
    std::snprintf(name, sizeof name, "%016llx.aspect", static_cast<unsigned long long>(key));
    return folder_ / name;
}

// The order is forced: a probe job has no width until its aspect is read, the crop needs width and
// aspect, and the raster's key needs the crop. On false, out may already hold the job's fields and
// the aspect, so it is not a result to use.
bool RasterDiskCache::Load(const SvgRasterJob& job, SvgRasterResult* out) {
    out->file = job.file;
    out->probe = job.width == 0;
    out->aspect = job.aspect;
    out->exactAspect = job.exactAspect;
    out->stretchW = job.stretchW;
    out->stretchH = job.stretchH;
    if (out->probe) {
        if (!Read(PathOf(job.key, 0), job.key, 0, out)) return false;
        out->width = SvgExactRasterWidth(out->aspect, job.coverW, job.coverH);
    } else {
        out->width = job.width;
    }
    out->crop = job.Crop(out->width, out->aspect, out->exactAspect);
    const std::uint64_t key = WithCrop(job.key, out->crop);
    return Read(PathOf(key, out->width), key, out->width, out);
}

bool RasterDiskCache::Read(const std::filesystem::path& path, std::uint64_t key, int width, SvgRasterResult* out) {
    // Until the first frame is done, the read-ahead serves what it read and this frame's reads are noted.
    const bool firstFrame = prefetch_ && width != 0;
    const std::string name = firstFrame ? path.filename().string() : std::string();
    const RasterPrefetch::Taken ahead = firstFrame ? prefetch_->Take(name, out) : RasterPrefetch::Taken::NotListed;
    bool ok = ahead == RasterPrefetch::Taken::Read;
    // Failed is not tried again here: the thread has already attempted that file, and the caller
    // rasterises instead.
    if (ahead == RasterPrefetch::Taken::NotListed) {
        std::string problem;
        ok = ReadFile(path, key, width, out, &problem);
        // Logged here and not in ReadFile, because ReadFile also runs on the read-ahead thread
        // while logging is left to the owner's.
        if (!problem.empty()) LogLine(problem);
    }
    // Only successful reads are noted, so a raster that had to be made during this start is not
    // listed for the next one.
    if (ok && firstFrame) firstFrameRead_.push_back(name);
    return ok;
}

// The callback runs on the read-ahead's thread and uses this cache, so it calls ReadFile, which
// locks mutex_ for the shared count, and not Read, which belongs to the owner's thread.
void RasterDiskCache::StartPrefetch() {
    prefetch_ = std::make_unique<RasterPrefetch>(
        folder_, [this](const std::filesystem::path& path, std::uint64_t key, int width, SvgRasterResult* out,
                        std::string* problem) { return ReadFile(path, key, width, out, problem); });
}

// Finish joins the thread before the object goes. With prefetch_ null, Read goes straight to the
// files and notes nothing more, and a second call does nothing.
void RasterDiskCache::FirstFrameDone(bool drew) {
    if (!prefetch_) return;
    prefetch_->Finish(drew, firstFrameRead_);
    prefetch_.reset();
    firstFrameRead_ = {};
}

// Called from the owner's thread and the read-ahead's. A missing file gives false with no problem
// set; a damaged one gives false with the reason in problem.
bool RasterDiskCache::ReadFile(const std::filesystem::path& path, std::uint64_t key, int width,
                               SvgRasterResult* out, std::string* problem) {
    // O_NONBLOCK keeps the open from hanging should the name belong to a pipe; fstat then rejects
    // it.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return false;  // not made yet, or evicted
    auto damaged = [&](const std::string& why) {
        *problem = "render: raster cache file \"" + path.string() + "\" is damaged (" + why +
                   "); it is deleted and the sprite is rasterised again";
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    };
    struct stat st {};
    // Type and size are asked of the open descriptor, not the path, so they belong to the file
    // being read even if another is renamed over it meanwhile.
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return damaged("not a regular file");
    Header h;
    if (static_cast<size_t>(st.st_size) < sizeof h || !ReadAll(file.get(), &h, sizeof h))
        return damaged("shorter than its header");
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion) return damaged("not a raster file");
    // The name alone is not believed: a file copied or renamed to another key or width is caught
    // here.
    if (h.key != key || h.asked != static_cast<std::uint32_t>(width)) return damaged("made for another sprite");
    const bool aspectOnly = width == 0;
    const bool sizeOk = aspectOnly ? h.width == 0 && h.height == 0 && h.pitch == 0
                                   : h.width >= 1 && h.width <= kMaxRasterSize + 1 && h.height >= 1 &&
                                         h.height <= kMaxRasterSize + 1 && h.pitch == h.width * 4;
    const bool artOk = aspectOnly || (h.artEndX > 0 && h.artEndX <= 1 && h.artEndY > 0 && h.artEndY <= 1);
    // Written as !(aspect > 0) so that NaN is refused as well as zero and negatives.
    if (!sizeOk || !artOk || !(h.aspect > 0) || !std::isfinite(h.aspect)) return damaged("a size that no raster has");
    // A 640 by 360 raster has pitch 2560 and so 64 + 921600 = 921664 bytes; an aspect record has
    // 64. The size must match before mapping, as touching mapped pages past the end of a file
    // raises a bus error.
    const std::uint64_t bytes = sizeof h + std::uint64_t{h.pitch} * h.height;
    if (static_cast<std::uint64_t>(st.st_size) != bytes)
        return damaged(std::to_string(st.st_size) + " bytes where the header says " + std::to_string(bytes));
    // Mapped, not read: the pixels come straight from the page cache, with no
    // buffer to fault in and fill first; the texture made from them is the one copy.
    SurfacePtr pixels;
    std::shared_ptr<const void> mapping;
    if (!aspectOnly) {
        // Mapped from offset 0, since an offset must be a multiple of the page size; the pixels
        // start 64 bytes in. The mapping outlives both the closing of the descriptor and the
        // deletion of the file by Evict.
        void* map = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
        if (map == MAP_FAILED) return damaged(std::string("its pixels cannot be read: ") + std::strerror(errno));
        // munmap needs the length, so the deleter carries it.
        mapping.reset(map, [bytes](const void* m) { ::munmap(const_cast<void*>(m), bytes); });
        // SDL never writes to the pixels of a surface it only copies from.
        pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(map) + sizeof h, static_cast<int>(h.width),
                                                        static_cast<int>(h.height), 32, static_cast<int>(h.pitch),
                                                        SDL_PIXELFORMAT_ARGB8888));
        if (!pixels) return false;  // out of memory: rasterised instead
    }
    // For an aspect record the surface is null and only the header is summed.
    if (Checksum(h, pixels.get()) != h.checksum) return damaged("its checksum does not match");
    ::futimens(file.get(), nullptr);  // used now: the last to be evicted
    {
        // What is read counts against the same budget that Write checks, and workers may be in
        // Write at this moment.
        std::lock_guard lock(mutex_);
        claimed_ += bytes;
    }
    // Nothing was put in out before this point, so a failed read leaves it as it was.
    out->aspect = h.aspect;
    out->exactAspect = (h.flags & kExactAspect) != 0;
    if (aspectOnly) return true;
    out->artEnd = {h.artEndX, h.artEndY};
    out->opaque = (h.flags & kOpaque) != 0;
    // The surface only points into the mapping, so whoever takes it must hold pixelsOwner for as
    // long as the pixels are used.
    out->pixelsOwner = std::move(mapping);
    out->surface = std::move(pixels);
    return true;
}

void RasterDiskCache::Store(const SvgRasterJob& job, const SvgRasterResult& result) {
    // The header records no pixel format and ReadFile takes ARGB8888 for granted, so other formats
    // are not kept.
    if (!result.surface || result.surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // Under the uncropped key, as Load looks for the aspect before it can know the crop.
    if (result.probe) Write(PathOf(job.key, 0), job.key, result, nullptr);
    const std::uint64_t key = WithCrop(job.key, result.crop);
    Write(PathOf(key, result.width), key, result, result.surface.get());
}

// Works in three steps: fill the header, claim the bytes and a temporary name under the lock, then
// write and rename without it. A null pixels makes an aspect record.
void RasterDiskCache::Write(const std::filesystem::path& path, std::uint64_t key, const SvgRasterResult& result,
                            const SDL_Surface* pixels) {
    // Zeroed first: an aspect record leaves its sizes 0, as ReadFile demands, and the unused field
    // has a fixed value for the checksum.
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.version = kVersion;
    if (pixels) {
        h.asked = static_cast<std::uint32_t>(result.width);
        h.width = static_cast<std::uint32_t>(pixels->w);
        h.height = static_cast<std::uint32_t>(pixels->h);
        h.pitch = h.width * 4;
        h.artEndX = result.artEnd.x;
        h.artEndY = result.artEnd.y;
    }
    h.flags = (pixels && result.opaque ? kOpaque : 0) | (result.exactAspect ? kExactAspect : 0);
    h.aspect = result.aspect;
    const std::uint64_t bytes = sizeof h + std::uint64_t{h.pitch} * h.height;
    std::filesystem::path temp;
    {
        std::lock_guard lock(mutex_);
        // Claimed before writing, so workers storing at once cannot pass the limit together. With
        // 64 MiB (67108864 bytes), 1280 by 720 rasters of 3686464 bytes fit 18 times; the 19th is
        // turned away.
        if (failed_ || claimed_ + bytes > limit_) return;  // this run has kept all it may
        claimed_ += bytes;
        if (!folderMade_) {
            std::error_code ec;
            std::filesystem::create_directories(folder_, ec);
            if (ec) {
                // Set here rather than through Fail, which would lock mutex_ a second time and
                // deadlock.
                failed_ = true;
                problems_.push_back("the folder \"" + folder_.string() + "\" cannot be made: " + ec.message());
                hasProblems_.store(true, std::memory_order_release);
                return;
            }
            folderMade_ = true;
        }
        // Beside the final file, so the rename stays within one file system and replaces it in one
        // step. A leftover one still counts as an own file and can be evicted.
        temp = path;
        // Unique among the runs that may share the folder, and the runs before them.
        temp += "." + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                std::to_string(tempCount_++) + ".tmp";
    }
    h.checksum = Checksum(h, pixels);
    bool ok = false;
    {
        UniqueFd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        ok = file.get() >= 0 && WriteAll(file.get(), &h, sizeof h);
        for (int y = 0; ok && pixels && y < pixels->h; ++y)
            ok = WriteAll(file.get(), static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch, h.pitch);
        // Close is checked because some file systems report a failed write only then.
        if (file.get() >= 0 && !file.Close()) ok = false;
    }
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Taken before the removal, which may change errno.
        const std::string why = std::strerror(errno);
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        Fail("\"" + path.string() + "\" cannot be written: " + why);
        return;
    }
    Evict();
}

// Locks mutex_, so it must not be called with it held. failed_ is not cleared again; reading goes
// on regardless.
void RasterDiskCache::Fail(const std::string& why) {
    std::lock_guard lock(mutex_);
    failed_ = true;
    problems_.push_back(why);
    hasProblems_.store(true, std::memory_order_release);
}

void RasterDiskCache::LogProblems() {
    // The usual case, nothing wrong, costs one atomic load and no lock.
    if (!hasProblems_.load(std::memory_order_acquire)) return;
    std::vector<std::string> problems;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that workers do not wait for the logging. The flag is cleared under the
        // same lock that guards adding, so a problem added afterwards sets it again and is not
        // lost.
        problems.swap(problems_);
        hasProblems_.store(false, std::memory_order_release);
    }
    for (const std::string& p : problems)
        LogLine("render: raster cache: " + p + "; sprite rasters are not kept on disk for the rest of this run");
}

namespace {
struct FolderFile {
    // The modification time, which ReadFile renews on each good read.
    std::filesystem::file_time_type used;
    std::uint64_t bytes;
    std::filesystem::path path;
};

// Uses the overloads that do not throw: a missing folder gives an empty list, and a file that
// another run deletes during the listing is skipped.
std::vector<FolderFile> OwnFiles(const std::filesystem::path& folder) {
    std::vector<FolderFile> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !OwnFile(it->path().filename().string())) continue;
        const auto bytes = it->file_size(fileEc);
        if (fileEc) continue;
        const auto used = it->last_write_time(fileEc);
        if (!fileEc) files.push_back({used, bytes, it->path()});
    }
    return files;
}
}  // namespace

std::uint64_t RasterDiskCache::FolderBytes() const {
    std::uint64_t total = 0;
    for (const FolderFile& f : OwnFiles(folder_)) total += f.bytes;
    return total;
}

void RasterDiskCache::Evict() {
    std::lock_guard lock(evictMutex_);  // a small folder, listed in well under a millisecond
    std::vector<FolderFile> files = OwnFiles(folder_);
    std::uint64_t total = 0;
    for (const FolderFile& f : files) total += f.bytes;
    if (total <= limit_) return;
    // Least recently used first: with a limit of 100 and files of 50, 40 and 30 from old to new,
    // the total of 120 falls to 70 after the first and the rest stay.
    std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) { return a.used < b.used; });
    for (const FolderFile& f : files) {
        if (total <= limit_) break;
        std::error_code ec;
        // Only a file really deleted here lowers the total. One still mapped by a sprite keeps its
        // pixels until it is unmapped.
        if (std::filesystem::remove(f.path, ec)) total -= f.bytes;
    }
}

std::filesystem::path DefaultRasterCacheFolder(const std::string& app) { return UserCacheFolder(app, "rasters"); }

}  // namespace snip
