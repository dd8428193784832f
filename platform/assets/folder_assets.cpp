/*
 * Turns asset names into files on disk, and sound names into clips held by the audio service. Both
 * resolvers go through Find, which asks its memo first, then walks folders and extensions in
 * order, checking a cached folder listing before the disk. Sprites stop at the path, while sounds
 * go on to be loaded. The memo and the listings are filled from const methods without a lock, so
 * calls have to stay on one thread.
 */
#include "platform/assets/folder_assets.h"

#include "platform/audio/audio_service.h"
#include "platform/device/log.h"

namespace snip {

FolderAssets::FolderAssets(std::vector<std::filesystem::path> folders, AudioService* audio, bool strictClips)
    : folders_(std::move(folders)), audio_(audio), strictClips_(strictClips) {}

bool FolderAssets::Find(const std::string& name, std::initializer_list<const char*> exts,
                        std::filesystem::path& out, std::string& why) const {
    // Names stay inside the asset folders.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
        name.find('\\') != std::string::npos) {
        why = "expected a name like \"sprites/dress_blue\" inside the asset folders";
        return false;
    }
    // The first extension stands for the whole list, so "a" asked for as a sprite (.svg) and as a
    // sound (.wav) gets two entries. Two lists that began with the same extension would share
    // entries.
    std::string key = name;
    key += '\0';
    key += *exts.begin();
    if (auto it = found_.find(key); it != found_.end()) {
        out = it->second;
        return true;
    }
    std::string tried;
    for (auto& folder : folders_)
        for (const char* ext : exts) {
            std::filesystem::path p = folder / (name + ext);
            std::error_code ec;
            if (Listed(p) || std::filesystem::is_regular_file(p, ec)) {
                // Only a file found in the first place looked at is kept: one
                // added since in a place looked at before it would win.
                if (tried.empty()) found_.emplace(std::move(key), p);
                out = std::move(p);
                return true;
            }
            tried += (tried.empty() ? "" : ", ") + p.string();
        }
    why = "no such asset (looked for " + tried + ")";
    return false;
}

bool FolderAssets::Listed(const std::filesystem::path& file) const {
    // The entry is made even when the folder cannot be read, so a missing folder is tried once and
    // its names then rest on the disk check in Find.
    auto [it, fresh] = listings_.try_emplace(file.parent_path().string());
    if (fresh) {
        std::error_code ec;
        for (std::filesystem::directory_iterator d(file.parent_path(), ec), end; !ec && d != end; d.increment(ec)) {
            std::error_code kind;
            if (d->is_regular_file(kind)) it->second.insert(d->path().filename().string());
        }
    }
    return it->second.count(file.filename().string()) != 0;
}

bool FolderAssets::ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) {
    out.name = name;
    return Find(name, {".svg", ".png"}, out.file, why);
}

bool FolderAssets::ResolveClip(const std::string& name, ClipRef& out, std::string& why) {
    std::filesystem::path file;
    out.name = name;
    out.clip = nullptr;
    const bool found = Find(name, {".wav", ".ogg"}, file, why);
    // Without an audio service the file's existence is enough, and the clip stays null.
    if (found && !audio_) return true;
    if (found) {
        out.clip = audio_->LoadClip(name, file);  // logs why it cannot
        if (out.clip) return true;
        why = "cannot decode " + file.string();
    }
    // With no service, only a name without a file gets this far, and `why` holds the reason from
    // Find.
    if (strictClips_ || !audio_) return false;
    if (!found) LogLine("audio: clip \"" + name + "\": " + why + "; it plays silently");
    else LogLine("audio: clip \"" + name + "\" plays silently");
    out.clip = audio_->SilentClip(name);
    return true;
}

}  // namespace snip
