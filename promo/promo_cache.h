#pragma once
// The offline copy of the catalogue: the last good link and picture of each
// address, one file each in the cache folder, named by a hash of the address.
// A file is written whole or not at all (a temporary file, synced, renamed
// over the old one) and checked when read: its header names the address it
// holds and, for a picture, the byte count and a checksum of the bytes. A
// copy that fails a check is deleted, with a log line, and reads as absent.
#include <filesystem>
#include <optional>
#include <string>

namespace snip {

class PromoCache {
public:
    explicit PromoCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> ReadLink(const std::string& textUrl) const;
    // The bytes of the last good picture of the address; empty when none.
    std::string ReadPicture(const std::string& imageUrl) const;

    // Failures are logged; the old copy then stays as it was.
    void StoreLink(const std::string& textUrl, const std::string& link) const;
    void StorePicture(const std::string& imageUrl, const std::string& bytes) const;

    // A copy read back that turned out unusable (a picture that does not decode).
    void Discard(const std::string& imageUrl, const std::string& why) const;

private:
    std::filesystem::path File(const std::string& url, const char* kind) const;
    std::optional<std::string> Read(const std::string& url, const char* kind) const;
    void Store(const std::string& url, const char* kind, const std::string& bytes) const;

    std::filesystem::path folder_;
};

}  // namespace snip
