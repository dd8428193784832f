// The game's ironing and working stages as a child plays them, with the
// real pointer on the game's scene: every dress is ironed in 21 rubs across
// the board (five soleplate colliders, 101 contacts), the bar reads a
// sliver at the first rub and full at the finish, the finish fades to the
// working stage of that dress alone, and there the dress let go on the doll
// wakes its five items, the fifth of which brings the well-done panel and
// the home button.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"
#include "stages/my_drag_script.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

constexpr const char* kColours[] = {"Blue", "Green", "Pink", "Purple", "Red"};
constexpr const char* kItems[] = {"Hat", "Necklace", "Bag", "Shoes", "Bow"};

class IronWorkScene : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture log;
        world.LoadGameScene("Level2Selection");
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        // The game record comes with the splash scene in the game.
        if (!GameManager::Instance) world.world->AddComponent<GameManager>(*world.world->CreateObject("Game"));
        world.Frames(2);
    }
    // What the hand-off from stitching does: the ironing stage with one dress.
    void ShowIroning(const std::string& colour) {
        world.At("Canvas/Selection").SetActive(false);
        world.At("Canvas/Ironing").SetActive(true);
        world.At("Canvas/Ironing/" + colour + "Dress").SetActive(true);
        world.Frames(2);
    }
    Vec2 Screen(const SceneObject& o) {
        const Vec3 p = o.WorldPosition();
        return world.Get<Canvas>("Canvas").CanvasToScreen({p.x, p.y});
    }
    // Presses on `o`, glides by `by` canvas units in `steps` frames, lets go.
    void Drag(const SceneObject& o, Vec2 by, int steps = 30) {
        const Vec2 from = Screen(o);
        const float scale = world.Get<Canvas>("Canvas").scaleFactor;
        world.pointer->Down(from);
        world.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            world.pointer->Move(from + by * (scale * i / steps));
            world.Frames(1);
        }
        world.pointer->Up();
        world.Frames(1);
    }
    GameWorld world{StageOptions(1280, 720)};
};

TEST_F(IronWorkScene, EveryDressIsIronedIn21RubsThenDressesTheDoll) {
    for (int k = 0; k < 5; ++k) {
        const std::string c = kColours[k];
        SCOPED_TRACE(c);
        SetUp();
        ShowIroning(c);
        SceneObject& iron = world.At("Canvas/Ironing/Iron");
        SceneObject& creases = world.At("Canvas/Ironing/" + c + "Dress/" + c + "Dress");
        Image& fill = world.Get<Image>("Canvas/Ironing/Bar/Fill");
        EXPECT_FALSE(world.At("Canvas/Ironing/Bar").ActiveSelf());
        int rubs = 0;
        float direction = 1;
        while (creases.Get<CircleCollider2D>()->Enabled() && rubs < 40) {
            Drag(iron, {1200 * direction, 0});
            direction = -direction;
            ++rubs;
            if (rubs == 1) {
                world.Frames(1);
                // A sliver: twice the offset 0.02, and the first rub's contacts after the one that showed the bar.
                EXPECT_GE(fill.fillAmount, 0.04f);
                EXPECT_LE(fill.fillAmount, 0.0801f);
                EXPECT_NEAR(creases.Get<Image>()->color.a, 0.95f, 1e-5f);
            }
        }
        EXPECT_EQ(rubs, 21);
        world.Frames(1);
        EXPECT_GE(fill.fillAmount, 1.0f) << "full at the finish";
        EXPECT_FALSE(iron.Get<MyDragScript>()->Enabled());
        const Vec3 locked = iron.WorldPosition();
        Drag(iron, {-300, 0});
        EXPECT_EQ(iron.WorldPosition(), locked) << "the iron is put away";

        world.Seconds(4.2);
        EXPECT_FALSE(world.At("Canvas/Ironing").ActiveSelf());
        ASSERT_TRUE(world.At("Canvas/Working").ActiveSelf());
        for (int w = 0; w < 5; ++w)
            EXPECT_EQ(world.At(std::string("Canvas/Working/") + kColours[w] + "Work").ActiveSelf(), w == k);

        // The dress let go short of the doll glides back; let go on it, it is put on.
        SceneObject& piece = world.At("Canvas/Working/" + c + "Work/" + c + "Dress");
        const Vec3 start = piece.WorldPosition();
        Drag(piece, {150, 250});
        world.Seconds(1.1);
        EXPECT_EQ(piece.WorldPosition(), start);
        EXPECT_TRUE(piece.ActiveSelf());
        const Vec3 doll = world.At("Canvas/Working/Collission" + c + "Dress").WorldPosition();
        Drag(piece, {doll.x - start.x, doll.y - start.y});
        world.Frames(3);
        EXPECT_FALSE(piece.ActiveSelf());
        EXPECT_FALSE(world.At("Canvas/Working/DefaultDress").ActiveSelf());
        EXPECT_TRUE(world.At("Canvas/Working/" + c + "Wear").ActiveInHierarchy());

        for (int i = 0; i < 5; ++i) {
            SceneObject& button = world.At("Canvas/Working/" + c + "Work/Tray/" + c + kItems[i] + "Button");
            world.pointer->Down(Screen(button));
            world.Frames(1);
            world.pointer->Up();
            world.Frames(1);
            EXPECT_TRUE(world.At("Canvas/Working/" + c + "Wear/" + kItems[i]).ActiveInHierarchy()) << kItems[i];
            EXPECT_EQ(GameManager::Instance->itemcount, (i + 1) % 5);
        }
        EXPECT_FALSE(world.At("Canvas/Working/cp").ActiveSelf());
        world.Seconds(3.1);
        EXPECT_TRUE(world.At("Canvas/Working/cp").ActiveInHierarchy());
        EXPECT_TRUE(world.At("Canvas/Working/Home").ActiveInHierarchy());
        TearDown();
    }
}

}  // namespace
}  // namespace snip::test
