// Values written by one store are read back by the next one on the same
// folder, and a folder that cannot be written never stops the game.
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/device/log.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {
namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override { SetLogToStderr(true); }
    TempFolder folder_;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAcrossInstances) {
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
    EXPECT_TRUE(second.HasKey("Empty"));
    EXPECT_EQ(second.GetString("Empty"), "");
    EXPECT_EQ(second.GetString("Tricky"), tricky);
    EXPECT_EQ(second.GetString("Twice"), "second");

    second.SetInt("SoundMute", 0);  // a key may change type
    PrefsStore third(folder_.path());
    EXPECT_EQ(third.GetInt("SoundMute"), 0);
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
    EXPECT_EQ(store.GetInt("SoundMute"), 0);
    EXPECT_EQ(store.GetString("PolicyAgreed"), "");
}

TEST_F(PrefsStoreTest, CreatesAMissingFolder) {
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
    const std::string firstSave = ReadBytes(folder_.path() / PrefsStore::kMainName);
    store.SetInt("Counter", 2);
    EXPECT_EQ(ReadBytes(folder_.path() / PrefsStore::kBackupName), firstSave);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / PrefsStore::kTempName));
}

TEST_F(PrefsStoreTest, InvalidUtf8IsSavedWithReplacementCharacters) {
    LogCapture log;
    {
        PrefsStore store(folder_.path());
        store.SetString("Name",
                        "a\xff"
                        "b");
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
        EXPECT_EQ(store.GetString("Big").size(), kMaxPrefsFileBytes);
    }
    EXPECT_TRUE(log.ContainsSubstring("; the change is kept in memory for this session"));
    PrefsStore reopened(folder_.path());
    EXPECT_EQ(reopened.GetInt("PolicyAgreed"), 1);
    EXPECT_FALSE(reopened.HasKey("Big"));
}

// Each blocker makes one step of the save fail; the values stay in memory and
// the files on disk keep the last good values.
struct BlockedSave {
    const char* name;
    const char* blocked;  // made a folder with a file inside, so it can be neither replaced nor removed
    const char* logged;
};
void PrintTo(const BlockedSave& b, std::ostream* os) { *os << b.name; }

class PrefsBlockedSaveTest : public PrefsStoreTest, public ::testing::WithParamInterface<BlockedSave> {};

TEST_P(PrefsBlockedSaveTest, KeepsValuesInMemoryAndTheLastGoodFile) {
    {
        PrefsStore store(folder_.path());
        store.SetString("SoundMute", "False");
    }
    std::filesystem::create_directories(folder_.path() / GetParam().blocked / "inner");
    LogCapture log;
    {
        PrefsStore store(folder_.path());
        store.SetString("SoundMute", "True");
        EXPECT_EQ(store.GetString("SoundMute"), "True");
    }
    EXPECT_TRUE(log.ContainsSubstring(GetParam().logged)) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_TRUE(log.ContainsSubstring("; the change is kept in memory for this session"));
    EXPECT_EQ(PrefsStore(folder_.path()).GetString("SoundMute"), "False");
}

INSTANTIATE_TEST_SUITE_P(
    SaveSteps, PrefsBlockedSaveTest,
    ::testing::Values(BlockedSave{"TempFile", PrefsStore::kTempName, "Prefs: cannot save "},
                      BlockedSave{"Backup", PrefsStore::kBackupName, "Prefs: cannot rename "}),
    [](const auto& info) { return std::string(info.param.name); });

// Running as root, permissions stop nothing; a regular file where the folder
// (or a folder above it) should be stops every write.
class PrefsUnwritableFolderTest : public PrefsStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsUnwritableFolderTest, KeepsValuesInMemory) {
    WriteBytes(folder_.path() / "file", "not a folder");
    const auto dir = folder_.path() / GetParam();
    LogCapture log;
    PrefsStore store(dir);
    EXPECT_TRUE(log.ContainsSubstring("Prefs: cannot create the folder " + dir.string()));
    store.SetString("SoundMute", "True");
    store.SetInt("PolicyAgreed", 1);
    EXPECT_EQ(store.GetString("SoundMute"), "True");
    EXPECT_EQ(store.GetInt("PolicyAgreed"), 1);
    EXPECT_TRUE(log.ContainsSubstring("Prefs: cannot save " + (dir / PrefsStore::kTempName).string()));
}

INSTANTIATE_TEST_SUITE_P(Blockers, PrefsUnwritableFolderTest, ::testing::Values("file", "file/prefs"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "FolderIsAFile" : "ParentIsAFile");
                         });

}  // namespace
}  // namespace snip::test
