// Fuzz entry for the scene loader: any bytes must give either a scene or a
// list of located errors, never a crash, a hang or a leak.
//   make fuzz (clang, every library instrumented; see tools/run-fuzzers.sh)
// Without libFuzzer, scene_loader_fuzz_replay runs the same entry over the
// seed corpus and a fixed number of mutations of it (a CTest).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "shell/game_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static snip::ProjectSettings settings = [] {
        snip::ProjectSettings s;
        s.buildScenes = {"F"};
        return s;
    }();
    // Every class the game's scenes name, so that their fields' own parsers
    // (tweens, clips, bindings, sprites) are fuzzed too.
    static const snip::ClassRegistry registry = [] {
        snip::ClassRegistry r;
        snip::RegisterGameClasses(r);
        return r;
    }();
    snip::SetLogToStderr(false);
    snip::World world(settings, registry);
    std::vector<std::unique_ptr<snip::SceneObject>> roots;
    std::vector<snip::SceneError> errors;
    snip::SceneLimits limits;
    limits.maxObjects = 2000;
    snip::SceneLoader(world, limits).LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                              roots, errors);
    return 0;
}
