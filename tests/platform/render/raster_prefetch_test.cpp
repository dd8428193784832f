// The first frame's rasters read ahead: what the list names is read on a
// thread of its own and handed over once, a list that is not the game's is
// ignored with a log line and reads nothing, problems are logged on the
// owner's thread, and what the first frame did not take is let go.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/log.h"
#include "platform/render/pixel_memory.h"
#include "platform/render/raster_prefetch.h"

namespace snip::test {
namespace {

namespace fs = std::filesystem;

// NameOf spells the key as 16 lower-case hex digits, zeros in front, then the width, so this is
// "0123456789abcdef-1280.raster" and kSmall is "00000000000000ff-64.raster".
const std::string kBig = RasterPrefetch::NameOf(0x0123456789abcdefull, 1280);
const std::string kSmall = RasterPrefetch::NameOf(0x00000000000000ffull, 64);
const std::string kOther = RasterPrefetch::NameOf(0x1111111111111111ull, 400);

// Gives each test an empty folder and a fake reader that records which files were asked for and on
// which thread. The reader holds a pointer to the fixture, so a RasterPrefetch made with it must
// not outlive the test body.
class RasterPrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/snip_prefetch_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is on file before a
    // RasterPrefetch opens it. An older list is overwritten.
    void WriteList(const std::string& text) { std::ofstream(dir_ / RasterPrefetch::kListName) << text; }
    // A missing list reads as an empty string, the same as an empty one.
    std::string List() const {
        std::ifstream in(dir_ / RasterPrefetch::kListName);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Stands in for the disk cache's read: a surface as wide as the name
    // says (1280x720 is a background's 3.7 MB), or the problem set for it.
    RasterPrefetch::ReadFile Reader() {
        return [this](const fs::path& path, std::uint64_t, int width, SvgRasterResult* out, std::string* problem) {
            {
                // The lambda runs on the reading thread while the test's thread may look at the
                // same records, so both take mutex_.
                std::lock_guard lock(mutex_);
                readOn_.insert(std::this_thread::get_id());
                read_.push_back(path.filename().string());
            }
            // problems_ is looked up outside the lock, so a test has to fill it before it
            // constructs the RasterPrefetch.
            if (const auto it = problems_.find(path.filename().string()); it != problems_.end()) {
                *problem = it->second;
                return false;
            }
            // The height follows from 16:9: 1280 gives 720 rows and 3,686,400 bytes, while 64
            // gives 36 rows and 9,216 bytes. That puts kBig and kSmall on either side of the size
            // from which texture memory is made ready.
            out->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, width * 9 / 16, 32, SDL_PIXELFORMAT_ARGB8888));
            out->opaque = true;
            out->aspect = 16.0f / 9.0f;
            return out->surface != nullptr;
        };
    }

    fs::path dir_;
    std::map<std::string, std::string> problems_;
    std::mutex mutex_;
    // A set, so its size is the number of different threads that read, however many files there
    // were.
    std::set<std::thread::id> readOn_;
    std::vector<std::string> read_;
};

TEST_F(RasterPrefetchTest, WhatTheListNamesIsReadOnAThreadOfItsOwnAndHandedOverOnce) {
    WriteList(kBig + "\n" + kSmall + "\n");
    RasterPrefetch prefetch(dir_, Reader());
    EXPECT_EQ(prefetch.Listed(), (std::vector<std::string>{kBig, kSmall}));

    SvgRasterResult big;
    // Read is expected straight after construction, when the thread may not have got to the file
    // yet, so Take has to wait for a listed raster.
    ASSERT_EQ(prefetch.Take(kBig, &big), RasterPrefetch::Taken::Read);
    ASSERT_TRUE(big.surface);
    EXPECT_EQ(big.surface->w, 1280);
    EXPECT_TRUE(big.opaque);
    EXPECT_FALSE(big.texturePixels.Empty()) << "the big raster's texture memory comes ready";
    SvgRasterResult again;
    EXPECT_EQ(prefetch.Take(kBig, &again), RasterPrefetch::Taken::NotListed) << "read by the caller, as before";
    EXPECT_EQ(prefetch.Take(kOther, &again), RasterPrefetch::Taken::NotListed);
    SvgRasterResult small;
    ASSERT_EQ(prefetch.Take(kSmall, &small), RasterPrefetch::Taken::Read);
    EXPECT_TRUE(small.texturePixels.Empty()) << "under a megabyte, its pages come as they are written";

    std::lock_guard lock(mutex_);
    // Each listed file was read once, in the list's order. kOther is absent: asking for an
    // unlisted name does not make the prefetch read it.
    EXPECT_EQ(read_, (std::vector<std::string>{kBig, kSmall}));
    EXPECT_EQ(readOn_.size(), 1u);
    EXPECT_EQ(readOn_.count(std::this_thread::get_id()), 0u);
}

TEST_F(RasterPrefetchTest, WhatTheFirstFrameDidNotTakeIsLetGoAndTheListFollowsTheFrame) {
    WriteList(kBig + "\n" + kSmall + "\n");
    {
        RasterPrefetch prefetch(dir_, Reader());
        SvgRasterResult small;
        // Files are read in list order, so once kSmall is handed over, kBig has been read and sits
        // untaken.
        ASSERT_EQ(prefetch.Take(kSmall, &small), RasterPrefetch::Taken::Read);  // the big one is read by then
        EXPECT_TRUE(ReadyPixels::ForBytes(2u << 20).Empty()) << "the untaken big raster holds the ready block";
        prefetch.Finish(/*drew=*/true, {kSmall, kOther});
        // The same request that came back empty above now succeeds, which shows that the untaken
        // raster was what held the slot. The block is a temporary and gives the slot up again at
        // the end of the statement.
        EXPECT_FALSE(ReadyPixels::ForBytes(2u << 20).Empty()) << "let go with the raster";
        EXPECT_EQ(prefetch.Listed(), (std::vector<std::string>{kSmall, kOther}));
    }
    EXPECT_EQ(List(), kSmall + "\n" + kOther + "\n");

    // The file's time stands in for "was it written": Finish with the names already listed, in the
    // same order, has to leave it alone.
    const auto written = fs::last_write_time(dir_ / RasterPrefetch::kListName);
    RasterPrefetch same(dir_, Reader());
    same.Finish(true, {kSmall, kOther});
    EXPECT_EQ(fs::last_write_time(dir_ / RasterPrefetch::kListName), written) << "the same reads: not written";

    RasterPrefetch undrawn(dir_, Reader());
    // No names are passed here or to the cold one below; drew alone decides between keeping the
    // list and deleting it.
    undrawn.Finish(/*drew=*/false, {});
    EXPECT_EQ(List(), kSmall + "\n" + kOther + "\n") << "a first frame that drew nothing says nothing";

    RasterPrefetch cold(dir_, Reader());
    cold.Finish(true, {});
    EXPECT_FALSE(fs::exists(dir_ / RasterPrefetch::kListName)) << "a first frame that read nothing from disk";
    // With the list deleted the folder must be empty, so a leftover temporary file would fail here
    // too.
    for (const auto& e : fs::directory_iterator(dir_)) ADD_FAILURE() << "left behind: " << e.path();
}

TEST_F(RasterPrefetchTest, AListThatIsNotTheGamesIsIgnoredWithALogLineAndReadsNothing) {
    // 65 well-formed names with different keys, one over the limit of 64, so the count is the only
    // thing wrong with them.
    std::string tooMany;
    for (int i = 0; i < 65; ++i) tooMany += RasterPrefetch::NameOf(static_cast<std::uint64_t>(i), 100) + "\n";
    // Each case pairs a list's text with a fragment of the line it must log. Several begin with a
    // good name, kBig, to show that one bad line drops the whole list and not just itself. The
    // others vary one part of a name: upper-case hex, a zero, signed or too large width, another
    // extension, a trailing space.
    const struct {
        std::string text;
        std::string logged;
    } lists[] = {
        {kBig + "\n../../outside/0123456789abcdef-1280.raster\n", "line 2: expected a raster file name"},
        {"/etc/passwd\n", "line 1: expected a raster file name"},
        {"0123456789ABCDEF-1280.raster\n", "found \"0123456789ABCDEF-1280.raster\""},
        {"0123456789abcdef-0.raster\n", "line 1"},
        {"0123456789abcdef-+640.raster\n", "line 1"},
        {"0123456789abcdef-99999.raster\n", "line 1"},
        {"0123456789abcdef-640.aspect\n", "line 1"},
        {kBig + " \n", "line 1"},
        {kBig + "\n\n", "line 2"},
        {tooMany, "names more than 64 rasters"},
        {std::string(20000, 'x'), "is 20000 bytes, more than a list has"},
    };
    for (const auto& list : lists) {
        // Cut to 60 characters so that the 20,000-byte case does not flood a failure message.
        SCOPED_TRACE(list.text.substr(0, 60));
        WriteList(list.text);
        // Capturing starts before the constructor, which already reads the list, so its complaint
        // is caught.
        LogCapture log;
        RasterPrefetch prefetch(dir_, Reader());
        EXPECT_TRUE(prefetch.Listed().empty());
        SvgRasterResult out;
        EXPECT_EQ(prefetch.Take(kBig, &out), RasterPrefetch::Taken::NotListed);
        // One line for each list, however much is wrong with it; the assertion also guards the
        // index below.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("render: raster cache list \"" + (dir_ / RasterPrefetch::kListName).string() + "\" "),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(list.logged), std::string::npos) << line;
        prefetch.Finish(true, {kBig});
        EXPECT_EQ(List(), kBig + "\n") << "written again after the first frame";
    }
    // read_ gathers over all the cases, so this one check covers every rejected list, including
    // those that name kBig on a good line.
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(read_.empty());
}

TEST_F(RasterPrefetchTest, AProblemFoundAheadIsLoggedOnTheOwnersThreadWhenItsRasterIsAskedFor) {
    problems_[kBig] = "render: raster cache file \"big\" is damaged (its checksum does not match)";
    problems_[kOther] = "render: raster cache file \"other\" is damaged (cut short)";
    // kSmall stands between the two failing names: taking it proves that kBig has already been
    // read and has failed, yet nothing may be logged by then.
    WriteList(kBig + "\n" + kSmall + "\n" + kOther + "\n");
    LogCapture log;
    RasterPrefetch prefetch(dir_, Reader());
    SvgRasterResult small;
    ASSERT_EQ(prefetch.Take(kSmall, &small), RasterPrefetch::Taken::Read);
    EXPECT_TRUE(log.Lines().empty()) << "not from the reading thread";
    SvgRasterResult big;
    // Failed differs from NotListed, which leaves the caller to read the file itself.
    EXPECT_EQ(prefetch.Take(kBig, &big), RasterPrefetch::Taken::Failed) << "not read again: it is gone";
    EXPECT_FALSE(big.surface);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], problems_[kBig]);
    prefetch.Finish(true, {kSmall});
    // kOther was never asked for, so its problem has to come out by the time Finish returns, after
    // kBig's.
    ASSERT_EQ(log.Lines().size(), 2u) << "the raster nobody asked for is still reported";
    EXPECT_EQ(log.Lines()[1], problems_[kOther]);
}

// A name that parses must be the very text NameOf writes for that key and width, so one raster
// never has two names.
TEST(RasterPrefetchNames, AreTheCachesOwnSpellingOnly) {
    std::uint64_t key = 0;
    int width = 0;
    ASSERT_TRUE(RasterPrefetch::ParseName("00000000000000ff-640.raster", &key, &width));
    EXPECT_EQ(key, 0xffu);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(RasterPrefetch::NameOf(key, width), "00000000000000ff-640.raster");
    // Each breaks one part of the spelling: a key without its leading zeros, a width with one,
    // text after the extension, no extension, a digit that is not hex, and nothing at all.
    for (const char* bad : {"ff-640.raster", "00000000000000ff-0640.raster", "00000000000000ff-640.raster.tmp",
                            "00000000000000ff-640", "00000000000000fg-640.raster", ""})
        EXPECT_FALSE(RasterPrefetch::ParseName(bad, &key, &width)) << bad;
}

}  // namespace
}  // namespace snip::test
