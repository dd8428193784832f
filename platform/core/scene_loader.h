#pragma once
// Reads a scene file into objects that are not yet in the world.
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
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace snip {

class SceneObject;
class World;

struct SceneError {
    std::string file;
    std::string pointer;
    std::string message;
    std::string ToString() const { return file + ":" + pointer + ": " + message; }
};

struct SceneLimits {
    size_t maxFileBytes = 8 << 20;
    int maxDepth = 64;          // nesting of JSON arrays and objects
    size_t maxObjects = 50000;
    int maxRepeat = 2000;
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

private:
    World& world_;
    SceneLimits limits_;
};

// Deepest nesting of arrays and objects in JSON text, strings skipped; stops
// counting above `cap`, so absurd input is refused before it is parsed.
int JsonNestingDepth(const std::string& text, int cap);

}  // namespace snip
