// The files a crash can leave at each step of a save, and what the next start
// must make of them: always the old or the new values, never neither.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/saved_values.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {
namespace {

// Lays out the files a save could leave behind when cut off, starts a PrefsStore on them, and
// checks which generation of values it reads. Each case writes its files into a fresh folder from
// bytes saved once for the suite. The first store has to recover, clear the temp file and accept a
// new value; a second one on the same folder must then read everything back without a word in the
// log.
enum class Bytes { kOld, kNew, kNewCut, kEmpty, kGarbage };

struct CrashCase {
    const char* name;
    // Files not listed do not exist when the store starts.
    std::vector<std::pair<const char*, Bytes>> files;
    Generation expect;
    // Whether a file is reported and set aside. It stays false for a cut temp file, and for a
    // damaged backup beside a good main file.
    bool damageFound;
};
// gtest calls this to print a parameter by name.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kMain = PrefsStore::kMainName;
constexpr const char* kBak = PrefsStore::kBackupName;
constexpr const char* kTmp = PrefsStore::kTempName;

// A temp file is never read for values, even a complete one: FirstSaveTempWritten expects nothing,
// and MainMovedToBackup the old values although the new ones lie there in full.
const CrashCase kCases[] = {
    {"FirstSaveTempCut", {{kTmp, Bytes::kNewCut}}, Generation::kNone, false},
    {"FirstSaveTempWritten", {{kTmp, Bytes::kNew}}, Generation::kNone, false},
    {"TempCut", {{kMain, Bytes::kOld}, {kTmp, Bytes::kNewCut}}, Generation::kOld, false},
    {"TempWrittenNotRenamed", {{kMain, Bytes::kOld}, {kTmp, Bytes::kNew}}, Generation::kOld, false},
    {"MainMovedToBackup", {{kBak, Bytes::kOld}, {kTmp, Bytes::kNew}}, Generation::kOld, false},
    {"NewInPlaceBackupKept", {{kMain, Bytes::kNew}, {kBak, Bytes::kOld}}, Generation::kNew, false},
    {"NextSaveTempCut",
     {{kMain, Bytes::kNew}, {kBak, Bytes::kOld}, {kTmp, Bytes::kNewCut}},
     Generation::kNew,
     false},
    {"MainRewrittenInPlaceCut", {{kMain, Bytes::kNewCut}, {kBak, Bytes::kOld}}, Generation::kOld, true},
    {"MainRewrittenInPlaceEmpty", {{kMain, Bytes::kEmpty}, {kBak, Bytes::kOld}}, Generation::kOld, true},
    {"MainCutNoBackup", {{kMain, Bytes::kNewCut}}, Generation::kNone, true},
    {"BackupOnlyAndDamaged", {{kBak, Bytes::kGarbage}, {kTmp, Bytes::kNew}}, Generation::kNone, true},
    {"BothDamaged", {{kMain, Bytes::kGarbage}, {kBak, Bytes::kNewCut}}, Generation::kNone, true},
    {"MainGoodBackupDamaged", {{kMain, Bytes::kNew}, {kBak, Bytes::kGarbage}}, Generation::kNew, false},
};

class PrefsCrashTest : public ::testing::TestWithParam<CrashCase> {
protected:
    // Made once because every case only reads these bytes.
    static void SetUpTestSuite() { saved_ = new SavedBytes(MakeSavedBytes()); }
    static void TearDownTestSuite() {
        delete saved_;
        saved_ = nullptr;
    }
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override { SetLogToStderr(true); }

    static std::string BytesOf(Bytes b) {
        switch (b) {
            case Bytes::kOld:
                return saved_->oldFile;
            case Bytes::kNew:
                return saved_->newFile;
            case Bytes::kNewCut:
                // Half the file, so the JSON breaks off before its end.
                return saved_->newFile.substr(0, saved_->newFile.size() / 2);
            case Bytes::kEmpty:
                return {};
            case Bytes::kGarbage:
                // The length is given because the bytes include a zero, which would otherwise end
                // the string early.
                return std::string("\x7f\x45\x4c\x46\x00\x01\xff", 7);
        }
        return {};
    }

    TempFolder folder_;
    static SavedBytes* saved_;
};
SavedBytes* PrefsCrashTest::saved_ = nullptr;

TEST_P(PrefsCrashTest, NextStartReadsOldOrNewValuesAndRecovers) {
    const CrashCase& c = GetParam();
    for (const auto& [name, bytes] : c.files) WriteBytes(folder_.path() / name, BytesOf(bytes));

    // In place before the store is built, since reading and recovery happen in its constructor.
    LogCapture log;
    {
        // The inner scope destroys this store before the second one opens, so that one can learn
        // its values only from the files.
        PrefsStore store(folder_.path());
        ExpectGeneration(store, c.expect);
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / kTmp));
        EXPECT_EQ(log.ContainsSubstring("kept it as"), c.damageFound);
        for (const auto& [name, bytes] : c.files) {
            const bool damaged =
                bytes == Bytes::kNewCut || bytes == Bytes::kEmpty || bytes == Bytes::kGarbage;
            // The cast to std::string makes this compare text; two char pointers would compare
            // addresses. The damageFound test leaves out the row whose bad backup goes unreported.
            if (damaged && name != std::string(kTmp) && c.damageFound) {
                EXPECT_TRUE(log.ContainsSubstring((folder_.path() / name).string() + ": "))
                    << "no warning names " << name;
            }
        }
        // A store that has just recovered must also be able to save again.
        store.SetInt("Counter", 7);
    }

    log.Clear();
    PrefsStore again(folder_.path());
    EXPECT_EQ(again.GetInt("Counter"), 7);
    // Counter was overwritten with 7, so SoundMute is what still tells the generations apart:
    // "False" old, "True" new, empty for none.
    EXPECT_EQ(again.GetString("SoundMute"), c.expect == Generation::kOld   ? "False"
                                            : c.expect == Generation::kNew ? "True"
                                                                           : "");
    // Recovery is finished after one start, so the damage is not reported twice. gtest evaluates
    // the streamed front() only on failure, when there is a line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

INSTANTIATE_TEST_SUITE_P(CrashPoints, PrefsCrashTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
