#include "platform/assets/folder_assets.h"

#include "platform/audio/audio_service.h"

namespace snip {

FolderAssets::FolderAssets(std::vector<std::filesystem::path> folders, AudioService* audio)
    : folders_(std::move(folders)), audio_(audio) {}

bool FolderAssets::Find(const std::string& name, std::initializer_list<const char*> exts,
                        std::filesystem::path& out, std::string& why) const {
    // Names stay inside the asset folders.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
        name.find('\\') != std::string::npos) {
        why = "expected a name like \"sprites/dress_blue\" inside the asset folders";
        return false;
    }
    std::string tried;
    for (auto& folder : folders_)
        for (const char* ext : exts) {
            std::filesystem::path p = folder / (name + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) {
                out = p;
                return true;
            }
            tried += (tried.empty() ? "" : ", ") + p.string();
        }
    why = "no such asset (looked for " + tried + ")";
    return false;
}

bool FolderAssets::ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) {
    out.name = name;
    return Find(name, {".svg", ".png"}, out.file, why);
}

bool FolderAssets::ResolveClip(const std::string& name, ClipRef& out, std::string& why) {
    std::filesystem::path file;
    if (!Find(name, {".wav", ".ogg"}, file, why)) return false;
    out.name = name;
    out.clip = nullptr;
    if (!audio_) return true;
    out.clip = audio_->LoadClip(name, file);
    if (!out.clip) {
        why = "cannot decode " + file.string();
        return false;
    }
    return true;
}

}  // namespace snip
