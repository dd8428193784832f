#pragma once
// Sound files made at test time in a fresh temporary folder, removed afterwards.
#include <cstdint>
#include <filesystem>
#include <string>

namespace snip::test {

class SoundFolder {
public:
    SoundFolder();
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // A 16-bit PCM sine tone of exactly `frames` sample frames.
    std::filesystem::path Sine(const std::string& file, int rate, int channels, uint32_t frames) const;
    // The same tone as Ogg Vorbis.
    std::filesystem::path Ogg(const std::string& file, int rate, int channels, uint32_t frames) const;
    // A WAV header that declares `declaredFrames` but carries `presentFrames`.
    std::filesystem::path Truncated(const std::string& file, uint32_t declaredFrames, uint32_t presentFrames) const;
    std::filesystem::path Bytes(const std::string& file, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace snip::test
