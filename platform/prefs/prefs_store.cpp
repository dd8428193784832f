// How a save survives a crash (or a kill) at any moment:
//   1. the whole store is written to prefs.json.tmp and fsynced;
//   2. prefs.json, the last good copy, is renamed to prefs.json.bak (replacing
//      the older backup);
//   3. prefs.json.tmp is renamed to prefs.json and the folder is fsynced.
// After each step a complete, checksummed copy of the old or the new values is
// in place: after 1 prefs.json still holds the old ones; after 2 only
// prefs.json.bak does; after 3 prefs.json holds the new ones. So loading never
// reads the temp file (it removes it), takes prefs.json when it is good, and
// otherwise falls back to the backup. The backup stays after a save, so damage
// that strikes prefs.json later (a bad sector, a hand edit) falls back to the
// values saved just before. A damaged file is renamed to <name>.corrupt-1 (older
// ones move up to -3, the oldest is dropped) for a developer to look at.
//
// Whatever else sits at these paths is moved aside the same way: a folder, a
// FIFO or a device at prefs.json is a damaged file; at prefs.json.tmp or
// prefs.json.bak it would make every save fail, so it goes before the save.
// A prefs file that the game is not allowed to read (or that reading fails
// on) is not damaged: it is left exactly as it is, and the store keeps its
// values in memory for the session without writing anything, since a save
// would replace values it never saw.
#include "platform/prefs/prefs_store.h"

#include <system_error>

#include "platform/device/bounded_read.h"
#include "platform/device/log.h"
#include "platform/prefs/durable_file.h"

namespace snip {
namespace fs = std::filesystem;

namespace {
struct FileCheck {
    bool present = false;
    bool unreadable = false;  // there, but not ours to read: leave it alone
    std::string problem;
    PrefsValues values;
};

FileCheck Check(const fs::path& file) {
    FileCheck c;
    std::string bytes;
    const ReadResult read = ReadFileBounded(file, kMaxPrefsFileBytes, "a prefs file", bytes);
    c.present = read.failure != ReadFailure::Missing;
    if (!c.present) return c;
    if (!read) {
        c.problem = read.error;
        c.unreadable = read.failure == ReadFailure::NotPermitted || read.failure == ReadFailure::Io;
        return c;
    }
    ParsedPrefs parsed = ParsePrefs(bytes);
    c.problem = std::move(parsed.problem);
    c.values = std::move(parsed.values);
    return c;
}

bool Good(const FileCheck& c) { return c.present && c.problem.empty(); }

// Something at `path` that is not a regular file (a symbolic link counts as
// what it is itself, never followed).
bool WrongKind(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    return !ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_symlink(st);
}
}  // namespace

PrefsStore::PrefsStore(fs::path dir)
    : dir_(std::move(dir)), main_(dir_ / kMainName), backup_(dir_ / kBackupName), temp_(dir_ / kTempName) {
    Load();
}

void PrefsStore::Load() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        LogLine("Prefs: cannot create the folder " + dir_.string() + ": " + ec.message() +
                "; preferences are kept in memory only");
    }
    if (WrongKind(temp_)) {
        MoveAsideWrongKind(temp_);
    } else if (fs::remove(temp_, ec)) {
        LogLine("Prefs: removed " + temp_.string() + " left by an unfinished save");
    } else if (ec) {
        LogLine("Prefs: cannot remove " + temp_.string() + " left by an unfinished save: " + ec.message());
    }

    FileCheck main = Check(main_);
    if (Good(main)) {
        values_ = std::move(main.values);
        return;
    }
    if (main.unreadable) {
        memoryOnly_ = true;
        LogLine("Prefs: " + main_.string() + ": " + main.problem +
                "; left as it is; preferences are kept in memory for this session and not saved");
        return;
    }
    FileCheck backup = Check(backup_);
    const std::string then =
        Good(backup) ? "using the backup copy " + backup_.string() : "starting with empty preferences";
    if (main.present) {
        const fs::path aside = SetAside(main_);
        mainTrusted_ = !aside.empty();
        LogLine("Prefs: " + main_.string() + ": " + main.problem +
                (aside.empty() ? "; could not move it aside" : "; kept it as " + aside.string()) + "; " +
                then);
    } else if (Good(backup)) {
        LogLine("Prefs: " + main_.string() + " is missing (a save was interrupted); " + then);
    }
    if (backup.unreadable) {
        // Only the main file can still hold values newer than it; with none
        // there, the backup holds the last save and must not be replaced.
        memoryOnly_ = true;
        LogLine("Prefs: " + backup_.string() + ": " + backup.problem +
                "; left as it is; preferences are kept in memory for this session and not saved");
    } else if (backup.present && !Good(backup)) {
        const fs::path aside = SetAside(backup_);
        LogLine("Prefs: " + backup_.string() + ": " + backup.problem +
                (aside.empty() ? "; could not move it aside" : "; kept it as " + aside.string()) + "; " +
                then);
    }
    if (Good(backup)) values_ = std::move(backup.values);
}

fs::path PrefsStore::SetAside(const fs::path& damaged) {
    const auto name = [&](int n) {
        return dir_ / (damaged.filename().string() + ".corrupt-" + std::to_string(n));
    };
    std::error_code ec;
    fs::remove_all(name(kKeptDamagedFiles), ec);
    for (int n = kKeptDamagedFiles - 1; n >= 1; --n) fs::rename(name(n), name(n + 1), ec);
    fs::rename(damaged, name(1), ec);
    return ec ? fs::path() : name(1);
}

bool PrefsStore::MoveAsideWrongKind(const fs::path& path) {
    const fs::path aside = SetAside(path);
    LogLine("Prefs: " + path.string() + " is not a file" +
            (aside.empty() ? "; could not move it aside" : "; kept it as " + aside.string()));
    return !aside.empty();
}
int PrefsStore::GetInt(const std::string& key) const {
    const auto it = values_.find(key);
    const int* i = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return i ? *i : 0;
}

std::string PrefsStore::GetString(const std::string& key) const {
    const auto it = values_.find(key);
    const std::string* s = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    std::string valid = ValidUtf8(value);
    if (valid != value) {
        LogLine("Prefs: the value for \"" + ValidUtf8(key) +
                "\" is not valid UTF-8; its bad bytes are saved as U+FFFD");
    }
    Set(key, std::move(valid));
}

const fs::path& PrefsStore::Folder() const { return dir_; }

void PrefsStore::Set(const std::string& key, PrefsValue value) {
    std::string validKey = ValidUtf8(key);
    if (validKey != key) {
        LogLine("Prefs: the key \"" + validKey + "\" is not valid UTF-8; its bad bytes are saved as U+FFFD");
    }
    // The same value again (the consent each time the menu starts) is not
    // worth two fsyncs on the frame, unless the last save did not make it to disk.
    auto it = values_.find(validKey);
    if (it != values_.end() && it->second == value && !unsaved_) return;
    values_[std::move(validKey)] = std::move(value);
    Save();
}

void PrefsStore::Save() {
    const std::string keptInMemory = "; the change is kept in memory for this session";
    unsaved_ = true;
    if (memoryOnly_) {
        if (!reportedMemoryOnly_) LogLine("Prefs: not saved: the preferences file could not be read at start" + keptInMemory);
        reportedMemoryOnly_ = true;
        return;
    }
    const std::string bytes = SerializePrefs(values_);
    if (bytes.size() > kMaxPrefsFileBytes) {
        LogLine("Prefs: not saved to " + main_.string() + ": the preferences take " +
                std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(kMaxPrefsFileBytes) +
                " a prefs file may hold" + keptInMemory);
        return;
    }
    // A folder or a FIFO where a file of the save goes would fail every save.
    for (const fs::path* p : {&temp_, &backup_, &main_})
        if (WrongKind(*p) && !MoveAsideWrongKind(*p)) {
            LogLine("Prefs: cannot save " + main_.string() + keptInMemory);
            return;
        }
    std::error_code ec, cleanup;
    if (std::string err = WriteFileSynced(temp_, bytes); !err.empty()) {
        fs::remove(temp_, cleanup);
        LogLine("Prefs: cannot save " + temp_.string() + ": " + err + keptInMemory);
        return;
    }
    if (mainTrusted_ && fs::exists(main_, ec)) {
        fs::rename(main_, backup_, ec);
        if (ec) {
            fs::remove(temp_, cleanup);
            LogLine("Prefs: cannot rename " + main_.string() + " to " + backup_.string() + ": " +
                    ec.message() + keptInMemory);
            return;
        }
    }
    fs::rename(temp_, main_, ec);
    if (ec) {
        LogLine("Prefs: cannot rename " + temp_.string() + " to " + main_.string() + ": " + ec.message() +
                keptInMemory);
        return;
    }
    mainTrusted_ = true;
    unsaved_ = false;
    if (std::string err = SyncFolder(dir_); !err.empty()) {
        LogLine("Prefs: " + dir_.string() + ": " + err + "; the last save may not survive a power cut");
    }
}

}  // namespace snip
