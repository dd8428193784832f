// The promotion tiles: a picture the catalogue already has shows at once, a
// missing one is fetched by the tile into the entry, a failed download leaves
// the placeholder, and OpenLink opens only a plain http or https link.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "promo/cross_promotion.h"
#include "promo/load_cp.h"
#include "tests/promo/promo_world.h"
#include "tests/shell/fake_browser.h"
#include "tests/support/http/test_server.h"

namespace snip::test {
namespace {

// Catalogue has to run before Tiles or Entry0. Entry0 looks up the live cpManager on each call,
// and that object outlives the change to scene "B", so a test can alter the entry between the two
// steps and the tile then starts on the altered values.
struct TileWorld : PromoWorld {
    // A first scene with the catalogue whose entry 0 is at `text` and `image`;
    // the tiles come in a later scene "B", after the catalogue settled.
    void Catalogue(const std::string& text, const std::string& image, const std::string& more = "") {
        game.Load(Scene(CatalogueObject(Entry(text, image, more))));
        // A tile that started amid the catalogue's own requests would blur the hit counts, so the
        // test stops here instead of going on.
        if (!Settle()) throw std::runtime_error("the catalogue did not settle");
    }
    void Tiles(const std::string& objects) {
        game.WriteScene("B", Scene(objects));
        game.world->LoadScene("B");
        // The tile has started by the end of this frame; tests check Shows or Blank straight after
        // this call, without settling.
        game.Frames(1);
    }
    cpManager::Links& Entry0() const { return cpManager::instance->_links.at(0); }
    bool Shows(const std::string& tile) const {
        auto& image = game.Get<RawImage>(tile);
        return image.Enabled() && image.Texture() && game.Get<Button>(tile).interactable &&
               game.At(tile + "/Frame").ActiveSelf();
    }
    // Not the opposite of Shows: a tile with its picture on but its button still dead meets
    // neither, so a half-finished change fails whichever of the two a test expects.
    bool Blank(const std::string& tile) const {
        auto& image = game.Get<RawImage>(tile);
        return !image.Enabled() && !game.Get<Button>(tile).interactable && !game.At(tile + "/Frame").ActiveSelf();
    }
};

TEST(Tile, AnEntryWithAPictureShowsAtOnceAndSendsNoImageRequest) {
    TestServer server;
    TileWorld w;
    w.Catalogue(server.Url("/cp/0/link.txt"), server.Url("/cp/0/picture.png"));
    w.Tiles(TileObject("Tile", 0));
    EXPECT_TRUE(w.Shows("Tile"));
    EXPECT_EQ(w.game.Get<RawImage>("Tile").Texture(), w.Entry0().CpTexture->Texture());
    // Settling first gives a request of the tile's own time to reach the server. The single hit on
    // each address is the catalogue's; a fetch by the tile would make it 2.
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(server.Hits("/cp/0/picture.png"), 1);
    EXPECT_EQ(server.Hits("/cp/0/link.txt"), 1);
}

TEST(Tile, TwoTilesOnAnEntryWithoutPictureOrLinkEachFetchBoth) {
    TestServer server;
    TileWorld w;
    w.Catalogue(server.Url("/500"), server.Url("/html.png"));  // an image refused, and a link...
    w.Entry0().Link.reset();                                   // ...that is not known yet
    // These are addresses the catalogue never asked for, so the hits below count the tiles alone:
    // two tiles with one request each make 2.
    w.Entry0().ImageUrl = server.Url("/cp/1/picture.png");
    w.Entry0().TextUrl = server.Url("/cp/1/link.txt");
    LogCapture log;
    w.Tiles(TileObject("First", 0) + "," + TileObject("Second", 0));
    EXPECT_TRUE(w.Blank("First"));
    EXPECT_TRUE(w.Blank("Second"));
    ASSERT_TRUE(w.Settle());
    EXPECT_TRUE(w.Shows("First"));
    EXPECT_TRUE(w.Shows("Second"));
    EXPECT_EQ(server.Hits("/cp/1/picture.png"), 2);
    EXPECT_EQ(server.Hits("/cp/1/link.txt"), 2);  // one text request for each tile
    // The entry keeps the picture that came last; each tile keeps its own.
    const SDL_Texture* last = w.Entry0().CpTexture->Texture();
    // Either download may end last, so either tile may share the entry's texture. The next check
    // shows that the two answers made separate textures.
    EXPECT_TRUE(w.game.Get<RawImage>("First").Texture() == last || w.game.Get<RawImage>("Second").Texture() == last);
    EXPECT_NE(w.game.Get<RawImage>("First").Texture(), w.game.Get<RawImage>("Second").Texture());
    EXPECT_EQ(w.Entry0().Link, "https://apps.example/game1");
    // Whole lines are compared, so this counts the lines that hold just the fetched link, one for
    // each tile, and not a "link is ..." line.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "https://apps.example/game1"), 2);
}

TEST(Tile, AFailedDownloadLeavesThePlaceholderAndAKnownEmptyLinkIsNotFetched) {
    TestServer server;
    TileWorld w;
    w.Catalogue(server.Url("/cp/0/link.txt"), server.Url("/truncated.png"), R"(,"Link":"")");
    // The catalogue asks for the text although the scene gives a Link (the one hit below), so the
    // field is emptied again whatever that answer left in it. Empty is not the same as unset:
    // after reset() a tile fetches the text, with "" it does not.
    w.Entry0().Link = "";
    w.Tiles(TileObject("Tile", 0));
    ASSERT_TRUE(w.Settle());
    EXPECT_TRUE(w.Blank("Tile"));
    EXPECT_FALSE(w.Entry0().CpTexture);
    EXPECT_EQ(server.Hits("/truncated.png"), 2);  // the catalogue's and the tile's
    EXPECT_EQ(server.Hits("/cp/0/link.txt"), 1);  // the catalogue's only
}

TEST(Tile, ATileThatEndsWhileItsDownloadsAreInFlightDropsThem) {
    TestServer server;
    TileWorld w;
    // The two refusals let the catalogue settle without a picture. Only then is the entry pointed
    // at the slow address, so the requests counted below are the tile's: one for the text, one for
    // the picture.
    w.Catalogue(server.Url("/404"), server.Url("/404"));
    w.Entry0().Link.reset();
    w.Entry0().TextUrl = server.Url("/drip");
    w.Entry0().ImageUrl = server.Url("/drip");
    w.Tiles(TileObject("Tile", 0));
    // Few frames on purpose: the requests must still be running when the scene changes, before the
    // client's stall limit of 2 s ends them.
    w.game.Frames(3);
    EXPECT_EQ(w.http.InFlight(), 2u);
    w.game.WriteScene("A", Scene("{\"name\":\"Empty\"}"));
    w.game.world->LoadScene("A");
    w.game.Frames(2);
    EXPECT_EQ(w.game.world->SceneName(), "A");
    // Ending the tile must stop its waiting sequences and also cancel the requests themselves. The
    // entry lives on, so its Link staying unset shows that no late answer was written into it.
    EXPECT_EQ(w.game.world->Sequences().Running(), 0u);
    EXPECT_EQ(w.http.InFlight(), 0u);
    EXPECT_FALSE(w.Entry0().Link);
}

TEST(Tile, WithoutACatalogueOrWithAnIdOutsideItTheTileSaysSoAndStaysBlank) {
    TestServer server;
    TileWorld w;
    LogCapture log;
    w.game.Load(Scene(TileObject("Alone", 0)));
    w.game.Frames(1);
    EXPECT_TRUE(log.Contains("Alone: LoadCp start: no catalogue (cpManager) is live; the tile stays as it is"));
    // With no catalogue there is no entry to read, yet the call must still return and log an empty
    // link.
    w.game.Get<LoadCp>("Alone").OpenLink();
    EXPECT_TRUE(log.Contains("link is "));
    w.Catalogue(server.Url("/cp/0/link.txt"), server.Url("/cp/0/picture.png"));
    // With one entry only id 0 is valid, so 3 lies past the end and the tile must not index the
    // list with it.
    w.Tiles(TileObject("Far", 3));
    EXPECT_TRUE(log.Contains("Far: LoadCp start: CpID 3 is not an entry of the catalogue (1 entries); the tile stays as it is"));
    EXPECT_TRUE(w.Blank("Far"));
}

struct LinkCase {
    const char* link;
    const char* opened;  // null: nothing
    const char* logged;  // the line after "link is ..."
};

TEST(Tile, OpenLinkOpensOnlyAPlainWebAddress) {
    TestServer server;
    TileWorld w;
    w.Catalogue(server.Url("/404"), server.Url("/404"));
    w.Tiles(TileObject("Tile", 0));
    const LinkCase cases[] = {
        {"https://apps.example/game0", "https://apps.example/game0", nullptr},
        {"  https://apps.example/newline\r\n", "https://apps.example/newline", nullptr},
        {"http://apps.example/a?id=1&b=2", "http://apps.example/a?id=1&b=2", nullptr},
        {"file:///etc/passwd", nullptr, "Device: not opening \""},
        {"javascript:alert(1)", nullptr, "Device: not opening \""},
        {"market://details?id=x", nullptr, "Device: not opening \""},
        {"https://apps.example/a b", nullptr, "Device: not opening \""},
        {"https://apps.example/a\nhttps://evil.example/", nullptr, "Device: not opening \""},
        {"--help", nullptr, "Device: not opening \""},
        {"", nullptr, nullptr},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.link);
        // A new browser and log for each case, so Opened(1) and the line counts start from zero.
        FakeBrowser browser;
        LogCapture log;
        w.Entry0().Link = c.link;
        w.game.Get<LoadCp>("Tile").OpenLink();
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines()[0].rfind("link is ", 0), 0u);
        if (c.logged) {
            EXPECT_TRUE(log.ContainsSubstring(c.logged)) << log.Lines().back();
        }
        if (c.opened) {
            EXPECT_EQ(browser.Opened(1), std::vector<std::string>{c.opened});
        } else {
            // A refused link logs two lines, "link is ..." and the refusal; the empty one logs
            // only the first.
            EXPECT_EQ(log.Lines().size(), c.logged ? 2u : 1u);
        }
    }
    // Before any link is known: the line with nothing after it, and nothing opened.
    FakeBrowser browser;
    LogCapture log;
    w.Entry0().Link.reset();
    w.game.Get<LoadCp>("Tile").OpenLink();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"link is "});
}

TEST(CrossPromotion, BringsUpTheFirstObjectEveryTime) {
    GameWorld w;
    w.Load(Scene(R"({"name":"Promo","components":[{"class":"CrossPromotion","AdsArray":["One","Two","Three"]}]},
                    {"name":"One","active":false},{"name":"Two","active":false},{"name":"Three","active":false})"));
    w.Frames(1);
    // Twenty calls rule out a random pick: choosing evenly among three objects would hit the first
    // each time with a chance of 1 in 3^20, about 1 in 3.5 billion.
    for (int i = 0; i < 20; ++i) w.Get<CrossPromotion>("Promo").CallCrossPromoAd();
    EXPECT_TRUE(w.At("One").ActiveSelf());
    EXPECT_FALSE(w.At("Two").ActiveSelf());
    EXPECT_FALSE(w.At("Three").ActiveSelf());
    LogCapture log;
    // An emptied array must end in the log line, not in a read of element 0.
    w.Get<CrossPromotion>("Promo").AdsArray.clear();
    w.Get<CrossPromotion>("Promo").CallCrossPromoAd();
    EXPECT_TRUE(log.Contains("Promo: CrossPromotion: AdsArray has no object 0 to bring up"));
}

}  // namespace
}  // namespace snip::test
