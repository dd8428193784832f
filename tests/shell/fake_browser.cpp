/*
 * Puts a shell script named xdg-open in a temporary directory at the front of PATH and reads back
 * the file it appends to. PATH is changed for the whole process until the destructor restores it.
 */
#include "tests/shell/fake_browser.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/game/game_world.h"

namespace snip::test {

namespace fs = std::filesystem;

FakeBrowser::FakeBrowser() : dir_(TempDir("browser")) {
    std::ofstream(dir_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (dir_ / "opened").string() << "'\n";
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    oldPath_ = ::getenv("PATH") ? ::getenv("PATH") : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
}

FakeBrowser::~FakeBrowser() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::vector<std::string> FakeBrowser::Opened(size_t atLeast) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        // The whole file is read again on each try, so lines are not counted twice. After 300
        // tries of 10 ms the lines found so far are returned, even if too few.
        lines.clear();
        std::ifstream in(dir_ / "opened");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= atLeast) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
}

}  // namespace snip::test
