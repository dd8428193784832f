/*
 * Gives each test a place on disk that it shares with no other, and reads and writes whole files
 * there without changing a byte. A TempFolder owns its directory from construction to destruction,
 * so it must be declared before the stores that use its path and outlive them.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it
// when the test ends; and byte-exact file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace snip::test {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and path_
        // is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "snip-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, without an error.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held; binary mode keeps line ends as they are.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace snip::test
