// The current instances other stages reach (the dot counter, the second-cut
// area, the hand-off to stitching, the ironing dress, the hand-off to the
// working stage, the item button): the last one created wins, and an older
// one going away leaves the newer in place, so nothing points at a freed one.
#include <gtest/gtest.h>

#include "stages/cessor_collission.h"
#include "stages/goto_next_level.h"
#include "stages/goto_working_level.h"
#include "stages/iron_green_collission.h"
#include "stages/pinting_maager.h"
#include "stages/working_items_enables.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

template <class T>
class CurrentInstance : public ::testing::Test {};

using WithInstance = ::testing::Types<PintingMaager, CessorCollission, GotoNextLevel, IronGreenCollission,
                                      GotoworkingLevel, WorkingItemsEnables>;
TYPED_TEST_SUITE(CurrentInstance, WithInstance);

TYPED_TEST(CurrentInstance, IsTheLastCreatedAndNeverDangles) {
    GameWorld w{StageOptions()};
    w.Load(R"({"objects": [{"name": "Placeholder"}]})");
    World& world = *w.world;
    EXPECT_EQ(TypeParam::Instance, nullptr);
    SceneObject* first = world.CreateObject("First");
    auto* a = world.AddComponent<TypeParam>(*first);
    EXPECT_EQ(TypeParam::Instance, a);
    SceneObject* second = world.CreateObject("Second");
    second->SetActive(false);
    auto* b = world.AddComponent<TypeParam>(*second);
    EXPECT_EQ(TypeParam::Instance, a) << "set when created, that is when first active";
    second->SetActive(true);
    EXPECT_EQ(TypeParam::Instance, b);
    world.Destroy(first);
    w.Frames(1);
    EXPECT_EQ(TypeParam::Instance, b);
    world.Destroy(second);
    w.Frames(1);
    EXPECT_EQ(TypeParam::Instance, nullptr);
}

}  // namespace
}  // namespace snip::test
