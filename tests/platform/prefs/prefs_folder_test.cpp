// Where the game's preferences live: the system's per-user data folder, or,
// on a system that gives none, a folder under the current one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {
namespace {

// Sets or clears an environment variable for one test, and puts it back.
class ScopedEnv {
public:
    // Keeps the old value apart from its absence: old_ stays empty if the variable was unset, and
    // holds an empty string if it was set to one, so the destructor can restore either state
    // exactly.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copies the text into a std::string, because the pointer getenv returns may no longer be
        // valid after the setenv or unsetenv below.
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps over a value set since.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPrefsFolder, FollowsTheUserDataFolder) {
    TempFolder data;
    ScopedEnv xdg("XDG_DATA_HOME", data.path().c_str());
    const auto dir = DefaultPrefsFolder("SnipOrg", "SnipApp");
    // Asks the file system whether both paths lead to the same folder, so differences in spelling
    // do not matter, but the folder must exist by now.
    EXPECT_TRUE(std::filesystem::equivalent(dir, data.path() / "SnipOrg" / "SnipApp"));
}

TEST(DefaultPrefsFolder, FallsBackUnderTheCurrentFolderWithoutHome) {
    TempFolder cwd;
    // The current folder belongs to the whole process, so it is put back at once after the call,
    // before any check can fail and before the temp folder is removed.
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    LogCapture log;
    SetLogToStderr(false);
    const auto dir = DefaultPrefsFolder("SnipOrg", "SnipApp");
    SetLogToStderr(true);
    std::filesystem::current_path(oldCwd);

    // The path comes back absolute, so it still leads to the same place after the current folder
    // was restored.
    EXPECT_EQ(dir, cwd.path() / "prefs" / "SnipOrg" / "SnipApp");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Prefs: the system gives no preference folder"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("; using " + dir.string()), std::string::npos);
    {
        PrefsStore store(dir);
        store.SetInt("PolicyAgreed", 1);
    }
    EXPECT_EQ(PrefsStore(dir).GetInt("PolicyAgreed"), 1);
}

}  // namespace
}  // namespace snip::test
