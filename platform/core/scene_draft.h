#pragma once
// A scene file read, parsed and checked, with its templates, repeats and
// stage files laid out, but no object made yet. Drafting touches nothing but
// the files and the class registry, so it may run on any thread; making the
// objects from a draft (SceneLoader::Build) runs on the world's thread. A
// draft holds every problem the drafting found, in the order a load reports
// them, so a scene drafted ahead loads and fails exactly as one loaded cold.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace snip {

struct ClassInfo;

struct SceneError {
    std::string file;
    std::string pointer;
    std::string message;
    std::string ToString() const { return file + ":" + pointer + ": " + message; }
};

struct ComponentDraft {
    const ClassInfo* cls = nullptr;
    std::optional<bool> enabled;  // as written; unset leaves the class's own default
    nlohmann::json fields;  // the component's object as the scene wrote it, templates applied
    std::string file;       // where its fields are, for their problems
    std::string pointer;
};

struct ObjectDraft {
    std::string name;
    std::optional<std::string> tag;
    bool active = true;
    std::optional<RectTransform> rect;
    Vec3 position;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDraft> components;
    std::vector<ObjectDraft> children;
};

// What a file was when it was read (or that it was missing), to tell whether
// a draft still stands for the files on disk.
struct FileStamp {
    std::filesystem::path file;
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    static FileStamp Of(const std::filesystem::path& file);
    bool operator==(const FileStamp&) const = default;
};

struct SceneDraft {
    std::string file;
    std::vector<ObjectDraft> roots;
    std::vector<SceneError> errors;
    std::vector<FileStamp> files;  // the scene file and every stage file it names, as read
    // True while every file read is as it was: same size and modification time.
    bool Current() const;
};

}  // namespace snip
