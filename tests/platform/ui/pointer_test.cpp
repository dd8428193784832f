// Pointer sequences on real objects: press, drag threshold, drag deltas,
// release and click, one pointer at a time, from injected actions and SDL
// events.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/ui/ui_world.h"

namespace snip::test {
namespace {

// At 1920x1080 a canvas unit is a pixel; Piece spans x 860..1060, y 440..640
// and Other x 1065..1265.
const std::string kScene = CanvasScene(R"(
    {"name": "Floor", "rect": {"stretch": true}, "components": [{"class": "Image"}]},
    {"name": "Piece", "rect": {"size": [200, 200]},
     "components": [{"class": "Image"}, {"class": "Probe"}, {"class": "Listener"}]},
    {"name": "Other", "rect": {"pos": [205, 0], "size": [200, 200]},
     "components": [{"class": "Image"}, {"class": "Probe"}]})");

struct Step {
    char op;  // d down, m move, u up, f frame
    float x = 0, y = 0;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> seen;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

const SequenceCase kSequences[] = {
    {"Tap",
     {{'d', 960, 540}, {'f'}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.up 960,540 d 0,0", "Piece.click 960,540 d 0,0",
      "Piece.listener click"}},
    {"DownAndUpInOneFrame",
     {{'d', 960, 540}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.up 960,540 d 0,0", "Piece.click 960,540 d 0,0",
      "Piece.listener click"}},
    {"WobbleWithinTheThresholdStillClicks",
     {{'d', 960, 540}, {'f'}, {'m', 966, 548}, {'f'}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.up 966,548 d 6,8", "Piece.click 966,548 d 6,8",
      "Piece.listener click"}},
    {"DragBeginsPastTheThresholdWithTheWholeMovement",
     {{'d', 960, 540}, {'f'}, {'m', 965, 540}, {'f'}, {'m', 975, 540}, {'f'}, {'m', 975, 560}, {'m', 970, 550},
      {'f'}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.begin 975,540 d 15,0", "Piece.drag 975,540 d 15,0",
      "Piece.drag 975,560 d 0,20", "Piece.drag 970,550 d -5,-10", "Piece.end 970,550 d 0,0",
      "Piece.up 970,550 d 0,0"}},
    {"DragBackToThePressPointDoesNotClick",
     {{'d', 960, 540}, {'f'}, {'m', 1000, 540}, {'f'}, {'m', 960, 540}, {'f'}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.begin 1000,540 d 40,0", "Piece.drag 1000,540 d 40,0",
      "Piece.drag 960,540 d -40,0", "Piece.end 960,540 d 0,0", "Piece.up 960,540 d 0,0"}},
    {"DragOntoAnotherObjectStaysWithThePressedOne",
     {{'d', 960, 540}, {'f'}, {'m', 1160, 540}, {'f'}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.begin 1160,540 d 200,0",
      "Piece.drag 1160,540 d 200,0", "Piece.end 1160,540 d 0,0", "Piece.up 1160,540 d 0,0"}},
    {"ReleasedOverAnotherObjectWithoutDragDoesNotClick",
     {{'d', 1058, 540}, {'f'}, {'m', 1066, 540}, {'f'}, {'u'}, {'f'}},
     {"Piece.down 1058,540 d 0,0", "Piece.listener down", "Piece.up 1066,540 d 8,0"}},
    {"PressOnNothingThatHandlesThePointer",
     {{'d', 100, 100}, {'f'}, {'m', 960, 540}, {'f'}, {'u'}, {'f'}},
     {}},
    {"HoverBeforeThePressDeliversNothing",
     {{'m', 960, 540}, {'f'}, {'m', 1100, 540}, {'f'}, {'d', 1100, 540}, {'u'}, {'f'}},
     {"Other.down 1100,540 d 0,0", "Other.up 1100,540 d 0,0", "Other.click 1100,540 d 0,0"}},
    {"TwoTapsInARow",
     {{'d', 960, 540}, {'u'}, {'f'}, {'d', 1100, 540}, {'u'}, {'f'}},
     {"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.up 960,540 d 0,0", "Piece.click 960,540 d 0,0",
      "Piece.listener click", "Other.down 1100,540 d 0,0", "Other.up 1100,540 d 0,0", "Other.click 1100,540 d 0,0"}},
};

class PointerSequence : public UiWorld, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(PointerSequence, DeliversTheseEvents) {
    const SequenceCase& c = GetParam();
    SetScreen(1920, 1080);
    Load(kScene);
    for (const Step& s : c.steps) {
        if (s.op == 'd') pointer->Down({s.x, s.y});
        else if (s.op == 'm') pointer->Move({s.x, s.y});
        else if (s.op == 'u') pointer->Up();
        else Frame();
    }
    EXPECT_EQ(Seen(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

struct Wobble {
    const char* name;
    int screenW, screenH;  // canvas scale factor: the smaller of screen / 1920x1080
    float moveX;           // pixels from the press point, then released there
    bool drags;
};

void PrintTo(const Wobble& c, std::ostream* os) { *os << c.name; }

// Inputs: a press at the screen centre (on Piece at every size), a move
// sideways and a release, on screens of three scale factors.
// Expected: the drag threshold is 10 pixels times the scale factor, and never
// under 10 pixels: a move within it still clicks, beyond it drags.
const Wobble kWobbles[] = {
    {"Scale1Moves9Clicks", 1920, 1080, 9, false},
    {"Scale1Moves11Drags", 1920, 1080, 11, true},
    {"Scale2Moves19Clicks", 3840, 2160, 19, false},
    {"Scale2Moves21Drags", 3840, 2160, 21, true},
    {"Scale1_5Moves14Clicks", 2880, 1620, 14, false},
    {"Scale1_5Moves16Drags", 2880, 1620, 16, true},
    {"SmallScreenKeeps10Moves9Clicks", 1280, 720, 9, false},
    {"SmallScreenKeeps10Moves11Drags", 1280, 720, 11, true},
};

class DragThreshold : public UiWorld, public ::testing::WithParamInterface<Wobble> {};

TEST_P(DragThreshold, GrowsWithTheCanvasScaleFactor) {
    const Wobble& c = GetParam();
    SetScreen(c.screenW, c.screenH);
    Load(kScene);
    const Vec2 centre{c.screenW / 2.0f, c.screenH / 2.0f};
    pointer->Down(centre);
    Frame();
    pointer->Move({centre.x + c.moveX, centre.y});
    Frame();
    pointer->Up();
    Frame();
    const auto has = [](const std::string& event) {
        return std::find(Seen().begin(), Seen().end(), event) != Seen().end();
    };
    const std::string x = std::to_string(static_cast<int>(centre.x + c.moveX)), y = std::to_string(c.screenH / 2);
    EXPECT_EQ(has("Piece.begin " + x + "," + y + " d " + std::to_string(static_cast<int>(c.moveX)) + ",0"), c.drags);
    EXPECT_EQ(has("Piece.click " + x + "," + y + " d " + std::to_string(static_cast<int>(c.moveX)) + ",0"), !c.drags);
}

INSTANTIATE_TEST_SUITE_P(Screens, DragThreshold, ::testing::ValuesIn(kWobbles),
                         [](const auto& info) { return std::string(info.param.name); });

class PointerEvents : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        SetScreen(1920, 1080);
        Load(kScene);
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(PointerEvents, DeliveredAtTheStartOfTheNextFrame) {
    pointer->Down({960, 540});
    EXPECT_TRUE(Seen().empty());
    Frame();
    EXPECT_EQ(Seen().size(), 2u);
}

TEST_F(PointerEvents, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    // Normalised touch coordinates, y down: (0.5, 0.5) is Piece, (0.6, 0.5) is Other.
    pointer->HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    pointer->HandleSdlEvent(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));
    pointer->HandleSdlEvent(Finger(SDL_FINGERMOTION, 2, 0.3f, 0.2f));
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1100, 540));
    pointer->HandleSdlEvent(Finger(SDL_FINGERUP, 2, 0.3f, 0.2f));
    pointer->HandleSdlEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Piece.down 960,540 d 0,0", "Piece.listener down",
                                                "Piece.up 960,540 d 0,0", "Piece.click 960,540 d 0,0",
                                                "Piece.listener click"}));
    // Once the first finger is up, another may press.
    Seen().clear();
    pointer->HandleSdlEvent(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));
    Frame();
    EXPECT_EQ(Seen(), std::vector<std::string>{"Other.down 1152,540 d 0,0"});
}

TEST_F(PointerEvents, SdlCoordinatesTurnIntoPixelsWithYUp) {
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 100, 80));
    EXPECT_EQ(pointer->CurrentPosition(), (Vec2{100, 1000}));
    pointer->HandleSdlEvent(Finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f));
    EXPECT_EQ(pointer->CurrentPosition(), (Vec2{480, 270}));
    // A touch also arrives as a synthetic mouse event; only the finger counts.
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(pointer->IsDown());
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 960, 500));
    EXPECT_TRUE(pointer->IsDown());
    // A release away from the last motion moves there first.
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 980, 500));
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Piece.down 960,580 d 0,0", "Piece.listener down",
                                                "Piece.begin 980,580 d 20,0", "Piece.drag 980,580 d 20,0",
                                                "Piece.end 980,580 d 0,0", "Piece.up 980,580 d 0,0"}));
}

TEST_F(PointerEvents, LosingFocusEndsThePressWithoutAClick) {
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pointer->HandleSdlEvent(focus);
    pointer->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 960, 540));
    Frame();
    EXPECT_EQ(Seen(),
              (std::vector<std::string>{"Piece.down 960,540 d 0,0", "Piece.listener down", "Piece.up 960,540 d 0,0"}));
    EXPECT_FALSE(pointer->IsDown());
}

TEST_F(PointerEvents, AHandlerThatDeactivatesItsObjectEndsTheEvents) {
    Obj("Canvas/Piece").Get<Probe>()->onDown = [](Probe& p) { p.Object().SetActive(false); };
    pointer->Down({960, 540});
    pointer->Move({1000, 540});
    pointer->Up();
    Frame();
    // The listener after the probe hears nothing, nor do the later events.
    EXPECT_EQ(Seen(), std::vector<std::string>{"Piece.down 960,540 d 0,0"});
}

TEST_F(PointerEvents, AHandlerThatDestroysItsObjectEndsTheEventsSafely) {
    Obj("Canvas/Piece").Get<Probe>()->onDown = [this](Probe& p) { world->Destroy(&p.Object()); };
    pointer->Down({960, 540});
    Frame();  // the object is freed at the end of this frame, still held
    EXPECT_EQ(world->FindByPath("Canvas/Piece"), nullptr);
    pointer->Move({1000, 540});
    pointer->Up();
    Frame();
    EXPECT_EQ(Seen(), std::vector<std::string>{"Piece.down 960,540 d 0,0"});
    // The pointer works as before afterwards.
    pointer->Down({1100, 540});
    pointer->Up();
    Frame();
    EXPECT_EQ(Seen().back(), "Other.click 1100,540 d 0,0");
}

TEST_F(PointerEvents, ADisabledComponentHearsNothing) {
    Obj("Canvas/Piece").Get<Listener>()->SetEnabled(false);
    pointer->Down({960, 540});
    pointer->Up();
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Piece.down 960,540 d 0,0", "Piece.up 960,540 d 0,0",
                                                "Piece.click 960,540 d 0,0"}));
}


// The screen is leaving: a press begun while a scene switch waits reaches
// nothing, and one begun before ends without its click; once the new scene
// is there, the pointer works on it.
TEST_F(PointerEvents, NothingIsPressedOrClickedWhileASceneSwitchWaits) {
    World::SceneSwitchPacing waits;
    waits.followsClock = true;
    waits.maxWaitFrames = 3;
    waits.slice = std::chrono::microseconds(0);  // never made in time: only the cap ends the wait
    world->SetSceneSwitchPacing(waits);
    pointer->Down({960, 540});
    Frame();
    world->LoadScene("A");
    pointer->Up();
    pointer->Down({1100, 540});
    pointer->Up();
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Piece.down 960,540 d 0,0", "Piece.listener down",
                                                "Piece.up 960,540 d 0,0"}));
    EXPECT_TRUE(world->SceneSwitchWaiting());
    pointer->Down({1100, 540});  // held over the switch: its release reaches nothing either
    for (int i = 0; i < waits.maxWaitFrames && world->SceneSwitchWaiting(); ++i) Frame();
    ASSERT_FALSE(world->SceneSwitchWaiting());
    pointer->Up();
    Frame();
    EXPECT_EQ(Seen().size(), 3u);
    pointer->Down({1100, 540});
    pointer->Up();
    Frame();
    EXPECT_EQ(Seen().back(), "Other.click 1100,540 d 0,0");
}

}  // namespace
}  // namespace snip::test
