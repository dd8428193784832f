// Snip & Stitch: a dress-making game for small children.
#include <malloc.h>

#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/render/block_release.h"
#include "platform/render/pixel_memory.h"

int main(int argc, char** argv) {
    // Sprite rasters are megabytes each and come and go with every screen. With
    // glibc's sliding threshold, a freed raster raises it and the next ones land
    // on the heap, which never shrinks: memory would only grow from screen to
    // screen. A fixed threshold keeps every big block in its own mapping, given
    // back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(snip::kOwnMappingBytes));
    snip::UsePixelMemory();
    std::string error;
    auto options = snip::ParseCommandLine(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "snipstitch: %s\n", error.c_str());
        std::fputs(snip::CommandLine::Usage(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    return snip::GameApp(std::move(*options)).Run();
}
