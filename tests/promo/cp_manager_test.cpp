// The catalogue against the test server: entries filled one at a time in each
// of two sequences side by side, failures that keep the presets, error
// statuses taken as answers, the two ad switches and the version, a second
// catalogue that stays silent, a tester's server and the offline copy.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/log.h"
#include "promo/promo_cache.h"
#include "tests/promo/promo_world.h"
#include "tests/support/http/test_server.h"

namespace snip::test {
namespace {

// Entry i asks for link.txt and picture.png under /cp/i. The comma goes before every entry but the
// first, because the result is spliced into a JSON array.
std::string ThreeEntries(const TestServer& s) {
    std::string e;
    for (int i = 0; i < 3; ++i) {
        const std::string base = s.Url("/cp/" + std::to_string(i));
        e += (i ? "," : "") + Entry(base + "/link.txt", base + "/picture.png");
    }
    return e;
}

TEST(Catalogue, ThreeEntriesArriveOneAtATimeInEachSequenceSideBySide) {
    TestServer server;
    // Slow answers make requests sent together overlap at the server; with instant ones the
    // most-at-once counts below could read 1 by luck.
    server.SetDelay("/cp/", 100);
    // "/cp/" is part of the picture and the link paths alike, so its count covers both sequences
    // together, while the other two count one sequence each.
    for (const char* part : {"/cp/", "picture.png", "link.txt"}) server.CountAtOnce(part);
    PromoWorld w;
    LogCapture log;
    w.game.Load(Scene(CatalogueObject(ThreeEntries(server))));
    ASSERT_TRUE(w.Settle());
    cpManager& c = w.game.Get<cpManager>("Catalogue");
    ASSERT_EQ(cpManager::instance, &c);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string base = "/cp/" + std::to_string(i);
        EXPECT_EQ(server.Hits(base + "/picture.png"), 1);
        EXPECT_EQ(server.Hits(base + "/link.txt"), 1);
        ASSERT_TRUE(c._links[i].CpTexture);
        EXPECT_EQ(c._links[i].CpTexture->Width(), 96);
        EXPECT_EQ(c._links[i].Link, "https://apps.example/game" + std::to_string(i));
    }
    // One picture and one link at a time, yet two requests in all: each sequence waits for its own
    // answer but not for the other sequence.
    EXPECT_EQ(server.MostAtOnce("picture.png"), 1);
    EXPECT_EQ(server.MostAtOnce("link.txt"), 1);
    EXPECT_EQ(server.MostAtOnce("/cp/"), 2);
    // The whole log is compared, so a line beyond the three link texts, or another order, fails
    // too.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"https://apps.example/game0", "https://apps.example/game1",
                                                     "https://apps.example/game2"}));
    EXPECT_EQ(server.Hits("/ads/status.txt"), 0);
    EXPECT_EQ(c.versionID, 0);
}

TEST(Catalogue, AFailedRequestKeepsThePresetAndTheSequenceGoesOn) {
    TestServer server;
    PromoWorld w;
    // Nobody listens on this port, so the request gets no answer at all, unlike the 404 below,
    // which brings a body.
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
    // The first two entries fail in different ways, and the last is good: its filled link and
    // picture show that both sequences went past the failures.
    w.game.Load(Scene(CatalogueObject(
        Entry(closed + "/link.txt", server.Url("/huge.png"), R"(,"Link":"https://preset.example/app")") + "," +
        Entry(server.Url("/404"), server.Url("/truncated.jpg")) + "," +
        Entry(server.Url("/link-newline.txt"), server.Url("/picture.jpg")))));
    ASSERT_TRUE(w.Settle());
    auto& links = w.game.Get<cpManager>("Catalogue")._links;
    EXPECT_EQ(links[0].Link, "https://preset.example/app");
    EXPECT_FALSE(links[0].CpTexture);
    EXPECT_EQ(links[1].Link, "no such page");  // an error status is an answer
    EXPECT_FALSE(links[1].CpTexture);
    EXPECT_EQ(links[2].Link, "https://apps.example/newline\n");  // whole, line break and all
    ASSERT_TRUE(links[2].CpTexture);
    EXPECT_EQ(links[2].CpTexture->Width(), 80);
}

TEST(Catalogue, AHostileServerCannotHoldTheCatalogueOrTheFrames) {
    TestServer server;
    PromoWorld w;
    LogCapture log;
    // Every entry starts with a link, so one that still reads the same afterwards shows that
    // nothing received was stored.
    const std::string preset = R"(,"Link":"https://preset.example/")";
    w.game.Load(Scene(CatalogueObject(Entry(server.Url("/drip"), server.Url("/big"), preset) + "," +
                                      Entry(server.Url("/endless"), server.Url("/to-file"), preset) + "," +
                                      Entry(server.Url("/to-file"), server.Url("/endless"), preset))));
    // Counted after the load, so the difference holds just the frames that ran while the requests
    // were pending.
    const uint64_t before = w.game.world->FrameCount();
    ASSERT_TRUE(w.Settle());
    EXPECT_GT(w.game.world->FrameCount() - before, 10u);  // the game ran on while the server dripped
    for (auto& l : w.game.Get<cpManager>("Catalogue")._links) {
        EXPECT_EQ(l.Link, "https://preset.example/");
        EXPECT_FALSE(l.CpTexture);
    }
    size_t failures = 0;
    for (auto& line : log.Lines()) failures += line.starts_with("HTTP: GET ") && line.find(" failed: ") != std::string::npos;
    // Three entries with two requests each make six, and every one must end in its own failure
    // line.
    EXPECT_EQ(failures, 6u);
}

// One device and one server answer, with what the catalogue should make of them. The number format
// gives the decimal sign first and the grouping sign second. statusText is the answer kept as it
// came; statusLog is the same text as logged, with a line break written as \x0a.
struct Switches {
    const char* version;
    NumberFormat numbers;
    const char* statusPath;
    float adsVersion, appVersion;
    const char* statusText;
    const char* statusLog;
};

TEST(Catalogue, TheAdSwitchesAndTheVersionAreReadInTheDevicesNumberFormat) {
    TestServer server;
    server.SetBody("/ads/soon.txt", "soon");
    server.SetBody("/ads/comma.txt", "1.234,5\n");
    // In the third row the comma is the decimal sign and the point groups digits, so "1.234,5"
    // reads as 1234.5 and version "3,25" as 3.25. The rows with "soon" and "no such page" hold no
    // number, so adsVersion stays 0.
    const Switches cases[] = {
        {"1.0.0", {".", ","}, "/ads/status.txt", 2.5f, 0, " 2.5 \n", " 2.5 \\x0a"},
        {"3.25", {".", ","}, "/ads/soon.txt", 0, 3.25f, "soon", "soon"},
        {"3,25", {",", "."}, "/ads/comma.txt", 1234.5f, 3.25f, "1.234,5\n", "1.234,5\\x0a"},
        {"2", {".", ","}, "/404", 0, 2, "no such page", "no such page"},
    };
    for (const Switches& s : cases) {
        SCOPED_TRACE(s.statusPath);
        PromoWorld w;
        Device device(DeviceSettings{"com.snipstitch.kids", s.version, -1, s.numbers});
        // The device is in place before the scene loads, so the catalogue meets this version and
        // number format from its start.
        w.game.world->SetService(&device);
        LogCapture log;
        w.game.Load(Scene(CatalogueObject("", R"(,"isAdBackendCall":true,"AdsStatusLink":")" + server.Url(s.statusPath) +
                                                  R"(","bannerAdLink":")" + server.Url("/ads/banner.txt") + "\"")));
        ASSERT_TRUE(w.Settle());
        cpManager& c = w.game.Get<cpManager>("Catalogue");
        // The text keeps its blanks and line break even where a number is read from it: " 2.5 \n"
        // is stored whole and still gives 2.5.
        EXPECT_EQ(c.getAdsStatus, s.statusText);
        EXPECT_FLOAT_EQ(c.AdsVersionID, s.adsVersion);
        EXPECT_EQ(c.getBannerStatus, "1");
        EXPECT_FLOAT_EQ(c.versionID, s.appVersion);
        EXPECT_TRUE(log.Contains(s.statusLog));
        EXPECT_TRUE(log.Contains("1"));
    }
}

TEST(Catalogue, SwitchesThatFailAtTheNetworkLevelReadAsEmptyText) {
    PromoWorld w;
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
    LogCapture log;
    // Both fields start with values of their own to tell the outcomes apart: the banner text "old"
    // is replaced, while the number 4 survives. A failed link request, by contrast, leaves the
    // preset text alone.
    w.game.Load(Scene(CatalogueObject("", R"(,"isAdBackendCall":true,"AdsStatusLink":")" + closed +
                                              R"(/a","bannerAdLink":")" + closed + R"(/b","AdsVersionID":4,"getBannerStatus":"old")")));
    ASSERT_TRUE(w.Settle());
    cpManager& c = w.game.Get<cpManager>("Catalogue");
    EXPECT_EQ(c.getAdsStatus, "");
    EXPECT_EQ(c.getBannerStatus, "");
    EXPECT_FLOAT_EQ(c.AdsVersionID, 4);  // empty text is no number: unchanged
    EXPECT_TRUE(log.Contains(""));
}

TEST(Catalogue, ASecondCatalogueInALaterSceneSendsNothingAndGoes) {
    TestServer server;
    PromoWorld w;
    // Scene B uses /cp/1 and the status address, which the first scene never names, so any hit on
    // them could come from the second catalogue alone.
    w.game.WriteScene("B", Scene(CatalogueObject(Entry(server.Url("/cp/1/link.txt"), server.Url("/cp/1/picture.png")),
                                                 R"(,"isAdBackendCall":true,"AdsStatusLink":")" +
                                                     server.Url("/ads/status.txt") + "\"")));
    w.game.Load(Scene(CatalogueObject(Entry(server.Url("/cp/0/link.txt"), server.Url("/cp/0/picture.png")))));
    ASSERT_TRUE(w.Settle());
    cpManager* first = cpManager::instance;
    w.game.world->LoadScene("B");
    // Frames run before the settle to let scene B come in; the first catalogue has nothing left to
    // fetch by then.
    w.game.Frames(2);
    ASSERT_TRUE(w.Settle());
    // The first catalogue outlives the change of scene and stays the instance.
    EXPECT_EQ(cpManager::instance, first);
    EXPECT_EQ(w.game.world->FindFirst<cpManager>(true), first);
    EXPECT_EQ(server.Hits("/cp/1/link.txt") + server.Hits("/cp/1/picture.png") + server.Hits("/ads/status.txt"), 0);
}

TEST(Catalogue, ATestersServerReplacesSchemeHostAndPortOfEveryAddress) {
    TestServer server;
    PromoWorld w;
    // Set before the load, since the addresses are replaced as the catalogue takes its scene data
    // into use. The path is kept: port 8443 and the bare host x both give way to the test server's
    // origin.
    w.settings.server = server.Origin();
    w.game.Load(Scene(CatalogueObject(
        Entry("https://promo.snipstitch.example/cp/2/link.txt", "https://promo.snipstitch.example:8443/cp/2/picture.png"),
        R"(,"isAdBackendCall":true,"AdsStatusLink":"https://promo.snipstitch.example/ads/status.txt","bannerAdLink":"http://x/ads/banner.txt")")));
    ASSERT_TRUE(w.Settle());
    cpManager& c = w.game.Get<cpManager>("Catalogue");
    // The entry's own field holds the replaced address, not just the request that was sent.
    EXPECT_EQ(c._links[0].TextUrl, server.Url("/cp/2/link.txt"));
    EXPECT_EQ(c._links[0].Link, "https://apps.example/game2");
    EXPECT_TRUE(c._links[0].CpTexture);
    EXPECT_FLOAT_EQ(c.AdsVersionID, 2.5f);
    EXPECT_EQ(c.getBannerStatus, "1");
}

TEST(Catalogue, TheOfflineCopyFillsTheEntriesWhenTheServerIsGone) {
    const auto cache = TempDir("promo-cache");
    // Kept outside the block because the server is destroyed at its end, while the later worlds
    // must ask for the very same addresses.
    std::string origin;
    {
        TestServer server;
        origin = server.Origin();
        PromoWorld w;
        w.settings.cacheFolder = cache;
        w.game.Load(Scene(CatalogueObject(ThreeEntries(server))));
        ASSERT_TRUE(w.Settle());
    }
    // The same addresses, nobody answering: the copies fill the entries at once.
    auto entries = [&] {
        // Builds the same text as ThreeEntries, but from the saved origin, as there is no server
        // left to ask.
        std::string e;
        for (int i = 0; i < 3; ++i) {
            const std::string base = origin + "/cp/" + std::to_string(i);
            e += (i ? "," : "") + Entry(base + "/link.txt", base + "/picture.png");
        }
        return e;
    };
    {
        PromoWorld w;
        w.settings.cacheFolder = cache;
        w.game.Load(Scene(CatalogueObject(entries())));
        // Checked before Settle, so the values must come from the copies and not from a finished
        // request.
        auto& links = w.game.Get<cpManager>("Catalogue")._links;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(links[i].CpTexture);
            EXPECT_EQ(links[i].CpTexture->Width(), 96);
            EXPECT_EQ(links[i].Link, "https://apps.example/game" + std::to_string(i));
        }
        ASSERT_TRUE(w.Settle());  // the fetch fails: the copies stay
        EXPECT_TRUE(links[2].CpTexture);
        EXPECT_EQ(links[2].Link, "https://apps.example/game2");
    }
    // A damaged copy is discarded with a log line and fills nothing.
    for (auto& f : std::filesystem::directory_iterator(cache)) {
        // Just the pictures are damaged; the link copies stay whole, which the last loop relies
        // on.
        if (f.path().extension() != ".picture") continue;
        std::string bytes;
        {
            // The inner block closes the reader before the same file is opened again and
            // truncated.
            std::ifstream in(f.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Dropping the last three bytes leaves a file that begins correctly but ends too early,
        // the case the log calls cut off.
        std::ofstream(f.path(), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 3);
    }
    PromoWorld w;
    w.settings.cacheFolder = cache;
    LogCapture log;
    w.game.Load(Scene(CatalogueObject(entries())));
    EXPECT_TRUE(log.ContainsSubstring("Promo cache: discarded "));
    EXPECT_TRUE(log.ContainsSubstring(".picture: it is cut off"));
    // One bad copy does not spoil its neighbour: the picture stays unset, while the link of the
    // same entry is still filled.
    for (auto& l : w.game.Get<cpManager>("Catalogue")._links) {
        EXPECT_FALSE(l.CpTexture);
        EXPECT_TRUE(l.Link);
    }
}

TEST(Catalogue, SceneDataErrorsNameTheKey) {
    GameWorld w;
    // "Url" is not a key of an entry, so the load must fail as a whole, and the message gives the
    // place as a path: list _links, entry 0, key Url.
    w.WriteScene("A", Scene(CatalogueObject(R"({"name":"x","Url":"http://a/"})")));
    LogCapture log;
    EXPECT_FALSE(w.world->LoadSceneNow("A"));
    EXPECT_TRUE(log.ContainsSubstring(
        R"(/_links/0/Url: unknown key "Url"; a catalogue entry has name, TextUrl, ImageUrl, Link and CpTexture)"))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
}  // namespace snip::test
