/*
 * Keeps links and pictures on disk, one file per address and kind, so they can be had again
 * without the network. Both kinds share one path: Store writes a header line and the bytes, and
 * Read returns the bytes only when the header matches the address asked for and the content found.
 * A file that fails is deleted and counts as a miss, so the caller gets an intact copy or nothing.
 * The folder is the only state; each call goes to the disk.
 */
#include "promo/promo_cache.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/prefs/durable_file.h"

namespace snip {
namespace {

// Larger than any picture the download accepts, with room for the header.
constexpr std::size_t kMaxCacheFile = 9 * 1024 * 1024;

// The product wraps modulo 2^64, as unsigned arithmetic does. The result is part of file names and
// headers, so a change here orphans the copies already on disk.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen zero-padded digits and the terminator: 255 gives "00000000000000ff", so names and
    // checksums have one fixed width.
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

}  // namespace

std::filesystem::path PromoCache::File(const std::string& url, const char* kind) const {
    return folder_ / (Hex(Fnv1a(url)) + "." + kind);
}

// A file: one line of JSON header {"address", "bytes", "checksum"}, then the bytes.
std::optional<std::string> PromoCache::Read(const std::string& url, const char* kind) const {
    const auto file = File(url, kind);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string content;
    std::string why = ReadSmallFile(file, kMaxCacheFile, content);
    if (why.empty()) {
        // Only the first line break separates: dump() escapes those inside strings, while the
        // picture bytes may hold more of them.
        const size_t eol = content.find('\n');
        try {
            if (eol == std::string::npos) throw std::runtime_error("no header line");
            const auto header = nlohmann::json::parse(content.substr(0, eol));
            std::string body = content.substr(eol + 1);
            // Two addresses with the same hash share a file name; the stored address tells them
            // apart.
            if (header.at("address").get<std::string>() != url) why = "it holds another address";
            else if (header.at("bytes").get<std::size_t>() != body.size()) why = "it is cut off";
            else if (header.at("checksum").get<std::string>() != Hex(Fnv1a(body))) why = "its checksum is wrong";
            else return body;
        } catch (const std::exception& e) {
            why = std::string("its header is unreadable (") + e.what() + ")";
        }
    }
    // Reached only by a file that could not be read or was rejected; a good one has returned its
    // body above.
    LogLine("Promo cache: discarded " + file.string() + ": " + why);
    std::filesystem::remove(file, ec);
    return std::nullopt;
}

void PromoCache::Store(const std::string& url, const char* kind, const std::string& bytes) const {
    const auto file = File(url, kind);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const nlohmann::json header = {{"address", url}, {"bytes", bytes.size()}, {"checksum", Hex(Fnv1a(bytes))}};
    const std::string content = header.dump() + "\n" + bytes;
    // The same answer as last time (the usual case) costs a read, not a synced write.
    std::string old;
    if (ReadSmallFile(file, kMaxCacheFile, old).empty() && old == content) return;
    auto temp = file;
    temp += ".new";
    // The new content is complete on disk before the rename gives it the real name, so an
    // interruption leaves a stray ".new" file rather than half a copy.
    std::string why = WriteFileSynced(temp, content);
    if (why.empty()) {
        std::filesystem::rename(temp, file, ec);
        if (ec) why = ec.message();
        else why = SyncFolder(folder_);
    }
    if (!why.empty()) {
        LogLine("Promo cache: cannot keep " + file.string() + ": " + why);
        std::filesystem::remove(temp, ec);
    }
}

std::optional<std::string> PromoCache::ReadLink(const std::string& textUrl) const { return Read(textUrl, "link"); }

std::string PromoCache::ReadPicture(const std::string& imageUrl) const {
    // No copy and a stored copy of zero bytes look the same to the caller.
    return Read(imageUrl, "picture").value_or(std::string());
}

void PromoCache::StoreLink(const std::string& textUrl, const std::string& link) const { Store(textUrl, "link", link); }

void PromoCache::StorePicture(const std::string& imageUrl, const std::string& bytes) const {
    Store(imageUrl, "picture", bytes);
}

void PromoCache::Discard(const std::string& imageUrl, const std::string& why) const {
    const auto file = File(imageUrl, "picture");
    LogLine("Promo cache: discarded " + file.string() + ": " + why);
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace snip
