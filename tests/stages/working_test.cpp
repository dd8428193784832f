// The working stage through real trigger contacts and the real pointer:
// a dress piece placed only on its own place on the doll and only once let
// go, the item sets shown at every touch, the item buttons counted in the
// game record up to the end of the stage, the hint loop and the opening sounds.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"
#include "stages/working_items_enables.h"
#include "tests/stages/game_bank.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

constexpr const char* kColours[] = {"Blue", "Green", "Pink", "Purple", "Red"};

// std::to_string prints a float with six decimals, so kItems becomes "[850.000000, -350.000000]",
// which JSON reads as two plain numbers.
std::string Pos(float x, float y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

// For k from 0 to 4, x runs -700, -350, 0, 350, 700. PieceAt uses the same x, so each piece rests
// 650 units straight below its own place and touches nothing until a test moves it.
Vec2 PlaceAt(int k) { return {-700.f + 350.f * k, 300}; }
Vec2 PieceAt(int k) { return {-700.f + 350.f * k, -350}; }
// Buttons are 100 wide and 150 apart, so a 50 unit gap keeps a tap on one from reaching its
// neighbour. With six buttons the last one sits at x = -50.
Vec2 ItemAt(int i) { return {-800.f + 150.f * i, 0}; }
constexpr Vec2 kItems{850, -350};  // the object with ItemChnage

// The working stage: the doll's five places along the top, the five dress
// pieces along the bottom, `buttons` item buttons across the middle and the
// ItemChnage object at the lower right.
std::string WorkingScene(int buttons = 5) {
    // The object fragments each begin with a comma because they are appended after the Items
    // object in the children array. The two path lists fill arrays of their own, so they put a
    // comma only between entries.
    std::string places, pieces, items, sets, itemPaths, setPaths;
    for (int k = 0; k < 5; ++k) {
        const std::string c = kColours[k];
        // The Animator and Image of a place start disabled, so a test that finds them enabled
        // knows that placing the piece did it.
        places += R"(, {"name": "Collission)" + c + R"(Dress", "rect": {"pos": )" + Pos(PlaceAt(k).x, PlaceAt(k).y) +
                  R"(, "size": [150, 150]}, "components": [{"class": "BoxCollider2D"},
                    {"class": "Animator", "enabled": false}, {"class": "Image", "enabled": false}]})";
        // BUTTONS is a placeholder: the item paths are only collected in the next loop, and the
        // finished scene text gets them at the end.
        pieces += R"(, {"name": ")" + c + R"(Dress", "rect": {"pos": )" + Pos(PieceAt(k).x, PieceAt(k).y) +
                  R"(, "size": [120, 120]}, "components": [{"class": "Image"}, {"class": "CanvasGroup"},
                    {"class": "BoxCollider2D"}, {"class": "DressesDrag", "canvas": "Canvas", "ClampType": 1},
                    {"class": "DressesCollission", "defaultdress": "Canvas/Working/Default", "buttons": [BUTTONS],
                     "dressparticle": "Canvas/Working/DressBurst", "Indicator": "Canvas/Working/Indicator"}]})";
        sets += R"(, {"name": "Set)" + std::to_string(k) + R"("})";
        setPaths += std::string(k ? ", " : "") + "\"Canvas/Working/Set" + std::to_string(k) + "\"";
    }
    for (int i = 0; i < buttons; ++i) {
        const std::string n = std::to_string(i);
        // Each button's onClick targets the WorkingItemsEnables on the same object, with an On and
        // a Tick object of its own. The bursts, hints, Home and Cp are shared by all the buttons.
        items += R"(, {"name": "Item)" + n + R"(", "rect": {"pos": )" + Pos(ItemAt(i).x, ItemAt(i).y) +
                 R"(, "size": [100, 100]}, "components": [{"class": "Image"}, {"class": "Button", "onClick": [
                   {"target": "Canvas/Working/Item)" + n + R"(", "class": "WorkingItemsEnables", "op": "enableitems"}]},
                   {"class": "WorkingItemsEnables", "itemenable": "Canvas/Working/On)" + n + R"(",
                    "particle": "Canvas/Working/ItemBurst", "tick": "Canvas/Working/Tick)" + n + R"(",
                    "indicaoritem": "Canvas/Working/Hint", "finalparticle": "Canvas/Working/Final",
                    "Hand": "Canvas/Working/Hand", "homebutton": "Canvas/Working/Home", "cp": "Canvas/Working/Cp"}]},
                 {"name": "On)" + n + R"("}, {"name": "Tick)" + n + R"("})";
        itemPaths += std::string(i ? ", " : "") + "\"Canvas/Working/Item" + n + "\"";
    }
    // Some start states are chosen so that a change can be seen: ItemBurst plays and loops from
    // the start and Home starts active, while the opening test expects both to be off. The Hint's
    // Move does not play on enable, so seeing it play means that something started it.
    std::string scene = R"({"objects": [)" + GameBankObjects() + R"(,
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Working", "rect": {"stretch": true}, "children": [
          {"name": "Sound", "components": [{"class": "WorkingStartsound"}]},
          {"name": "Default"}, {"name": "Indicator", "active": false}, {"name": "Hand", "active": false},
          {"name": "Hint", "active": false, "rect": {"pos": [0, 0]}, "components": [{"class": "Image"}, {"class": "Tweens", "tweens": [
            {"id": "Move", "property": "anchoredPosition", "to": [0, 40], "relative": true, "duration": 1,
             "playOnEnable": false}]}]},
          {"name": "Home"}, {"name": "Cp", "active": false},
          {"name": "Stray", "rect": {"pos": [0, -500], "size": [50, 50]}, "components": [{"class": "BoxCollider2D"}]},
          {"name": "DressBurst", "components": [{"class": "ParticleSystem", "playOnAwake": false}]},
          {"name": "ItemBurst", "components": [{"class": "ParticleSystem", "playOnAwake": true, "looping": true}]},
          {"name": "Final", "components": [{"class": "ParticleSystem", "playOnAwake": false}]},
          {"name": "Items", "rect": {"pos": )" + Pos(kItems.x, kItems.y) + R"(, "size": [150, 150]},
           "components": [{"class": "BoxCollider2D"}, {"class": "ItemChnage", "items": [)" + setPaths + R"(]}]})" +
                        sets + places + pieces + items + "]}]}]}";
    // Fills in the item paths once for each of the five pieces; 7 is the length of the
    // placeholder. The loop ends because the inserted paths do not contain BUTTONS, and the lower
    // case "buttons" key does not match.
    for (size_t at; (at = scene.find("BUTTONS")) != std::string::npos;) scene.replace(at, 7, itemPaths);
    return scene;
}

class Working : public ::testing::Test {
protected:
    // Runs until the Bank source falls silent and only then sets the mark, so that sounds played
    // up to that point do not appear in the next Played(). It may be called repeatedly in one
    // test, since the scene is replaced while the sound log goes on growing.
    void Load(int buttons = 5) {
        world.Load(WorkingScene(buttons));
        world.Frames(2);
        while (Bank().IsPlaying()) world.Frames(1);
        mark_ = world.AudioMark();
    }
    SceneObject& Obj(const std::string& name) { return world.At("Canvas/Working/" + name); }
    bool Active(const std::string& name) { return Obj(name).ActiveInHierarchy(); }
    SceneObject& Piece(int k) { return Obj(std::string(kColours[k]) + "Dress"); }
    SceneObject& Place(int k) { return Obj(std::string("Collission") + kColours[k] + "Dress"); }
    BoxCollider2D& PieceBox(int k) { return *Piece(k).Get<BoxCollider2D>(); }
    AudioSource& Bank() { return world.Get<AudioSource>("Bank"); }
    // Returns the Bank's clips since the last call and moves the mark on, so each sound is
    // reported once. A call whose result is dropped simply discards what has played so far.
    std::vector<std::string> Played() {
        std::vector<std::string> p = world.Played(Bank(), mark_);
        mark_ = world.AudioMark();
        return p;
    }
    // Canvas positions count from the centre and the pointer's from the corner, at one unit to the
    // pixel: (-700, 300) becomes (260, 840).
    Vec2 Screen(Vec2 canvas) const { return {960 + canvas.x, 540 + canvas.y}; }
    // Carries piece k with the real pointer to `to` and lets it go there.
    void Carry(int k, Vec2 to) {
        const Vec2 from = Screen(Piece(k).AnchoredPosition());
        world.pointer->Down(from);
        world.Frames(1);
        // Ten moves of a tenth of the way, each with its own frame, so the drag passes through the
        // points between. The last step has factor 1 and ends exactly on the target.
        for (int step = 1; step <= 10; ++step) {
            world.pointer->Move(from + (Screen(to) - from) * (step / 10.f));
            world.Frames(1);
        }
        world.pointer->Up();
        // Leaves time after the release for the collider to come on and a contact to be reported.
        world.Frames(3);
    }
    // Press and release at one point with no Move between, so no drag is started.
    void Tap(Vec2 canvas) {
        world.pointer->Down(Screen(canvas));
        world.Frames(1);
        world.pointer->Up();
        world.Frames(1);
    }
    int ItemCount() { return GameManager::Instance->itemcount; }
    GameWorld world{StageOptions()};

private:
    size_t mark_ = 0;
};

TEST_F(Working, TheStageOpensWithItsSoundsEverythingHiddenAndTheButtonsAsleep) {
    // Loads the scene directly, because the fixture's Load() would run on past the opening that is
    // being checked here.
    world.Load(WorkingScene());
    const size_t mark = world.AudioMark();
    world.Frames(1);
    EXPECT_EQ(world.Played(Bank(), mark), std::vector<std::string>{"sounds/swoosh_open"});
    // One frame plus 0.9 s is about 0.92 s, and the next 0.15 s brings it to about 1.07 s, so the
    // second sound is pinned to roughly one second. The mark stays put, which is why the expected
    // list grows.
    world.Seconds(0.9);
    EXPECT_EQ(world.Played(Bank(), mark), std::vector<std::string>{"sounds/swoosh_open"});
    world.Seconds(0.15);
    EXPECT_EQ(world.Played(Bank(), mark), (std::vector<std::string>{"sounds/swoosh_open", "sounds/start"}));
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(Active("Set" + std::to_string(k)));
        EXPECT_FALSE(Active("On" + std::to_string(k)));
        EXPECT_FALSE(Active("Tick" + std::to_string(k)));
        EXPECT_FALSE(Obj("Item" + std::to_string(k)).Get<Button>()->Enabled());
        EXPECT_FALSE(PieceBox(k).Enabled()) << "a piece's collider is off until it is first let go";
    }
    EXPECT_TRUE(Active("Hand"));
    EXPECT_TRUE(Active("Hint"));
    EXPECT_EQ(world.Get<Image>("Canvas/Working/Hint").color, (Color{255, 255, 255, 0.7f}));
    EXPECT_FALSE(Active("Home"));
    EXPECT_FALSE(world.Get<ParticleSystem>("Canvas/Working/ItemBurst").IsPlaying());
    Tap(ItemAt(0));
    EXPECT_FALSE(Active("On0")) << "an item button does nothing before the dress is on the doll";
}

// Every piece let go on every place: only its own place puts it on the doll.
TEST_F(Working, APieceIsPlacedOnlyOnItsOwnPlace) {
    // Clips 32, 21, 22, 29 and 32.
    const char* clipNames[] = {"sounds/tada", "sounds/chime", "sounds/chimes", "sounds/twirl", "sounds/tada"};
    // All 25 pairs, with the scene loaded afresh for each: a placed piece goes inactive and hides
    // Default, which would spoil the next pair.
    for (int p = 0; p < 5; ++p) {
        for (int q = 0; q < 5; ++q) {
            SCOPED_TRACE(std::string(kColours[p]) + "Dress on the place of " + kColours[q]);
            Load();
            Piece(p).SetAnchoredPosition(PlaceAt(q));
            PieceBox(p).SetEnabled(true);  // as after a pointer up
            world.Frames(3);
            const bool placed = p == q;
            EXPECT_EQ(Piece(p).ActiveSelf(), !placed);
            EXPECT_EQ(Active("Indicator"), placed);
            EXPECT_EQ(world.Get<ParticleSystem>("Canvas/Working/DressBurst").IsPlaying(), placed);
            EXPECT_EQ(Played(), placed ? std::vector<std::string>{clipNames[p]} : std::vector<std::string>{});
            EXPECT_EQ(Active("Default"), !placed);
            // Item2 stands in for all the buttons, as every piece is given the same list of them.
            EXPECT_EQ(Obj("Item2").Get<Button>()->Enabled(), placed);
            EXPECT_EQ(Place(q).Get<Animator>()->Enabled(), placed);
            EXPECT_EQ(Place(q).Get<Image>()->Enabled(), placed);
        }
    }
}

TEST_F(Working, ACarriedPieceMeetsNothingUntilItIsLetGo) {
    Load();
    // Lets go at (350, -100). The piece then reaches up to y = -40 while its place begins at 225,
    // so the collider comes on without a contact.
    Carry(3, PlaceAt(3) + Vec2{0, -400});  // let go short of the doll: its collider comes on
    EXPECT_TRUE(PieceBox(3).Enabled());
    EXPECT_TRUE(Piece(3).ActiveSelf());
    EXPECT_FALSE(Active("Hand")) << "a carried piece hides the hints";
    EXPECT_FALSE(Active("Hint"));

    // Carried across its place and on: no contact while carried.
    const Vec2 from = Screen(Piece(3).AnchoredPosition());
    world.pointer->Down(from);
    world.Frames(1);
    world.pointer->Move(from + Vec2{0, 40});
    world.Frames(1);
    EXPECT_FALSE(PieceBox(3).Enabled()) << "off again from the first drag event";
    // At y = 100 the piece is still below its place, at 300 it lies on it, and at 400 it still
    // overlaps it (340 to 460 against 225 to 375). Three frames at each stop would be enough for a
    // contact to show.
    for (float y : {100.f, 300.f, 400.f, 300.f}) {
        world.pointer->Move(Screen({PlaceAt(3).x, y}));
        world.Frames(3);
        EXPECT_TRUE(Piece(3).ActiveSelf());
        EXPECT_TRUE(Active("Default"));
    }
    world.pointer->Up();
    world.Frames(3);
    EXPECT_FALSE(Piece(3).ActiveSelf()) << "let go on its place: the dress goes on the doll";
    EXPECT_FALSE(Active("Default"));
    // Nothing has read the sounds since Load(), so this also proves that the first release and the
    // carrying were silent.
    EXPECT_EQ(Played(), std::vector<std::string>{"sounds/twirl"});
}

TEST_F(Working, APieceOnlyTappedSwitchesItsColliderOn) {
    Load();
    EXPECT_FALSE(PieceBox(1).Enabled());
    Tap(PieceAt(1));
    EXPECT_TRUE(PieceBox(1).Enabled());
    EXPECT_TRUE(Active("Hand")) << "no drag, the hints stay";
}

TEST_F(Working, EveryNewTouchOfTheItemObjectShowsThatDressesItems) {
    Load();
    // The repeated 2 checks that the same piece counts again on a new touch; 4 and 0 then check
    // that the earlier set is hidden.
    for (int k : {2, 2, 4, 0}) {
        SCOPED_TRACE(kColours[k]);
        Piece(k).SetAnchoredPosition(kItems);
        PieceBox(k).SetEnabled(true);
        world.Frames(3);
        EXPECT_EQ(Played(), std::vector<std::string>{"sounds/rustle"});
        for (int s = 0; s < 5; ++s) EXPECT_EQ(Active("Set" + std::to_string(s)), s == k) << "Set" << s;
        // Moving away ends the contact, so the next move is a new touch. The colliders stay on,
        // but even piece 4 at rest ends at x = 760, short of the item object's edge at 775.
        Piece(k).SetAnchoredPosition(PieceAt(k));
        world.Frames(3);
    }
    Obj("Stray").SetAnchoredPosition(kItems);  // not a dress piece
    world.Frames(3);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Active("Set0"));
}

TEST_F(Working, FiveItemsFinishTheStage) {
    Load();
    // The item buttons are disabled until a dress is placed, so this has to come before any tap.
    Piece(0).SetAnchoredPosition(PlaceAt(0));
    PieceBox(0).SetEnabled(true);
    world.Frames(3);
    Played();
    for (int i = 0; i < 4; ++i) {
        Tap(ItemAt(i));
        EXPECT_TRUE(Active("On" + std::to_string(i)));
        EXPECT_TRUE(Active("Tick" + std::to_string(i)));
        EXPECT_FALSE(Obj("Item" + std::to_string(i)).Get<Button>()->Enabled()) << "tapped once only";
        EXPECT_EQ(ItemCount(), i + 1);
        EXPECT_EQ(Played(), std::vector<std::string>{"sounds/pop"});
    }
    Tap(ItemAt(0));  // a used button counts no more
    EXPECT_EQ(ItemCount(), 4);
    EXPECT_TRUE(Played().empty());
    Tap(ItemAt(4));
    // Taken after Tap(), so up to a frame or so later than the click itself. The checks below
    // stand 0.05 s, or three frames, either side of 1 s and 3 s, which leaves room for that.
    const double t0 = world.world->Time();
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"sounds/pop", "sounds/cheer"}));
    EXPECT_EQ(world.Get<AudioSource>("Bank").Clip().name, "sounds/cheer") << "the cheer cuts off the item's pop";
    // Waits for a time measured from t0 rather than from the last wait, so rounding to whole
    // frames does not add up.
    auto at = [&](double s) {
        while (world.world->Time() < t0 + s) world.Frames(1);
    };
    at(0.95);
    EXPECT_FALSE(world.Get<ParticleSystem>("Canvas/Working/Final").IsPlaying());
    at(1.05);
    EXPECT_TRUE(world.Get<ParticleSystem>("Canvas/Working/Final").IsPlaying());
    at(2.95);
    EXPECT_FALSE(Active("Cp"));
    EXPECT_FALSE(Active("Home"));
    at(3.05);
    EXPECT_TRUE(Active("Cp"));
    EXPECT_TRUE(Active("Home"));
}

// The count lives in the game record: a stage left after three items is
// finished by two on the next one; with six buttons the sixth starts again.
TEST_F(Working, TheCountCarriesOverAndStartsAgainAfterFive) {
    Load(6);
    // Sets the count as if three items had been found on an earlier stage: the first tap makes it
    // 4, the second completes five and returns it to 0.
    GameManager::Instance->itemcount = 3;
    Piece(2).SetAnchoredPosition(PlaceAt(2));
    PieceBox(2).SetEnabled(true);
    world.Frames(3);
    Tap(ItemAt(5));
    EXPECT_EQ(ItemCount(), 4);
    Tap(ItemAt(1));
    EXPECT_EQ(ItemCount(), 0);
    // Lets the ending, about 3 s long, run out before the remaining button is tried.
    world.Seconds(3.1);
    EXPECT_TRUE(Active("Home"));
    Played();
    Tap(ItemAt(3));
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"sounds/pop"});
}

TEST_F(Working, TheHandComesBackWithin4sTheItemHintDoesNot) {
    Load();
    Tweens& move = world.Get<Tweens>("Canvas/Working/Hint");
    // Lets go at (700, -150), clear of the places and of the item object, so only the drag affects
    // the hints.
    Carry(4, PieceAt(4) + Vec2{0, 200});
    EXPECT_FALSE(Active("Hand"));
    EXPECT_FALSE(Active("Hint"));
    bool moved = false;
    // At most 245 frames, 4 s and five to spare, ending early once the hand shows. The tween is
    // sampled every frame because a one second Move could otherwise be missed.
    for (int f = 0; f < 4 * 60 + 5 && !Active("Hand"); ++f) {
        world.Frames(1);
        moved = moved || move.Playing("Move");
    }
    EXPECT_TRUE(Active("Hand"));
    EXPECT_FALSE(Active("Hint"));
    world.Seconds(4.1);
    EXPECT_TRUE(move.Playing("Move") || moved) << "its Move restarts every 4 s all the same";
}

}  // namespace
}  // namespace snip::test
