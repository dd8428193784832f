// Snip & Stitch: a dress-making game for small children.
#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = snip::ParseCommandLine(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "snipstitch: %s\n", error.c_str());
        std::fputs(snip::CommandLine::Usage(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    return snip::GameApp(std::move(*options)).Run();
}
