/*
 * Runs the first cut of the dress whose area this component sits on. A trigger contact is matched
 * against a table by the names of the area and the touching object, and the matching row supplies
 * the waits of the Cut sequence. Cut ends the scissors' motion and sound, plays the cut's
 * animation, shows the objects of the second cut and finally calls secondcoll() on the second-cut
 * area. Start holds both animators beforehand, so that Cut can release the first one at the right
 * moment.
 */
#include "stages/cessor_collission1.h"

#include <array>
#include <string_view>

#include "shell/bank_clip.h"
#include "stages/cessor_collission.h"
#include "stages/cut_steps.h"
#include "stages/dress_colour.h"
#include "stages/scene_refs.h"

namespace snip {

struct FirstCutRow {
    std::string_view area;      // the first-cut area's object name
    std::string_view sequence;
    double cutSeconds;          // T1: the cutting scissors run, the snipping sound plays
    double animationSeconds;    // T2: the first cut's animation before the second scissors show
    bool clipAtAnimation;       // clip 19 as the animation starts
};

namespace {

// By DressColour; the waits match each dress's scissors motion.
constexpr std::array<FirstCutRow, kDressCount> kFirstCuts{{
    {"FirstCollission", "blue1done", 13, 1, false},
    {"GreenFirstCollission", "green1done", 14, 1, false},
    {"PinkFirstCollission", "pink1done", 14, 1.5, false},
    {"PurpleFirstCollission", "Purple1done", 17, 1.5, true},
    {"RedFirstCollission", "Red1done", 14.5, 1.5, true},
}};

constexpr std::string_view kScissors = "Cessor";
constexpr int kCutDoneClip = 19;

}  // namespace

void CessorCollission1::Describe(ClassBuilder<CessorCollission1>& c) {
    c.Field("cessorsound", &CessorCollission1::cessorsound)
        .Field("FirstCessor", &CessorCollission1::FirstCessor)
        .Field("c1", &CessorCollission1::c1)
        .Field("c2", &CessorCollission1::c2)
        .Field("c3", &CessorCollission1::c3)
        .Field("c4", &CessorCollission1::c4)
        .Field("cessor", &CessorCollission1::cessor)
        .Field("firstcut", &CessorCollission1::firstcut)
        .Field("secondcut", &CessorCollission1::secondcut)
        .Field("secondcoll", &CessorCollission1::secondcoll)
        .Field("cessorindicator", &CessorCollission1::cessorindicator)
        .State("allsounds", &CessorCollission1::allsounds);
}

void CessorCollission1::Start() {
    EnableAnimator(firstcut, false);
    EnableAnimator(secondcut, false);
    allsounds = FindBank<SoundManager>(*this);
}

void CessorCollission1::OnTriggerEnter2D(SceneObject& other) {
    for (const FirstCutRow& row : kFirstCuts) {
        // Both names must match, so anything else crossing the area is ignored. The area names in
        // the table differ, so one contact starts at most one cut.
        if (Object().Name() != row.area || other.Name() != kScissors) continue;
        other.SetActive(false);
        SetActive(FirstCessor, true);
        StartSound(cessorsound);
        StartSequence(Cut(row), row.sequence);
    }
}

// For the blue dress the waits add up to this: the animation starts at 13 s, the second scissors
// appear at 14 s, and firstcut goes off at 15 s.
Sequence CessorCollission1::Cut(const FirstCutRow& row) {
    co_await Wait(row.cutSeconds);
    PauseTweensOf({c1, c2, c3, c4});
    StopSound(cessorsound);
    EnableAnimator(firstcut, true);
    if (row.clipAtAnimation) ClipPlay(allsounds, kCutDoneClip);
    co_await Wait(row.animationSeconds);
    SetActive(FirstCessor, false);
    SetActive(cessor, true);
    SetActive(cessorindicator, true);
    // This has to come before Instance is read below, because showing the area is what creates the
    // component that Instance points to.
    SetActive(secondcoll, true);
    co_await Wait(1);
    SetActive(firstcut, false);
    if (CessorCollission::Instance) CessorCollission::Instance->secondcoll();
}

}  // namespace snip
