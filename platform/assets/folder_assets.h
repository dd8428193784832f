#pragma once
// Asset names as scene data writes them ("sprites/dress_blue", "sounds/click")
// resolved to files: sprites under the project's assets folder (SVG, else PNG),
// sounds among the clips synthesised at build time (WAV). Clips load through
// the audio service so every clip a scene names is decoded when it loads.
// In play, a sound that is missing or cannot be decoded logs a line and
// stays silent, so one broken sound never keeps a scene from loading; the
// scene checker (strict) reports it as a problem of the scene instead.
//
// Each folder a name points into is listed once, the first time a name in it
// is looked up: a scene naming a thousand sprites costs a look-up in that
// listing each, not a file-system call each. A name missing from the listing
// is looked for on disk all the same, so a file added since is found; a file
// removed since resolves, and fails when it is read, as one removed after
// the scene loaded. A name found in the first place it is looked for is
// remembered with its file: the stitch dots of a stage name one sprite
// hundreds of times, and the frame that makes the scene resolves them all.
// Used from the world's thread only.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/assets.h"

namespace snip {

class AudioService;

class FolderAssets : public AssetCatalog {
public:
    // `folders` are searched in order for "<name>.svg", "<name>.png", "<name>.wav".
    FolderAssets(std::vector<std::filesystem::path> folders, AudioService* audio, bool strictClips = false);
    bool ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) override;
    bool ResolveClip(const std::string& name, ClipRef& out, std::string& why) override;

private:
    bool Find(const std::string& name, std::initializer_list<const char*> exts, std::filesystem::path& out,
              std::string& why) const;
    bool Listed(const std::filesystem::path& file) const;  // a regular file in its folder's listing
    std::vector<std::filesystem::path> folders_;
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> listings_;
    mutable std::unordered_map<std::string, std::filesystem::path> found_;  // by name and first extension
    AudioService* audio_;
    bool strictClips_;
};

}  // namespace snip
