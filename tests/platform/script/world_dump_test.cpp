// `dump FILE` writes every loaded object of the live world as JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/platform/script/script_world.h"

namespace snip::test {
namespace {

// Every test gets a new world that has played a drag and then a dump, and reads the parsed result
// from `dump`.
class WorldDump : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string file = (world.game.dir / "world.json").string();
        // The drag comes before the dump so the file shows state changed by play rather than just
        // the loaded scene.
        ASSERT_EQ(world.Run("drag Piece to Basket\ndump " + file).status, 0);
        std::ifstream in(file);
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // the array check turns into a test failure.
        dump = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(dump.is_array());
    }
    // Scans in file order and returns the first match as a reference into `dump`. An unknown path
    // throws, which fails the test with the path in the message instead of comparing against
    // nothing. Each entry must have a "path", since a const lookup does not create it.
    const nlohmann::json& At(const std::string& path) const {
        for (const auto& o : dump)
            if (o["path"] == path) return o;
        throw std::runtime_error("no \"" + path + "\" in the dump");
    }

    ScriptWorld world;
    nlohmann::json dump;
};

// The roots that outlive scene loads (here the singletons' Manager and Bank) come first.
TEST_F(WorldDump, ListsEveryLoadedObjectInSceneOrder) {
    std::vector<std::string> paths;
    // Comparing the whole list checks both order and completeness: parents precede their children,
    // siblings keep their authored order, and inactive branches such as Shelf and Drawer are
    // included.
    for (const auto& o : dump) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Manager",
                                               "Bank",
                                               "Bank/Music",
                                               "Canvas",
                                               "Canvas/Shelf",
                                               "Canvas/Shelf/Spare",
                                               "Canvas/Shelf/Only",
                                               "Canvas/Shelf/Hidden",
                                               "Canvas/Shelf/Dot",
                                               "Canvas/Piece",
                                               "Canvas/Basket",
                                               "Canvas/Fill",
                                               "Canvas/Toggle",
                                               "Canvas/Left",
                                               "Canvas/Left/Dot",
                                               "Canvas/Right",
                                               "Canvas/Right/Dot",
                                               "Canvas/Drawer",
                                               "Canvas/Drawer/Spare",
                                               "Canvas/Only",
                                               "Nav"}));
}

TEST_F(WorldDump, GivesNameTagAndBothActiveFlags) {
    struct Case {
        const char* path;
        const char* name;
        const char* tag;
        bool active, inHierarchy;
    };
    // The three cases separate the two flags. Shelf is off itself; its Dot is on by its own flag
    // but off in the hierarchy because Shelf is inactive. Shelf has no authored tag and so reads
    // "Untagged".
    for (const Case& c : {Case{"Canvas/Basket", "Basket", "target", true, true},
                          Case{"Canvas/Shelf", "Shelf", "Untagged", false, false},
                          Case{"Canvas/Shelf/Dot", "Dot", "dot", true, false}}) {
        SCOPED_TRACE(c.path);
        const auto& o = At(c.path);
        EXPECT_EQ(o["name"], c.name);
        EXPECT_EQ(o["tag"], c.tag);
        EXPECT_EQ(o["active"], c.active);
        EXPECT_EQ(o["activeInHierarchy"], c.inHierarchy);
    }
}

// The 960x540 screen shows the canvas at half size, centred, y up.
TEST_F(WorldDump, GivesTheScreenRectangleOfObjectsThatHaveOne) {
    // The values are left, bottom, width and height. Piece's centre is at 480 - 500/2 = 230 and
    // 270, and its 200 units become 100 pixels, giving 180 and 220. This is its authored place,
    // even though the script dragged it.
    EXPECT_EQ(At("Canvas/Piece")["screenRect"], nlohmann::json::parse("[180, 220, 100, 100]"));
    // Basket's centre is at 480 + 500/2 = 730, and half of its 150 pixels is 75, so the left edge
    // is 655 and the bottom is 270 - 75 = 195.
    EXPECT_EQ(At("Canvas/Basket")["screenRect"], nlohmann::json::parse("[655, 195, 150, 150]"));
    // Nav and Music have no "rect" in the scene, so the key must be absent, not null or zero.
    EXPECT_FALSE(At("Nav").contains("screenRect"));
    EXPECT_FALSE(At("Bank/Music").contains("screenRect"));
}

TEST_F(WorldDump, GivesEachComponentWithItsEnableFlagAndFields) {
    std::vector<std::string> classes;
    // Components keep their authored order, which the fixed indices below depend on.
    for (const auto& c : At("Canvas/Piece")["components"]) classes.push_back(c["class"]);
    EXPECT_EQ(classes, (std::vector<std::string>{"Image", "CanvasGroup", "CircleCollider2D", "SandboxPiece"}));

    const auto& piece = At("Canvas/Piece")["components"][3];
    EXPECT_EQ(piece["enabled"], true);
    // The scene authors only "progress"; "caught" is 1 because of the drag in SetUp.
    EXPECT_EQ(piece["fields"], nlohmann::json::parse(R"({"progress": "Canvas/Fill", "caught": 1})"))
        << "the live state, references written as object paths";
    // Index 1 is the CanvasGroup authored as disabled; its flag is reported although the object
    // sits under an inactive parent.
    EXPECT_EQ(At("Canvas/Shelf/Hidden")["components"][1]["enabled"], false);
    const auto& bank = At("Bank")["components"][1];
    EXPECT_EQ(bank["class"], "SoundManager");
    EXPECT_EQ(bank["fields"]["audiosource"], "Bank") << "a component reference is the path of its object";
    EXPECT_EQ(bank["fields"]["sounds"][3], "sounds/click");
}

}  // namespace
}  // namespace snip::test
