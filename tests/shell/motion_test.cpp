// Rotate's spin about y and ScrollViewScript's steps.
#include <gtest/gtest.h>

#include "shell/rotate.h"
#include "shell/scroll_view_script.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

TEST(Rotate, TurnsAbout100DegreesASecondAboutYKeepingXAndZ) {
    GameWorld w;
    w.WriteScene("A", R"({"objects":[{"name":"Spool","euler":[10,20,30],"components":[{"class":"Rotate"}]}]})");
    ASSERT_TRUE(w.world->LoadSceneNow("A"));
    w.Frames(1);
    SceneObject& spool = w.At("Spool");
    // Read after the first frame, when the spool may already have turned, so the checks use
    // differences. The turn ends near 122 degrees, short of 360, so no wrapping upsets the
    // subtraction.
    const float y0 = spool.EulerAngles().y;
    w.Seconds(1);
    EXPECT_NEAR(spool.EulerAngles().y - y0, 100, 0.01);
    EXPECT_FLOAT_EQ(spool.EulerAngles().x, 10);
    EXPECT_FLOAT_EQ(spool.EulerAngles().z, 30);
    // The y of 0 set here is lost as well: one frame later y is y0 + 100 + 100/60, about 101.67
    // past the start, so the spin goes on from its own angle.
    spool.SetLocalEuler({45, 0, 90});
    w.Frames(1);
    EXPECT_FLOAT_EQ(spool.EulerAngles().x, 10) << "any other turn is overwritten each frame";
    EXPECT_FLOAT_EQ(spool.EulerAngles().z, 30);
    EXPECT_NEAR(spool.EulerAngles().y - y0, 100 + 100.0 / 60, 0.01);
}

TEST(ScrollViewScript, EachCallMovesTheContentOneStepUpAndFlattensItsDepth) {
    for (int n : {1, 3, 25}) {
        SCOPED_TRACE(n);
        GameWorld w;
        w.WriteScene("A", R"({"objects":[{"name":"View","components":[
            {"class":"ScrollViewScript","Content":"View/Content","PosY":120}],
            "children":[{"name":"Content","position":[5,7,3]}]}]})");
        ASSERT_TRUE(w.world->LoadSceneNow("A"));
        // Called through the static Instance, which must belong to the world made in this pass of
        // the loop. With n = 25 the content ends at y = 7 + 120 * 25 = 3007, and its z goes from 3
        // to 0.
        for (int i = 0; i < n; ++i) ScrollViewScript::Instance->scrollContent();
        const Vec3 p = w.At("View/Content").WorldPosition();
        EXPECT_FLOAT_EQ(p.x, 5);
        EXPECT_FLOAT_EQ(p.y, 7 + 120.f * n);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

}  // namespace
}  // namespace snip::test
