#pragma once
// A stand-in xdg-open first on PATH that writes down each address the game
// hands to the system browser, one per line.
#include <filesystem>
#include <string>
#include <vector>

namespace snip::test {

class FakeBrowser {
public:
    FakeBrowser();
    ~FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The addresses opened so far; waits (a few seconds at most) until at
    // least `atLeast` have arrived, as the launcher runs on its own.
    std::vector<std::string> Opened(size_t atLeast) const;

private:
    std::filesystem::path dir_;
    std::string oldPath_;
};

}  // namespace snip::test
