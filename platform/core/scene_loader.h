#pragma once
// Reads a scene file into objects that are not yet in the world.
//
// Limits (SceneLimits below). A scene that loads is one that the game can
// hold and draw: each limit is checked while the scene is built, and a scene
// past one is refused with a located error, so `--check-scenes` fails it
// before a player meets it. They count the whole scene as built, over its
// templates, repeats and every file that it brings in, not file by file.
//   maxFileBytes      8 MB    bytes of one file read (the biggest real scene is about 70 KB)
//   maxDepth          64      nesting of objects; JSON may nest 4x as deep plus 16
//   maxObjects        50,000  objects after templates and repeats (the game's largest scene has under 2,000)
//   maxRepeat         2,000   copies that one repeat lays
//   maxExpandedBytes  64 MB   JSON that templates and vars expand to, counted as it is copied
//                             (a big field copied into many objects, a var put in many times)
//   maxParticles      100,000 particles that all particle systems of the scene hold at once
//                             (each system keeps room for its maxParticles; every one is updated each frame)
//   maxTextBytes      4,096   bytes of one text label (wrapped text costs more than the square of its
//                             length: 128k characters took 7.5 s to draw)
//   maxSceneTextBytes 256 KB  bytes of text over all labels of the scene
//   maxRectSize       100,000 canvas units of a rect's size, either way (50x a wide screen)
//   maxScale          1,000   an object's scale, either way; numbers elsewhere stay within +-1e9
//
// A scene file is JSON:
//   { "templates": { "dot": {object} },
//     "objects": [ {object}, ... ] }
// An object:
//   { "name": "Play", "tag": "Untagged", "active": true,
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "anchor": [x, y], "stretch": true,
//               "pivot": [x, y], "pos": [x, y], "size": [w, h] },
//     "position": [x, y, z], "euler": [x, y, z], "rotation": degrees, "scale": [x, y] | s,
//     "components": [ { "class": "Image", "enabled": true, "<field>": value, ... } ],
//     "children": [ {object} | {"repeat": {...}} ],
//     "template": "dot", "vars": { "colour": "blue" } }
// A template is an object written once; "${name}" in its strings is replaced
// by the instance's vars. The instance's keys replace the template's, "rect"
// merges key by key, and a component of a class the template also has merges
// field by field. A repeat lays copies of a template along a path:
//   { "repeat": { "template": "dot", "count": 11, "path": [[x, y], ...],
//                 "name": "Dot${n}", "vars": {...} } }
// placing them evenly by length along the polyline; "${i}" is the index from
// 0, "${n}" from 1. A var's value is put in as it is, never expanded again.
//
// A stage's subtree may live in a stage file of its own (platform/core/stage_file.h):
//   { "file": "Level2Selection/Stitching.json" }
// in any list of objects is replaced by that file's objects. The path is
// relative to the scene's folder; the stage file sees the scene's templates
// and its own, and its problems are placed in it ("scenes/Level2Selection/
// Stitching.json:/objects/0/..."). A file never places itself.
//
// Keys beginning with "//" or "_" are comments, except a component's key
// that names one of its class's fields.
//
// A reference to an object is its path from a root, names joined by '/'.
// Siblings may share a name (the dots of a line do); a path then means the
// first of them, so give an object that is referred to a name of its own.
//
// Every problem is collected with its place (file and JSON pointer), what
// was found and what was expected; nothing is half-loaded.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene_draft.h"

namespace snip {

class ClassRegistry;
class SceneObject;
class World;

struct SceneLimits {
    size_t maxFileBytes = 8 << 20;
    int maxDepth = 64;
    size_t maxObjects = 50000;
    int maxRepeat = 2000;
    size_t maxExpandedBytes = 64 << 20;
    size_t maxParticles = 100000;
    size_t maxTextBytes = 4096;
    size_t maxSceneTextBytes = 256 << 10;
    float maxRectSize = 100000;
    float maxScale = 1000;
};

class SceneLoader {
public:
    explicit SceneLoader(World& world, SceneLimits limits = {});
    // On success `roots` holds the scene's root objects, inactive in the world
    // until the caller places them. On failure `roots` is empty.
    bool Load(const std::filesystem::path& file, std::vector<std::unique_ptr<SceneObject>>& roots,
              std::vector<SceneError>& errors);
    // Parses and validates text as if it came from `file` (for tests and the fuzzer).
    bool LoadText(const std::string& text, const std::string& file,
                  std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<SceneError>& errors);

    // Reads, parses and checks a scene file and lays out its templates,
    // repeats and stage files, making nothing: it touches only the files and
    // the registry, so it may run on any thread (scene_draft.h).
    static SceneDraft Draft(const std::filesystem::path& file, const ClassRegistry& registry,
                            const SceneLimits& limits = {});
    static SceneDraft DraftText(const std::string& text, const std::string& file, const ClassRegistry& registry,
                                const SceneLimits& limits = {});
    // Makes a draft's objects and sets their fields, on the world's thread.
    // `errors` gets the draft's own problems first, then those of the fields,
    // as a load of the file reports them. The draft's fields are used up.
    bool Build(SceneDraft& draft, std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<SceneError>& errors);

private:
    World& world_;
    SceneLimits limits_;
};

// A draft made into objects a slice at a time, on the world's thread: the
// objects at once, then their fields a few components per step, so that the
// next scene is built while the loading screen, or the scene a switch leaves,
// still shows, and the frame that switches only places it
// (World::PrepareScene, World::LoadScene). The objects are in no
// scene until Finish hands them over; the problems are those Build reports.
class SceneStaging {
public:
    SceneStaging(World& world, SceneDraft draft, SceneLimits limits = {});
    ~SceneStaging();  // frees the objects not handed over
    SceneStaging(const SceneStaging&) = delete;
    SceneStaging& operator=(const SceneStaging&) = delete;

    const SceneDraft& Draft() const;
    SceneDraft TakeDraft();  // what is left of the draft (its fields are used up)
    // Sets fields for about `budget`; true once every field is set.
    bool Step(std::chrono::steady_clock::duration budget);
    bool Done() const;
    // Sets what is left; then the scene's roots into `roots`, or false with
    // its problems appended to `errors` (the objects then stay here).
    bool Finish(std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<SceneError>& errors);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Deepest nesting of arrays and objects in JSON text, strings skipped; stops
// counting above `cap`, so absurd input is refused before it is parsed.
int JsonNestingDepth(const std::string& text, int cap);

}  // namespace snip
