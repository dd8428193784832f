// Values written by one store are read back by the next one on the same
// folder, and a folder that cannot be written never stops the game.
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/device/log.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {
namespace {

// Gives each test an empty folder of its own and keeps the store's messages off stderr while it
// runs. Tests that check messages read them through a LogCapture.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override { SetLogToStderr(true); }
    TempFolder folder_;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAcrossInstances) {
    // Mixes characters that a text format has to escape with multi-byte UTF-8 and a control
    // character, so a slip in either writing or reading shows up as a different string.
    const std::string tricky = "quote \" backslash \\ newline \n tab \t ünïcødé 🧵 \x01";
    {
        PrefsStore first(folder_.path());
        first.SetString("SoundMute", "True");
        first.SetInt("PolicyAgreed", 1);
        first.SetInt("Min", INT_MIN);
        first.SetInt("Max", INT_MAX);
        first.SetString("Empty", "");
        first.SetString("Tricky", tricky);
        first.SetString("Twice", "first");
        first.SetString("Twice", "second");
    }
    PrefsStore second(folder_.path());
    EXPECT_EQ(second.GetString("SoundMute"), "True");
    EXPECT_EQ(second.GetInt("PolicyAgreed"), 1);
    EXPECT_EQ(second.GetInt("Min"), INT_MIN);
    EXPECT_EQ(second.GetInt("Max"), INT_MAX);
    // GetString gives an empty string for an absent key too, so only HasKey proves that the empty
    // value was saved.
    EXPECT_TRUE(second.HasKey("Empty"));
    EXPECT_EQ(second.GetString("Empty"), "");
    EXPECT_EQ(second.GetString("Tricky"), tricky);
    EXPECT_EQ(second.GetString("Twice"), "second");

    second.SetInt("SoundMute", 0);  // a key may change type
    // Opened while second is still alive, so the change must have reached the file during SetInt
    // itself and not in a destructor.
    PrefsStore third(folder_.path());
    EXPECT_EQ(third.GetInt("SoundMute"), 0);
    // GetInt would also give 0 if the key had been lost, so its presence is checked separately.
    EXPECT_TRUE(third.HasKey("SoundMute"));
    EXPECT_EQ(third.GetString("SoundMute"), "");
}

TEST_F(PrefsStoreTest, AbsentAndOtherTypedKeysReadAsDefaults) {
    PrefsStore store(folder_.path());
    store.SetString("SoundMute", "True");
    store.SetInt("PolicyAgreed", 1);
    EXPECT_FALSE(store.HasKey("Nothing"));
    EXPECT_EQ(store.GetInt("Nothing"), 0);
    EXPECT_EQ(store.GetString("Nothing"), "");
    // Values are not converted between types: the string "True" reads as 0, and the integer 1
    // reads as an empty string rather than "1".
    EXPECT_EQ(store.GetInt("SoundMute"), 0);
    EXPECT_EQ(store.GetString("PolicyAgreed"), "");
}

TEST_F(PrefsStoreTest, CreatesAMissingFolder) {
    // Neither a nor b exists yet, so the store has to create more than one level.
    const auto dir = folder_.path() / "a" / "b";
    {
        PrefsStore store(dir);
        EXPECT_EQ(store.Folder(), dir);
        store.SetInt("PolicyAgreed", 1);
    }
    EXPECT_EQ(PrefsStore(dir).GetInt("PolicyAgreed"), 1);
}

TEST_F(PrefsStoreTest, SavedFileHoldsNoTempFileAndABackupOfThePreviousSave) {
    PrefsStore store(folder_.path());
    store.SetInt("Counter", 1);
    // These bytes hold Counter 1. The next save puts Counter 2 in the main file, and the backup
    // must then equal these bytes exactly.
    const std::string firstSave = ReadBytes(folder_.path() / PrefsStore::kMainName);
    store.SetInt("Counter", 2);
    EXPECT_EQ(ReadBytes(folder_.path() / PrefsStore::kBackupName), firstSave);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / PrefsStore::kTempName));
}

TEST_F(PrefsStoreTest, SettingTheValueAKeyHoldsWritesNothingUnlessTheLastSaveFailed) {
    PrefsStore store(folder_.path());
    store.SetInt("PolicyAgreed", 1);
    store.SetInt("PolicyAgreed", 2);
    const auto backup = folder_.path() / PrefsStore::kBackupName;
    // With the backup gone, its return would betray a save: a repeated 2 must leave it missing,
    // while the main file still reads 2.
    std::filesystem::remove(backup);
    store.SetInt("PolicyAgreed", 2);
    EXPECT_FALSE(std::filesystem::exists(backup)) << "no save: it would have made the backup again";
    EXPECT_EQ(PrefsStore(folder_.path()).GetInt("PolicyAgreed"), 2);

    // A save that failed is tried again, even for the same value.
    LogCapture log;
    // The value alone fills the whole size limit, so together with its key the file is bound to
    // exceed it and the save fails.
    const std::string big(kMaxPrefsFileBytes, 'x');
    store.SetString("Big", big);
    // The store already holds this value in memory, so skipping it as unchanged would leave the
    // file behind for good.
    store.SetString("Big", big);
    int failures = 0;
    // Each matching line adds 1. A total of 1 would mean that the second call was skipped as
    // unchanged.
    for (const std::string& line : log.Lines()) failures += line.find("kept in memory") != std::string::npos;
    EXPECT_EQ(failures, 2);
}

TEST_F(PrefsStoreTest, InvalidUtf8IsSavedWithReplacementCharacters) {
    LogCapture log;
    {
        PrefsStore store(folder_.path());
        // The literal is split because b is a hex digit: written in one piece, the escape would
        // run on and take it in.
        store.SetString("Name",
                        "a\xff"
                        "b");
        // The bad byte is already replaced in memory by U+FFFD, which is EF BF BD in UTF-8, so
        // this session and the next one read the same text.
        EXPECT_EQ(store.GetString("Name"),
                  "a\xEF\xBF\xBD"
                  "b");
    }
    EXPECT_TRUE(log.ContainsSubstring("the value for \"Name\" is not valid UTF-8"));
    EXPECT_EQ(PrefsStore(folder_.path()).GetString("Name"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(PrefsStoreTest, OversizedStoreStaysInMemoryAndTheFileKeepsTheLastGoodValues) {
    LogCapture log;
    {
        PrefsStore store(folder_.path());
        store.SetInt("PolicyAgreed", 1);
        store.SetString("Big", std::string(kMaxPrefsFileBytes, 'x'));
        // The value is kept in full for this session although it could not be saved.
        EXPECT_EQ(store.GetString("Big").size(), kMaxPrefsFileBytes);
    }
    EXPECT_TRUE(log.ContainsSubstring("; the change is kept in memory for this session"));
    PrefsStore reopened(folder_.path());
    // The failed save left the earlier file in place, so a new store finds PolicyAgreed but not
    // Big.
    EXPECT_EQ(reopened.GetInt("PolicyAgreed"), 1);
    EXPECT_FALSE(reopened.HasKey("Big"));
}

// Something that is not a file at a path the save uses would make every save
// fail (and so consent be asked at every start): it is moved aside, the save
// goes through, and the next start reads the new value.
struct SidePathBlocker {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Relative to the store's folder.
    const char* path;
    bool fifo;  // else a folder with a file inside, so it can be neither replaced nor removed
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const SidePathBlocker& b, std::ostream* os) { *os << b.name; }

class PrefsSidePathTest : public PrefsStoreTest, public ::testing::WithParamInterface<SidePathBlocker> {};

TEST_P(PrefsSidePathTest, IsMovedAsideAndTheSaveGoesOn) {
    {
        PrefsStore store(folder_.path());
        // A single save leaves a main file but nothing yet at the temp or backup path, so the
        // blocker can be put there; mkfifo would fail on an existing path.
        store.SetString("SoundMute", "False");
    }
    const std::filesystem::path blocked = folder_.path() / GetParam().path;
    // The inner folder makes the blocking folder non-empty, so a plain rename over it or a plain
    // remove fails. A fifo is different: opening one can wait for the other end, so a save that
    // simply opened it could hang.
    if (GetParam().fifo) ASSERT_EQ(::mkfifo(blocked.c_str(), 0644), 0);
    else std::filesystem::create_directories(blocked / "inner");
    LogCapture log;
    {
        PrefsStore store(folder_.path());
        store.SetString("PolicyAgreed", "1");
    }
    EXPECT_TRUE(log.ContainsSubstring("Prefs: " + blocked.string() + " is not a file; kept it as " +
                                      blocked.string() + ".corrupt-1"))
        << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_FALSE(log.ContainsSubstring("kept in memory"));
    // The type must match what was put there, which shows that the blocker itself was moved and
    // kept, not deleted.
    EXPECT_EQ(std::filesystem::status(blocked.string() + ".corrupt-1").type(),
              GetParam().fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
    // Reads both values: the one saved before the path was blocked and the one saved after.
    PrefsStore reopened(folder_.path());
    EXPECT_EQ(reopened.GetString("PolicyAgreed"), "1");
    EXPECT_EQ(reopened.GetString("SoundMute"), "False");
}

// Two side paths, each blocked once by a folder and once by a fifo, give four cases.
INSTANTIATE_TEST_SUITE_P(
    SaveSteps, PrefsSidePathTest,
    ::testing::Values(SidePathBlocker{"TempFolder", PrefsStore::kTempName, false},
                      SidePathBlocker{"TempFifo", PrefsStore::kTempName, true},
                      SidePathBlocker{"BackupFolder", PrefsStore::kBackupName, false},
                      SidePathBlocker{"BackupFifo", PrefsStore::kBackupName, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A good prefs file that this user may not read is not damaged: it is left
// as it is, the values live in memory, and nothing is written over it. Run
// in a child that drops to an unprivileged user, as root reads any file.
TEST_F(PrefsStoreTest, AFileThatMayNotBeReadIsLeftAloneAndValuesStayInMemory) {
    {
        PrefsStore store(folder_.path());
        store.SetString("PolicyAgreed", "1");
    }
    const std::filesystem::path main = folder_.path() / PrefsStore::kMainName;
    // Taken while the file can still be read, for the comparison at the end.
    const std::string before = ReadBytes(main);
    // mkdtemp makes the folder accessible to its owner alone. Opening it to everyone lets the
    // unprivileged child reach and write in it, so the file's own permissions are all that stands
    // in the way.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
    std::filesystem::permissions(main, std::filesystem::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // GoogleTest failures recorded in the child would not reach the parent, so each check has its
    // own exit code. _exit also skips destructors, so the child does not remove the folder the
    // parent still uses.
    if (child == 0) {
        // The group is changed first, because once the user is no longer root the process may not
        // change it. A run that is not root needs no change: mode 0 keeps out the owner as well.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        LogCapture log;
        PrefsStore store(folder_.path());
        if (store.HasKey("PolicyAgreed")) ::_exit(11);
        store.SetString("SoundMute", "True");
        if (store.GetString("SoundMute") != "True") ::_exit(12);
        if (!log.ContainsSubstring("Prefs: " + main.string() +
                                   ": not allowed to read it (Permission denied); left as it is; preferences are "
                                   "kept in memory for this session and not saved"))
            ::_exit(13);
        if (!log.ContainsSubstring("; the change is kept in memory for this session")) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: cannot drop privileges, 11: read values, 12: lost the change, 13-14: log";
    // Gives the owner access again, since a parent that is not root could not read the bytes
    // otherwise.
    std::filesystem::permissions(main, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadBytes(main), before);
    // Moving the file aside is for damaged files, and would lose the user's good values here.
    EXPECT_FALSE(std::filesystem::exists(main.string() + ".corrupt-1"));
}

// Running as root, permissions stop nothing; a regular file where the folder
// (or a folder above it) should be stops every write.
class PrefsUnwritableFolderTest : public PrefsStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsUnwritableFolderTest, KeepsValuesInMemory) {
    // For the parameter "file" the store's folder is this regular file itself; for "file/prefs"
    // the folder would lie beneath it. Neither can be created, even by root.
    WriteBytes(folder_.path() / "file", "not a folder");
    const auto dir = folder_.path() / GetParam();
    LogCapture log;
    PrefsStore store(dir);
    // Logged by the constructor, before any value is set.
    EXPECT_TRUE(log.ContainsSubstring("Prefs: cannot create the folder " + dir.string()));
    store.SetString("SoundMute", "True");
    store.SetInt("PolicyAgreed", 1);
    EXPECT_EQ(store.GetString("SoundMute"), "True");
    EXPECT_EQ(store.GetInt("PolicyAgreed"), 1);
    // The message names the temp file, as that is the path the save fails on.
    EXPECT_TRUE(log.ContainsSubstring("Prefs: cannot save " + (dir / PrefsStore::kTempName).string()));
}

INSTANTIATE_TEST_SUITE_P(Blockers, PrefsUnwritableFolderTest, ::testing::Values("file", "file/prefs"),
                         [](const auto& info) {
                             // The parameters cannot serve as names, because a slash is not
                             // allowed in a test name, so the name is chosen by position.
                             return std::string(info.index == 0 ? "FolderIsAFile" : "ParentIsAFile");
                         });

}  // namespace
}  // namespace snip::test
