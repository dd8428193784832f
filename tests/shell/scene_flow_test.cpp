// Scene changes by themselves and through the loading scene: the splashes
// leave when their wait ends; GotoScene records the target, and every visit
// to "LoadingScene" waits 3 s and then loads what SceneName holds then.
#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/loading_level.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// The loading scene as the game lays it out (the LoadingLevel object with
// LoadingSceneEntry first), or the game's own scene file.
constexpr const char* kLoading = R"({"objects":[
    {"name":"LoadingLevel","components":[{"class":"LoadingSceneEntry"},{"class":"LoadingLevel"}]},
    {"name":"Picture"}]})";

// Only the start scene carries a GameManager. The others list just a GotoScene, so after the first
// change the target can only come from the record that outlived Start.
constexpr const char* kWithRecord = R"({"objects":[
    {"name":"Game","components":[{"class":"GameManager"}]},
    {"name":"Buttons","components":[{"class":"GotoScene"}]}]})";
constexpr const char* kWithButtons = R"({"objects":[{"name":"Buttons","components":[{"class":"GotoScene"}]}]})";

struct FlowWorld : GameWorld {
    // The scene files are written before the first load, and the flag picks which loading scene
    // lands under the same name. A failed load throws because gtest's ASSERT macros cannot be used
    // in a constructor.
    explicit FlowWorld(bool gameLoadingScene = false)
        : GameWorld(GameWorldOptions().WithBuild({"Start", "MainMenu", "LoadingScene", "A", "B", "Level2Selection"})) {
        WriteScene("Start", kWithRecord);
        for (const char* s : {"MainMenu", "A", "B", "Level2Selection"}) WriteScene(s, kWithButtons);
        if (gameLoadingScene) CopyGameScene("LoadingScene");
        else WriteScene("LoadingScene", kLoading);
        if (!world->LoadSceneNow("Start")) throw std::runtime_error("the start scene did not load");
        Frames(1);
    }
    // Looked up on each call, because the scenes bring their own GotoScene and a reference kept
    // across a change would belong to the scene that was left. Use it outside the minimal loading
    // scene, which lists none.
    GotoScene& Buttons() const { return *world->FindFirst<GotoScene>(); }
    // Counts the sequences owned by the LoadingLevel, so a loading scene must have been visited
    // first. The tests still call it after the target has loaded, which relies on the instance
    // outliving its scene.
    size_t WaitsRunning() const { return world->Sequences().Running(*LoadingLevel::instance); }
};

class LoadingVisits : public ::testing::TestWithParam<bool> {};

TEST_P(LoadingVisits, EveryVisitEndsInItsOwnTargetAfterThreeSecondsWaitingOnce) {
    FlowWorld w(GetParam());
    // Going back to A as the third target shows that a LoadingLevel kept from earlier visits still
    // starts a new wait and holds no old target.
    for (const char* target : {"A", "B", "A"}) {
        SCOPED_TRACE(target);
        w.Buttons().SceneName(target);
        EXPECT_EQ(GameManager::Instance->SceneName, target);
        w.Frames(1);
        ASSERT_EQ(w.world->SceneName(), "LoadingScene");
        w.Frames(1);
        EXPECT_EQ(w.WaitsRunning(), 1u) << "one wait per visit";
        // 2.9 s plus the single frame above stays just short of the 3 s wait; the 0.2 s below
        // carries it to a little over 3.1 s.
        w.Seconds(2.9);
        EXPECT_EQ(w.world->SceneName(), "LoadingScene");
        w.Seconds(0.2);
        EXPECT_EQ(w.world->SceneName(), target);
        EXPECT_EQ(w.WaitsRunning(), 0u);
    }
}

TEST_P(LoadingVisits, TheTargetIsReadWhenTheWaitEnds) {
    FlowWorld w(GetParam());
    w.Buttons().SceneName("A");
    w.Seconds(3.2);
    ASSERT_EQ(w.world->SceneName(), "A");
    // The second visit has the same target as the first, so ending in B can only come from the
    // change made during the wait.
    w.Buttons().SceneName("A");
    w.Seconds(1.5);
    ASSERT_EQ(w.world->SceneName(), "LoadingScene");
    // Written straight into the record with no button pressed, so no new loading starts. 1.5 s
    // have passed and 1.7 s follow, 3.2 s in all.
    GameManager::Instance->SceneName = "B";
    w.Seconds(1.7);
    EXPECT_EQ(w.world->SceneName(), "B");
}

INSTANTIATE_TEST_SUITE_P(Shell, LoadingVisits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GameLoadingScene" : "MinimalLoadingScene"; });

TEST(LoadingLevelAlone, AStartBeforeAnyButtonLeadsToTheMainMenu) {
    FlowWorld w;
    // Loads the loading scene directly, so no GotoScene has written a target and the record still
    // holds its default, MainMenu.
    ASSERT_TRUE(w.world->LoadSceneNow("LoadingScene"));
    w.Seconds(3.2);
    EXPECT_EQ(w.world->SceneName(), "MainMenu");
}

TEST(GotoSceneButtons, GobackMarksTheBackButtonForTheRestOfTheRun) {
    FlowWorld w;
    EXPECT_FALSE(GameManager::Instance->backbutton);
    w.Buttons().Goback("A");
    EXPECT_TRUE(GameManager::Instance->backbutton);
    EXPECT_EQ(GameManager::Instance->SceneName, "A");
    w.Seconds(3.2);
    ASSERT_EQ(w.world->SceneName(), "A");
    // SceneName() changes the target but leaves backbutton alone, so the mark set by Goback() is
    // still there at the end.
    w.Buttons().SceneName("B");
    w.Seconds(3.2);
    EXPECT_EQ(w.world->SceneName(), "B");
    EXPECT_TRUE(GameManager::Instance->backbutton);
}

// Unlike the long-lived singletons, GotoScene has no survivor: after the change to A, the instance
// must be that scene's own component and not the one from Start.
TEST(GotoSceneButtons, TheInstanceIsTheLastCreated) {
    FlowWorld w;
    w.Buttons().SceneName("A");
    w.Seconds(3.2);
    ASSERT_EQ(w.world->SceneName(), "A");
    ASSERT_NE(GotoScene::Instance, nullptr);
    EXPECT_EQ(GotoScene::Instance, w.world->FindFirst<GotoScene>());
}

struct SplashCase {
    const char* component;
    double seconds;
    const char* next;
};

class SplashScreens : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashScreens, LeaveByThemselvesWhenTheirWaitEnds) {
    // Second stands between First and MainMenu, so the two splashes have different targets and one
    // that left for the other's would fail.
    GameWorld w(GameWorldOptions().WithBuild({"First", "Second", "MainMenu"}));
    w.WriteScene("First", std::string(R"({"objects":[{"name":"Splash","components":[{"class":")") +
                              GetParam().component + R"("}]}]})");
    w.WriteScene("Second", R"({"objects":[]})");
    w.WriteScene("MainMenu", R"({"objects":[]})");
    ASSERT_TRUE(w.world->LoadSceneNow("First"));
    w.Frames(1);
    // Checks 0.1 s either side of the wait: for 5 s, still First at about 4.9 s and gone by about
    // 5.1 s.
    w.Seconds(GetParam().seconds - 0.1);
    EXPECT_EQ(w.world->SceneName(), "First");
    w.Seconds(0.2);
    EXPECT_EQ(w.world->SceneName(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Shell, SplashScreens,
                         ::testing::Values(SplashCase{"Splash", 5, "MainMenu"}, SplashCase{"SplashPanel", 3, "Second"}),
                         [](const auto& info) { return std::string(info.param.component); });

}  // namespace
}  // namespace snip::test
