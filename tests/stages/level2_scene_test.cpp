// The game's dress-selection scene as a child plays it: every dress reaches
// its cutting stage, its line has eleven dots a finger can trace in one go,
// the cutting scissors move for exactly the first wait of their cut, and the
// tracer and the hints of the line and of the scissors go once the first cut
// begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/device/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "stages/gotostiching.h"
#include "stages/pinting_maager.h"
#include "tests/stages/stage_dresses.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

using Dress = StageDress;
constexpr auto& kDresses = kStageDresses;

class Level2Scene : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture log;
        world.LoadGameScene("Level2Selection");
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        world.Frames(2);
    }
    SceneObject& Stage(const Dress& d) { return world.At(std::string("Canvas/Cutting/") + d.name); }
    // The dots of a dress with its tag, in scene order.
    std::vector<SceneObject*> Dots(const Dress& d) {
        std::vector<SceneObject*> dots;
        std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
            if (o.Tag() == d.dotTag) dots.push_back(&o);
            for (auto& c : o.Children()) visit(*c);
        };
        visit(Stage(d));
        return dots;
    }
    GameWorld world{StageOptions(1280, 720)};
};

TEST_F(Level2Scene, EachLineHasElevenVisibleDotsFarEnoughApart) {
    for (const Dress& d : kDresses) {
        SCOPED_TRACE(d.name);
        std::vector<SceneObject*> dots = Dots(d);
        ASSERT_EQ(dots.size(), 11u);
        int right = 0, left = 0;
        for (size_t i = 0; i < dots.size(); ++i) {
            SceneObject& dot = *dots[i];
            EXPECT_TRUE(dot.Get<CircleCollider2D>());
            ASSERT_TRUE(dot.Get<Image>());
            EXPECT_FALSE(dot.Get<Image>()->Enabled()) << "shows only once traced";
            EXPECT_GE(dot.Size().x, 44) << "big enough to see";
            const std::string group = dot.Parent()->Name();
            right += group == d.rightDots;
            left += group == d.leftDots;
            if (i == 0) continue;
            const Vec3 a = dots[i - 1]->WorldPosition(), b = dot.WorldPosition();
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 60) << dots[i - 1]->Name() << " to " << dot.Name();
        }
        EXPECT_EQ(right + left, 11) << "every dot in a group its cutting scissors hide";
        EXPECT_GT(right, 0);
        EXPECT_GT(left, 0);
    }
}

TEST_F(Level2Scene, TheCuttingScissorsMoveForExactlyTheFirstWait) {
    auto motion = [](SceneObject& cutter) {
        double end = 0;
        for (const TweenDef& t : cutter.Get<Tweens>()->tweens)
            if (t.property == TweenProperty::AnchoredPosition) end = std::max(end, double(t.delay + t.duration));
        return end;
    };
    for (const Dress& d : kDresses) {
        SCOPED_TRACE(d.name);
        const std::string stage = std::string("Canvas/Cutting/") + d.name + "/";
        EXPECT_NEAR(motion(world.At(stage + FirstCutterPath(d))), d.firstT1, 1e-3);
        EXPECT_NEAR(motion(world.At(stage + SecondCutterPath(d))), d.secondT1, 1e-3);
        EXPECT_TRUE(Stage(d).FindChild(d.firstArea));
        EXPECT_TRUE(Stage(d).FindChild(d.secondArea));
    }
}

// Loads the stage scene, picks the dress at `index` and waits until its
// cutting stage is up; returns that stage.
SceneObject& OpenCutting(GameWorld& w, int index) {
    w.LoadGameScene("Level2Selection");
    w.Get<gotostiching>("StageFlow").gotocuttinglevel(index);
    w.Seconds(2.6);
    return w.At(std::string("Canvas/Cutting/") + kDresses[index].name);
}

// Drops the scissors "Cessor" on the dress's first-cut area and ticks until
// the first cutting scissors have started.
void StartFirstCut(GameWorld& w, SceneObject& stage, const Dress& d) {
    SceneObject& scissors = w.At("Canvas/Cutting/Cessor");
    scissors.SetAnchoredPosition(stage.FindChild(d.firstArea)->AnchoredPosition());
    SceneObject& cutter = w.At(stage.Path() + "/" + FirstCutterPath(d));
    for (int i = 0; i < 10 && !cutter.ActiveInHierarchy(); ++i) w.Frames(1);
    ASSERT_TRUE(cutter.ActiveInHierarchy());
    w.Frames(3);
}

// The scissors hint hangs from the scissors, undoing their place and turn:
// it rings the first-cut area and sits in the stage's frame while the
// scissors wait, and goes with them at the first cut, so a line finished
// after that (the eleventh dot showing the hint) shows nothing.
TEST(Level2Cutting, TheScissorsHintGoesWithTheScissorsAtTheFirstCut) {
    for (int i = 0; i < 5; ++i) {
        const Dress& d = kDresses[i];
        SCOPED_TRACE(d.name);
        GameWorld w{StageOptions(1280, 720)};
        SceneObject& stage = OpenCutting(w, i);
        SceneObject& hint = w.At(std::string("Canvas/Cutting/Cessor/") + d.name + "ScissorsHint");
        hint.SetActive(true);
        ASSERT_TRUE(hint.ActiveInHierarchy());
        const Vec3 area = stage.FindChild(d.firstArea)->WorldPosition();
        const Vec3 ring = hint.FindChild("Target")->WorldPosition();
        EXPECT_NEAR(ring.x, area.x, 0.5);
        EXPECT_NEAR(ring.y, area.y, 0.5);
        for (auto& part : hint.Children()) {
            const Vec2 authored = part->AnchoredPosition();
            EXPECT_NEAR(part->WorldPosition().x, authored.x, 0.5) << part->Name();
            EXPECT_NEAR(part->WorldPosition().y, authored.y, 0.5) << part->Name();
        }
        hint.SetActive(false);

        StartFirstCut(w, stage, d);
        hint.SetActive(true);  // what the eleventh dot does
        EXPECT_FALSE(hint.ActiveInHierarchy());
        w.Seconds(d.firstT1 + 3);
        EXPECT_FALSE(hint.ActiveInHierarchy()) << "through the second cut's wait";
    }
}

// The tracer and its hint wait on the mat until the first cutting scissors
// start, which put them away with the dots of the right-hand line.
TEST(Level2Cutting, TheFirstCutPutsTheTracerAndItsHintAway) {
    for (int i = 0; i < 5; ++i) {
        const Dress& d = kDresses[i];
        SCOPED_TRACE(d.name);
        GameWorld w{StageOptions(1280, 720)};
        SceneObject& stage = OpenCutting(w, i);
        SceneObject* tracer = nullptr;
        SceneObject* hint = nullptr;
        w.world->VisitPresent([&](SceneObject& o) {
            if (o.Name() == std::string(d.name) + "Tracer") tracer = &o;
            if (o.Name() == std::string(d.name) + "DotsHint") hint = &o;
        });
        ASSERT_TRUE(tracer);
        ASSERT_TRUE(hint);
        EXPECT_TRUE(tracer->ActiveInHierarchy());
        EXPECT_TRUE(hint->ActiveInHierarchy());
        for (auto& part : hint->Children()) {  // in the stage's frame
            EXPECT_NEAR(part->WorldPosition().x, part->AnchoredPosition().x, 0.5) << part->Name();
            EXPECT_NEAR(part->WorldPosition().y, part->AnchoredPosition().y, 0.5) << part->Name();
        }
        StartFirstCut(w, stage, d);
        EXPECT_FALSE(tracer->ActiveInHierarchy());
        EXPECT_FALSE(hint->ActiveInHierarchy());
        SceneObject& line = *stage.FindChild(std::string(d.name) + "Line");
        EXPECT_TRUE(line.FindChild(d.leftDots)->ActiveInHierarchy()) << "the left-hand dots wait for the second cut";
    }
}

// Every reference the stage components hold is filled in: a missing one
// would silently skip a step in front of a child.
TEST_F(Level2Scene, EveryStageReferenceIsSet) {
    const std::set<std::string> stageClasses = {
        "gotostiching", "GotoNextLevel", "CessorDrag", "CessorCollission1", "CessorCollission", "Bluecutting",
        "EnablePointing", "Pinkcutting", "Purplecutting", "RedCutting", "DressSelectionUI"};
    int checked = 0;
    world.world->VisitPresent([&](SceneObject& o) {
        for (auto& c : o.Components()) {
            if (!stageClasses.count(c->Class().name)) continue;
            ++checked;
            for (const FieldInfo& f : c->Class().fields) {
                if (!f.settable || f.typeName.find("path") == std::string::npos) continue;
                const nlohmann::json v = f.dump(*c, *world.world);
                const bool empty = v.is_null() || (v.is_array() && (v.size() < 5 || std::any_of(v.begin(), v.end(),
                                                                    [](auto& e) { return e.is_null(); })));
                EXPECT_FALSE(empty) << o.Path() << " " << c->Class().name << "." << f.name << " = " << v.dump();
            }
        }
    });
    EXPECT_GE(checked, 20) << "both screens, both scissors and four components per dress";
}

}  // namespace
}  // namespace snip::test
