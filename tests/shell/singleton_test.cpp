// The long-lived singletons: the first object of each class lives for the
// run with its values; a copy brought by a later scene removes itself, and
// every look-up finds the survivor.
#include <gtest/gtest.h>

#include <functional>

#include "shell/changing_scene.h"
#include "shell/game_manager.h"
#include "shell/loading_level.h"
#include "shell/sound_manager.h"
#include "shell/sounds_manager.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// One singleton class with the scene data for its first object and its copy. The instance is
// fetched through a function because the static pointer is set only once a scene has been loaded.
struct SingletonCase {
    const char* name;
    const char* first;  // the object of scene A
    const char* copy;   // the copy scene B brings
    std::function<Component*()> instance;
    std::function<void(const GameWorld&)> keepsFirstValues;
};

int CountOf(const World& w, const std::string& cls) {
    int n = 0;
    // Counts objects and not components, so an object holding the class twice would still add one.
    w.VisitPresent([&](SceneObject& o) { n += o.GetByClass(cls) ? 1 : 0; });
    return n;
}

// The first object and the copy have different names and, where they list clips, different clips,
// so a survivor that took over the copy's data is noticed. The GameManager copy gives no values,
// so it would bring the defaults in place of 4, 3 and 2.
const SingletonCase kCases[] = {
    {"GameManager",
     R"({"name":"Game","components":[{"class":"GameManager","SceneName":"Level2Selection","backbutton":true,
         "reddress":4,"level1":3,"itemcount":2}]})",
     R"({"name":"GameCopy","components":[{"class":"GameManager"}]})",
     [] { return GameManager::Instance; },
     [](const GameWorld&) {
         EXPECT_EQ(GameManager::Instance->SceneName, "Level2Selection");
         EXPECT_TRUE(GameManager::Instance->backbutton);
         EXPECT_EQ(GameManager::Instance->reddress, 4);
         EXPECT_EQ(GameManager::Instance->level1, 3);
         EXPECT_EQ(GameManager::Instance->itemcount, 2);
     }},
    {"SoundManager",
     R"({"name":"Sounds","components":[{"class":"AudioSource"},
         {"class":"SoundManager","sounds":["sounds/click"],"audiosource":"Sounds"}]})",
     R"({"name":"SoundsCopy","components":[{"class":"AudioSource"},
         {"class":"SoundManager","sounds":["sounds/pop"],"audiosource":"SoundsCopy"}]})",
     [] { return SoundManager::instance; },
     [](const GameWorld& w) {
         EXPECT_EQ(SoundManager::instance->sounds.at(0).name, "sounds/click");
         // The look-up by type has to agree with the static pointer, since other code may use
         // either way to reach the manager.
         EXPECT_EQ(w.world->FindFirst<SoundManager>(), SoundManager::instance);
         // Components created before and after the copy in the later scene look up the survivor.
         for (const char* user : {"UserBefore", "UserAfter"}) {
             // Reads the reference through the registry's field description, which writes it as an
             // object path. "Sounds" is the first object; a reference to the copy would read
             // "SoundsCopy".
             auto d = w.world->Registry().Find("ChangingScene")->Field("allsounds")->dump(
                 *w.At(user).Get<ChangingScene>(), *w.world);
             EXPECT_EQ(d, "Sounds") << user;
         }
     }},
    {"SoundManager2",
     R"({"name":"Wardrobe","components":[{"class":"AudioSource"},
         {"class":"SoundManager2","sounds":["sounds/chime"],"audiosource":"Wardrobe"}]})",
     R"({"name":"WardrobeCopy","components":[{"class":"AudioSource"},
         {"class":"SoundManager2","sounds":["sounds/pop"],"audiosource":"WardrobeCopy"}]})",
     [] { return SoundManager2::instance; },
     [](const GameWorld& w) {
         EXPECT_EQ(SoundManager2::instance->sounds.at(0).name, "sounds/chime");
         EXPECT_EQ(w.world->FindFirst<SoundManager2>(), SoundManager2::instance);
     }},
    {"SoundsManager",
     R"({"name":"Mute","components":[{"class":"AudioSource"},{"class":"SoundsManager","AllClips":["sounds/dot"]}],
         "children":[{"name":"Music","components":[{"class":"AudioSource"}]}]})",
     R"({"name":"MuteCopy","components":[{"class":"AudioSource"},{"class":"SoundsManager","AllClips":["sounds/pop"]}],
         "children":[{"name":"Music","components":[{"class":"AudioSource"}]}]})",
     [] { return SoundsManager::Instance; },
     [](const GameWorld&) { EXPECT_EQ(SoundsManager::Instance->AllClips.at(0).name, "sounds/dot"); }},
    {"LoadingLevel",
     R"({"name":"Loader","components":[{"class":"LoadingLevel","check1st":false}]})",
     R"({"name":"LoaderCopy","components":[{"class":"LoadingLevel"}]})",
     [] { return LoadingLevel::instance; },
     [](const GameWorld&) { EXPECT_FALSE(LoadingLevel::instance->check1st); }},
};

class Singleton : public ::testing::TestWithParam<SingletonCase> {};

TEST_P(Singleton, TheFirstLivesOnWithItsValuesAndACopyRemovesItself) {
    const SingletonCase& c = GetParam();
    GameWorld w;
    w.WriteScene("A", std::string(R"({"objects":[)") + c.first + "]}");
    // The copy stands between two users in the object list, so one ChangingScene is listed before
    // it and one after. Both have to end up with the survivor, whichever side of the copy they are
    // on.
    w.WriteScene("B", std::string(R"({"objects":[{"name":"UserBefore","components":[{"class":"ChangingScene"}]},)") +
                          c.copy + R"(,{"name":"UserAfter","components":[{"class":"ChangingScene"}]}]})");
    ASSERT_TRUE(w.world->LoadSceneNow("A"));
    w.Frames(1);
    // Kept only to compare addresses later: the same pointer after the change shows that the
    // object itself lived on, not that an equal one replaced it.
    Component* first = c.instance();
    ASSERT_NE(first, nullptr);

    // Goes through the ordinary request, unlike the direct load of A. The two frames give the
    // scene change and the copy's removal time to finish before anything is counted.
    w.world->LoadScene("B");
    w.Frames(2);
    ASSERT_EQ(w.world->SceneName(), "B");
    // Three separate checks: the static pointer has not moved, no second object with the class is
    // left, and a look-up by class name finds the same component. A copy that only left the
    // pointer alone but stayed in the scene would fail the second.
    EXPECT_EQ(c.instance(), first);
    EXPECT_EQ(CountOf(*w.world, c.name), 1) << "the copy is still there";
    EXPECT_EQ(w.world->FindFirstByClass(c.name), first);
    c.keepsFirstValues(w);
}

INSTANTIATE_TEST_SUITE_P(Shell, Singleton, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameManagerRecord, AFreshOneLeadsToTheMainMenu) {
    GameWorld w;
    w.WriteScene("A", R"({"objects":[{"name":"Game","components":[{"class":"GameManager"}]}]})");
    ASSERT_TRUE(w.world->LoadSceneNow("A"));
    // The scene gives no field values and no frame is run, so these are the class's own defaults,
    // in place as soon as the load returns. The MainMenu default is what a loading scene entered
    // without a button falls back on.
    EXPECT_EQ(GameManager::Instance->SceneName, "MainMenu");
    EXPECT_FALSE(GameManager::Instance->backbutton);
    EXPECT_EQ(GameManager::Instance->level1 + GameManager::Instance->itemcount + GameManager::Instance->reddress, 0);
}

TEST(GameManagerRecord, TheInstanceIsClearedWhenTheWorldEnds) {
    {
        GameWorld w;
        w.WriteScene("A", R"({"objects":[{"name":"Game","components":[{"class":"GameManager"}]}]})");
        ASSERT_TRUE(w.world->LoadSceneNow("A"));
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    EXPECT_EQ(GameManager::Instance, nullptr);
}

}  // namespace
}  // namespace snip::test
