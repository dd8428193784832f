// A damaged main file, with and without a good backup beside it: the game
// starts with the last good values, names the file and the fault in the log,
// and keeps the damaged file aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <tuple>

#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/saved_values.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {
namespace {

// Damages a prefs file in one known way per case and checks the fallback values, the log line and
// the file kept aside. Most cases are made by Replace from a really saved file, so one detail is
// wrong and the rest is genuine; Replace itself fails the test if its text is not found. The bytes
// come from the new generation and the backup from the old, so the values read show where they
// came from. Separate tests cover a folder or a FIFO in place of the file, and how many damaged
// files are kept.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// "[[[...]]]", `depth` arrays deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One kind of damage and the reason the log must give for it.
struct DamageCase {
    const char* name;
    // A function rather than a finished string, because the saved bytes exist only once the suite
    // is set up, after this table is built. Lambdas without captures convert to the plain pointer.
    std::string (*make)(const SavedBytes&);
    // Comes straight after the path in the log line, hence the leading colon. It is matched as a
    // prefix, so TruncatedJson can stop before the byte number.
    const char* reason;
};
// Prints the case name in gtest messages instead of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The order of checks shows in the reasons: a row that edits a value leaves the old checksum
// behind, yet a wrong type or range is named first, and the checksum only when all else is well
// formed. The int rows sit one past each end, 2147483647 and -2147483648. HugeFile pads with
// spaces, which JSON allows, up to 2 << 20 = 2097152 bytes, so only its size is wrong.
const DamageCase kCases[] = {
    {"Empty", [](const SavedBytes&) { return std::string(); }, ": the file is empty;"},
    {"TruncatedJson", [](const SavedBytes& b) { return b.newFile.substr(0, 25); },
     ": not valid JSON at byte "},
    {"GarbageBytes", [](const SavedBytes&) { return std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11); },
     ": not valid JSON at byte 1;"},
    {"TopLevelArray", [](const SavedBytes&) { return std::string("[1, 2, 3]"); },
     ": expected an object with \"version\", \"values\" and \"checksum\";"},
    {"FlatObject", [](const SavedBytes&) { return std::string(R"({"SoundMute": "True"})"); },
     ": expected an object with \"version\", \"values\" and \"checksum\";"},
    {"NoChecksum", [](const SavedBytes&) { return std::string(R"({"values": {}, "version": 1})"); },
     ": expected an object with \"version\", \"values\" and \"checksum\";"},
    {"VersionAsString",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"version\": 1", "\"version\": \"1\""); },
     ": \"version\" is a string; expected 1;"},
    {"FutureVersion",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"version\": 1", "\"version\": 9"); },
     ": \"version\" is 9; expected 1;"},
    {"ValuesAsArray",
     [](const SavedBytes&) { return std::string(R"({"checksum": "0", "values": [1], "version": 1})"); },
     ": \"values\" is an array; expected an object;"},
    {"BooleanValue",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"SoundMute\": \"True\"", "\"SoundMute\": true"); },
     ": value of \"SoundMute\" is a boolean; expected an integer or a string;"},
    {"FractionalValue",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"Counter\": 2", "\"Counter\": 2.5"); },
     ": value of \"Counter\" is a floating-point number; expected an integer or a string;"},
    {"NullValue",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"Counter\": 2", "\"Counter\": null"); },
     ": value of \"Counter\" is null; expected an integer or a string;"},
    {"IntTooBig",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"Counter\": 2", "\"Counter\": 2147483648"); },
     ": value of \"Counter\" (2147483648) does not fit an int;"},
    {"IntTooSmall",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"Counter\": 2", "\"Counter\": -2147483649"); },
     ": value of \"Counter\" (-2147483649) does not fit an int;"},
    {"ValueChangedAfterSave", [](const SavedBytes& b) { return Replace(b.newFile, "\"True\"", "\"Tru3\""); },
     ": \"checksum\" does not match the values (the file is damaged);"},
    {"KeyChangedAfterSave",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"Counter\"", "\"Countes\""); },
     ": \"checksum\" does not match the values (the file is damaged);"},
    {"DeeplyNestedVersion",
     [](const SavedBytes&) {
         // 100000 levels would exhaust the stack of a reader that recursed once per level; here
         // they must give an ordinary type error. The 200000 brackets stay below the 1048576-byte
         // limit, so the size check does not answer first.
         return R"({"checksum": "0", "values": {}, "version": )" + Nested(100000) + "}";
     },
     ": \"version\" is an array; expected 1;"},
    {"DeeplyNestedValue",
     [](const SavedBytes&) {
         // The same depth inside the values, with a good version, so that the check of the values
         // is the one reached.
         return R"({"checksum": "0", "values": {"Deep": )" + Nested(100000) + R"(}, "version": 1})";
     },
     ": value of \"Deep\" is an array; expected an integer or a string;"},
    {"HugeFile",
     [](const SavedBytes& b) { return b.newFile + std::string((2 << 20) - b.newFile.size(), ' '); },
     ": the file is 2097152 bytes; a prefs file may hold at most 1048576;"},
    // Numbers past a double: the JSON reader gives them as out of range, not as a parse error.
    {"NumberPastADouble",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"Counter\": 2", "\"Counter\": 1e400"); },
     ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400';"},
    {"VersionPastADouble",
     [](const SavedBytes& b) { return Replace(b.newFile, "\"version\": 1", "\"version\": -1e999999"); },
     ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '-1e999999';"},
};

// The bool says whether a good backup lies beside the damaged main file.
class PrefsDamageTest : public ::testing::TestWithParam<std::tuple<DamageCase, bool>> {
protected:
    // Saved once and only read afterwards; every case makes its own damaged copy.
    static void SetUpTestSuite() { saved_ = new SavedBytes(MakeSavedBytes()); }
    static void TearDownTestSuite() {
        delete saved_;
        saved_ = nullptr;
    }
    // Every case logs a warning on purpose, so stderr is quiet for its duration.
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override { SetLogToStderr(true); }

    std::filesystem::path File(const char* name) const { return folder_.path() / name; }

    // A new folder per test, which is why the first file set aside always gets the number 1.
    TempFolder folder_;
    static SavedBytes* saved_;
};
SavedBytes* PrefsDamageTest::saved_ = nullptr;

TEST_P(PrefsDamageTest, FallsBackToLastGoodValuesAndKeepsTheDamagedFile) {
    const auto& [c, withBackup] = GetParam();
    const std::string damaged = c.make(*saved_);
    WriteBytes(File(PrefsStore::kMainName), damaged);
    // The old generation, while the damaged bytes mostly derive from the new one: reading old
    // values proves that the backup was used.
    if (withBackup) WriteBytes(File(PrefsStore::kBackupName), saved_->oldFile);

    // Opened before the store, whose constructor does the reading and the logging.
    LogCapture log;
    PrefsStore store(folder_.path());

    ExpectGeneration(store, withBackup ? Generation::kOld : Generation::kNone);
    const std::string aside = File(PrefsStore::kMainName).string() + ".corrupt-1";
    // Kept byte for byte, so that the damage can still be examined.
    EXPECT_EQ(ReadBytes(aside), damaged);
    // The damaged file was moved, not copied, and starting up alone does not write a new main
    // file.
    EXPECT_FALSE(std::filesystem::exists(File(PrefsStore::kMainName)));
    // Damage, new name and fallback share one line; the ASSERT also protects the index below.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // Searching from position 0 only makes this a starts-with test: the path and the reason must
    // open the line.
    EXPECT_EQ(line.rfind("Prefs: " + File(PrefsStore::kMainName).string() + c.reason, 0), 0u) << line;
    EXPECT_NE(line.find("; kept it as " + aside + "; "), std::string::npos) << line;
    // The end of the line tells the reader which values the game goes on with.
    const std::string then = withBackup ? "using the backup copy " + File(PrefsStore::kBackupName).string()
                                        : std::string("starting with empty preferences");
    EXPECT_NE(line.find(then), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, PrefsDamageTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Every row runs twice, so the suffix is needed to keep the test
                             // names unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_WithBackup" : "_NoBackup");
                         });

TEST(PrefsDamage, MainThatIsAFolderIsSetAside) {
    SetLogToStderr(false);
    TempFolder folder;
    const SavedBytes saved = MakeSavedBytes();
    // The inner folder makes the main path a folder that is not empty, which a plain remove would
    // refuse to delete.
    std::filesystem::create_directories(folder.path() / PrefsStore::kMainName / "inner");
    WriteBytes(folder.path() / PrefsStore::kBackupName, saved.oldFile);
    LogCapture log;
    PrefsStore store(folder.path());
    ExpectGeneration(store, Generation::kOld);
    EXPECT_TRUE(log.ContainsSubstring(": it is a folder, not a file; kept it as "));
    // The folder must have moved with its contents.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "prefs.json.corrupt-1" / "inner"));
    SetLogToStderr(true);
}

// A FIFO would block the start for ever if it were opened for reading as a file.
TEST(PrefsDamage, MainThatIsAFifoIsSetAsideWithoutBlocking) {
    SetLogToStderr(false);
    TempFolder folder;
    const SavedBytes saved = MakeSavedBytes();
    // mkfifo returns 0 on success; without the FIFO the test would prove nothing.
    ASSERT_EQ(::mkfifo((folder.path() / PrefsStore::kMainName).c_str(), 0644), 0);
    WriteBytes(folder.path() / PrefsStore::kBackupName, saved.oldFile);
    LogCapture log;
    PrefsStore store(folder.path());
    ExpectGeneration(store, Generation::kOld);
    EXPECT_TRUE(log.ContainsSubstring(": it is a FIFO (named pipe), not a file; kept it as "));
    // Still a FIFO under its new name, so it was renamed rather than read and copied.
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "prefs.json.corrupt-1"));
    SetLogToStderr(true);
}

TEST(PrefsDamage, KeepsOnlyTheNewestFewDamagedFiles) {
    SetLogToStderr(false);
    TempFolder folder;
    // Two more than are kept, so the two oldest have to go.
    const int rounds = PrefsStore::kKeptDamagedFiles + 2;
    for (int i = 1; i <= rounds; ++i) {
        // The main file is written anew each round because the start before it moved the last one
        // aside.
        WriteBytes(folder.path() / PrefsStore::kMainName, "damage " + std::to_string(i));
        // Building the store is the whole round: its constructor finds the damage and sets the
        // file aside.
        PrefsStore store(folder.path());
    }
    for (int n = 1; n <= PrefsStore::kKeptDamagedFiles; ++n) {
        // Number 1 is the newest: it holds the text of the last round, number 2 that of the round
        // before, and the highest number kept holds "damage 3", since rounds 1 and 2 were dropped.
        EXPECT_EQ(ReadBytes(folder.path() / ("prefs.json.corrupt-" + std::to_string(n))),
                  "damage " + std::to_string(rounds + 1 - n));
    }
    // One number past the limit must not exist, so older files are removed and not just pushed
    // further up.
    EXPECT_FALSE(std::filesystem::exists(
        folder.path() / ("prefs.json.corrupt-" + std::to_string(PrefsStore::kKeptDamagedFiles + 1))));
    SetLogToStderr(true);
}

}  // namespace
}  // namespace snip::test
