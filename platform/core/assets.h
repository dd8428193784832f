#pragma once
// Asset references as scene data holds them. The engine resolves the names
// when a scene loads, so a missing asset is a load error, not a crash later.
#include <filesystem>
#include <string>

namespace snip {

struct AudioClip;  // owned by the audio service

struct SpriteRef {
    std::string name;            // e.g. "sprites/dress_blue"
    std::filesystem::path file;  // resolved file (SVG or PNG)
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const SpriteRef& a, const SpriteRef& b) { return a.name == b.name; }
};

struct ClipRef {
    std::string name;  // e.g. "sounds/click"
    const AudioClip* clip = nullptr;
    explicit operator bool() const { return clip != nullptr; }
};

// Resolves asset names; the game supplies one that knows its asset folders
// and loads clips through the audio service.
class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    // Returns false (and sets `why`) when the name names no usable asset.
    virtual bool ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) = 0;
    virtual bool ResolveClip(const std::string& name, ClipRef& out, std::string& why) = 0;
};

}  // namespace snip
