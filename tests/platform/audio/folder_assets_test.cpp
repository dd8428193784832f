// Asset names resolved through the folder listings: what is found, what is
// not, and files that appear after a folder was listed.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/assets/folder_assets.h"

namespace snip {
namespace {

struct Folders {
    Folders() {
        root = std::filesystem::temp_directory_path() / ("snip-assets-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "first/sprites");
        std::filesystem::create_directories(root / "second/sprites/dress.svg");  // a folder, not a picture
        Touch("first/sprites/menu.svg");
        Touch("second/sprites/star.png");
    }
    ~Folders() { std::filesystem::remove_all(root); }
    void Touch(const std::string& relative) const { std::ofstream(root / relative) << "<svg/>"; }
    std::filesystem::path root;
};

TEST(FolderAssets, SpritesResolveInFolderOrderAndLaterFilesAreFound) {
    Folders f;
    FolderAssets assets({f.root / "first", f.root / "second"}, nullptr);
    SpriteRef ref;
    std::string why;
    ASSERT_TRUE(assets.ResolveSprite("sprites/menu", ref, why));
    EXPECT_EQ(ref.file, f.root / "first/sprites/menu.svg");
    ASSERT_TRUE(assets.ResolveSprite("sprites/star", ref, why));
    EXPECT_EQ(ref.file, f.root / "second/sprites/star.png");
    EXPECT_FALSE(assets.ResolveSprite("sprites/dress", ref, why));
    EXPECT_EQ(why, "no such asset (looked for " + (f.root / "first/sprites/dress.svg").string() + ", " +
                       (f.root / "first/sprites/dress.png").string() + ", " +
                       (f.root / "second/sprites/dress.svg").string() + ", " +
                       (f.root / "second/sprites/dress.png").string() + ")");
    EXPECT_FALSE(assets.ResolveSprite("../first/sprites/menu", ref, why));

    // Both folders are listed by now; a picture written since is found, and comes first.
    f.Touch("first/sprites/star.svg");
    ASSERT_TRUE(assets.ResolveSprite("sprites/star", ref, why));
    EXPECT_EQ(ref.file, f.root / "first/sprites/star.svg");
}

}  // namespace
}  // namespace snip
