// The reminders that come back on a stage: when they show, what hides them,
// how the current step is chosen, and the scene data a step is read from.
#include <gtest/gtest.h>

#include "platform/core/scene_loader.h"
#include "stages/idle_hints.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// Two steps: "Open" must be active for the first, which "Done" ends once
// seen; "PartHint" is the stage's own hint for it. The second needs "Later".
std::string Scene(const std::string& steps = "") {
    const std::string defaultSteps = R"([
        {"hint": "Canvas/Stage/Again1", "when": ["Canvas/Open"], "quiet": ["Canvas/PartHint"],
         "doneOnce": ["Canvas/Done"]},
        {"hint": "Canvas/Stage/Again2", "when": ["Canvas/Later"]}])";
    return R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Background", "rect": {"stretch": true}, "components": [{"class": "Image"}]},
        {"name": "Open", "rect": {}},
        {"name": "Later", "rect": {}},
        {"name": "PartHint", "active": false, "rect": {}},
        {"name": "Done", "active": false, "rect": {}},
        {"name": "Stage", "rect": {"stretch": true},
         "components": [{"class": "IdleHints", "idleSeconds": 2, "steps": )" +
           (steps.empty() ? defaultSteps : steps) + R"(}],
         "children": [{"name": "Again1", "rect": {}}, {"name": "Again2", "active": false, "rect": {}}]}
      ]}]})";
}

class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(Scene());
        world.Frames(1);
    }
    bool Shows(const char* name) const { return world.At(std::string("Canvas/Stage/") + name).ActiveSelf(); }
    void Tap() {
        world.pointer->Down({960, 540});
        world.Frames(1);
        world.pointer->Up();
        world.Frames(1);
    }
    GameWorld world{StageOptions().WithBuild({"A"})};
};

TEST_F(Reminders, ShowAfterTheIdleTimeAndATouchHidesThemUntilTheNextIdleTime) {
    EXPECT_FALSE(Shows("Again1"));  // hidden at start, whatever the scene data says
    world.Seconds(1.9);
    EXPECT_FALSE(Shows("Again1"));
    world.Seconds(0.2);
    EXPECT_TRUE(Shows("Again1"));
    Tap();
    EXPECT_FALSE(Shows("Again1"));
    world.Seconds(1.9);
    EXPECT_FALSE(Shows("Again1"));
    world.Seconds(0.2);
    EXPECT_TRUE(Shows("Again1"));
}

TEST_F(Reminders, AFingerHeldDownKeepsThemAwayAndAQuickTapBetweenFramesCounts) {
    world.pointer->Down({960, 540});
    world.Seconds(3);
    EXPECT_FALSE(Shows("Again1"));
    world.pointer->Up();
    world.Seconds(2.1);
    EXPECT_TRUE(Shows("Again1"));
    world.pointer->Down({960, 540});
    world.pointer->Up();  // pressed and let go before the next frame
    world.Frames(1);
    EXPECT_FALSE(Shows("Again1"));
}

TEST_F(Reminders, WaitWhileTheStagesOwnHintIsUpAndNeverTouchIt) {
    world.At("Canvas/PartHint").SetActive(true);
    world.Seconds(5);
    EXPECT_FALSE(Shows("Again1"));
    EXPECT_TRUE(world.At("Canvas/PartHint").ActiveSelf());
    world.At("Canvas/PartHint").SetActive(false);
    world.Seconds(1.9);
    EXPECT_FALSE(Shows("Again1"));
    world.Seconds(0.2);
    EXPECT_TRUE(Shows("Again1"));
    world.At("Canvas/PartHint").SetActive(true);  // the stage shows its own: the reminder goes
    world.Frames(1);
    EXPECT_FALSE(Shows("Again1"));
}

TEST_F(Reminders, AStepSeenDoneStaysDoneAndTheNextOneTakesOver) {
    world.Seconds(2.1);
    EXPECT_TRUE(Shows("Again1"));
    world.At("Canvas/Done").SetActive(true);
    world.Frames(1);
    world.At("Canvas/Done").SetActive(false);
    EXPECT_FALSE(Shows("Again1"));  // a new step hides the old reminder and starts the time again
    world.Seconds(1.9);
    EXPECT_FALSE(Shows("Again2"));
    world.Seconds(0.2);
    EXPECT_TRUE(Shows("Again2"));
    EXPECT_FALSE(Shows("Again1"));
}

TEST_F(Reminders, NoStepOpenShowsNothingAndLeavingTheStageHidesThem) {
    world.At("Canvas/Open").SetActive(false);
    world.At("Canvas/Later").SetActive(false);
    world.Seconds(5);
    EXPECT_FALSE(Shows("Again1"));
    EXPECT_FALSE(Shows("Again2"));
    world.At("Canvas/Later").SetActive(true);
    world.Seconds(2.1);
    EXPECT_TRUE(Shows("Again2"));
    world.At("Canvas/Stage").SetActive(false);
    EXPECT_FALSE(Shows("Again2"));
    world.At("Canvas/Stage").SetActive(true);
    world.Frames(1);
    EXPECT_FALSE(Shows("Again2"));
}

// Bad steps are refused at load with the place and what was expected.
TEST(ReminderSteps, BadStepsAreRefusedWithTheirPlace) {
    struct Bad {
        const char* steps;
        const char* error;
    };
    const Bad kBad[] = {
        {R"([{"when": ["Canvas/Open"]}])", "a hint step needs \"hint\", the object it shows"},
        {R"([{"hint": "Canvas/Stage/Again1", "wehn": []}])", "unknown key \"wehn\" of a hint step"},
        {R"([{"hint": "Canvas/Stage/Nope"}])", "Nope"},
        {R"([{"hint": "Canvas/Stage/Again1", "quiet": "Canvas/Open"}])", "expected an array"},
        {R"(["Canvas/Stage/Again1"])", "expected a hint step"},
    };
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.steps);
        GameWorld w{StageOptions().WithBuild({"A"})};
        std::vector<std::unique_ptr<SceneObject>> roots;
        std::vector<SceneError> errors;
        EXPECT_FALSE(SceneLoader(*w.world).LoadText(Scene(b.steps), "A.json", roots, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].ToString().find(b.error), std::string::npos) << errors[0].ToString();
        EXPECT_NE(errors[0].pointer.find("/steps/0"), std::string::npos) << errors[0].pointer;
    }
}

}  // namespace
}  // namespace snip::test
