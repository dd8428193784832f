#pragma once
// The game's saved preferences: int and string values by key, written to disk
// durably on every change and read back on the next start.
#include <filesystem>
#include <string>

#include "platform/prefs/prefs_format.h"

namespace snip {

class PrefsStore {
public:
    // Opens (creating if needed) the store in folder `dir`; loads the last good values.
    explicit PrefsStore(std::filesystem::path dir);
    int GetInt(const std::string& key) const;             // absent or a string value: 0
    std::string GetString(const std::string& key) const;  // absent or an int value: ""
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);  // writes durably before returning
    void SetString(const std::string& key, const std::string& value);
    const std::filesystem::path& Folder() const;

    // The file names inside the folder, for tools and tests that inspect it.
    static constexpr const char* kMainName = "prefs.json";
    static constexpr const char* kBackupName = "prefs.json.bak";
    static constexpr const char* kTempName = "prefs.json.tmp";
    static constexpr int kKeptDamagedFiles = 3;

private:
    void Load();
    std::filesystem::path SetAside(const std::filesystem::path& damaged);
    bool MoveAsideWrongKind(const std::filesystem::path& path);
    void Set(const std::string& key, PrefsValue value);
    void Save();

    std::filesystem::path dir_;
    std::filesystem::path main_;
    std::filesystem::path backup_;
    std::filesystem::path temp_;
    PrefsValues values_;
    // False while the main file on disk is one this store found damaged and
    // could not move aside: it must then never replace the backup.
    bool mainTrusted_ = true;
    // True when a prefs file is there but cannot be read: nothing is written
    // over it, the values live in memory for the session.
    bool memoryOnly_ = false;
    bool unsaved_ = false;  // the values in memory are not all on disk: the last save failed
    bool reportedMemoryOnly_ = false;
};

// The user's preference folder: SDL_GetPrefPath(org, app); falls back to a folder under the
// current directory (with a log line saying so) when SDL gives none (no HOME).
std::filesystem::path DefaultPrefsFolder(const std::string& org, const std::string& app);

}  // namespace snip
