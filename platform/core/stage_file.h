#pragma once
// A stage file holds one stage's subtree in a file of its own, so that a
// scene that grows a stage at a time stays readable. It is written like a
// scene file ({ "templates": {...}, "objects": [...] }); an entry
//   { "file": "Level2Selection/Stitching.json" }
// in a scene's "objects" or an object's "children" is replaced by the stage
// file's objects, in their order. The path is relative to the folder of the
// scene being loaded (the scenes folder), whichever file names it.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace snip {

struct SceneLimits;

// Places `written` under `sceneFolder`. Only a plain relative path to a
// ".json" file is taken: no absolute path, no "." or ".." part, no empty part
// and no backslash, so a scene can never reach outside its folder.
bool ResolveStageFile(const std::filesystem::path& sceneFolder, const std::string& written,
                      std::filesystem::path& out, std::string& error);

// Reads and parses a stage file under the limits of a scene file; on failure
// `error` says what is wrong with the file as a whole.
bool ReadStageFile(const std::filesystem::path& file, const SceneLimits& limits, nlohmann::json& doc,
                   std::string& error);

}  // namespace snip
