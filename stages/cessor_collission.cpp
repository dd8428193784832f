/*
 * Plays a dress's second cut from the moment the scissors touch its area until the next step of
 * the level takes over. OnTriggerEnter2D finds the table row for this object's name, swaps the
 * scissors and starts Cut. Cut then times the snipping, the outline animation and the finale by
 * that row, and ends by calling the row's member function on GotoNextLevel. The same class serves
 * all the dresses; only the row differs.
 */
#include "stages/cessor_collission.h"

#include <array>
#include <string_view>

#include "platform/anim/particle_system.h"
#include "platform/core/singleton.h"
#include "shell/bank_clip.h"
#include "stages/cut_steps.h"
#include "stages/dress_colour.h"
#include "stages/goto_next_level.h"
#include "stages/scene_refs.h"

namespace snip {

// All that differs between the dresses: the name that selects the row, the two waits, and the
// GotoNextLevel member called at the end.
struct SecondCutRow {
    std::string_view area;      // the second-cut area's object name
    std::string_view sequence;
    double cutSeconds;          // T1: the cutting scissors run, the snipping sound plays
    double settleSeconds;       // T2: before the outline animation
    void (GotoNextLevel::*handOff)();
};

namespace {

// By DressColour; the waits match each dress's scissors motion.
constexpr std::array<SecondCutRow, kDressCount> kSecondCuts{{
    {"2ndCollission", "blueDone", 17, 1, &GotoNextLevel::BlueGotonext},
    {"Green2ndCollission", "GreenDone", 16, 1, &GotoNextLevel::GreenGotonext},
    {"Pink2ndCollission", "PinkDone", 12, 0.5, &GotoNextLevel::PinkGotonext},
    {"Purple2ndCollission", "PurpleDone", 15, 0.5, &GotoNextLevel::PurpleGotonext},
    {"Red2ndCollission", "RedDone", 12.6, 0.5, &GotoNextLevel::RedGotonext},
}};

constexpr std::string_view kScissors = "Cessor2";
constexpr int kOutlineClip = 19;
constexpr int kFinaleClip = 40;

}  // namespace

CessorCollission* CessorCollission::Instance = nullptr;

void CessorCollission::Describe(ClassBuilder<CessorCollission>& c) {
    c.Field("secondcessor", &CessorCollission::secondcessor)
        .Field("firstcoll", &CessorCollission::firstcoll)
        .Field("cessorsound", &CessorCollission::cessorsound)
        .Field("dressoutline2", &CessorCollission::dressoutline2)
        .Field("finalparticle", &CessorCollission::finalparticle)
        .State("allsounds", &CessorCollission::allsounds)
        .Field("c1", &CessorCollission::c1)
        .Field("c2", &CessorCollission::c2)
        .Field("c3", &CessorCollission::c3)
        .Field("c4", &CessorCollission::c4)
        .Op("secondcoll", &CessorCollission::secondcoll);
}

void CessorCollission::Awake() {
    // Takes the place of an earlier instance without a check, so the latest one to wake is the one
    // reached.
    Instance = this;
    allsounds = FindBank<SoundManager>(*this);
}

void CessorCollission::OnDestroy() { ReleaseInstance(this, Instance); }

void CessorCollission::secondcoll() { SetActive(firstcoll, false); }

void CessorCollission::OnTriggerEnter2D(SceneObject& other) {
    for (const SecondCutRow& row : kSecondCuts) {
        // Both names must match: this object's picks the dress, the other's must be the scissors.
        // Area names are unique in the table, so one touch starts at most one cut.
        if (Object().Name() != row.area || other.Name() != kScissors) continue;
        other.SetActive(false);
        SetActive(secondcessor, true);
        StartSound(cessorsound);
        // Cut keeps a reference to the row across its waits. That holds because kSecondCuts lasts
        // for the whole run; a row built on the stack would be gone by the first resume.
        StartSequence(Cut(row), row.sequence);
    }
}

// The waits add up to cutSeconds + settleSeconds + 4.5: the blue dress takes 17 + 1 + 4.5 = 22.5 s
// from touch to hand-off, the red one 12.6 + 0.5 + 4.5 = 17.6 s.
Sequence CessorCollission::Cut(const SecondCutRow& row) {
    co_await Wait(row.cutSeconds);
    PauseTweensOf({c1, c2, c3, c4});
    StopSound(cessorsound);
    co_await Wait(row.settleSeconds);
    ClipPlay(allsounds, kOutlineClip);
    EnableAnimator(dressoutline2, true);
    // The time the outline animation has before its object is switched off; a longer animation
    // needs a longer wait.
    co_await Wait(1);
    SetActive(secondcessor, false);
    SetActive(dressoutline2, false);
    co_await Wait(0.5);
    if (finalparticle) finalparticle->Play();
    ClipPlay(allsounds, kFinaleClip);
    co_await Wait(3);
    // Looked up after the waits, so the instance alive now gets the call; if there is none, the
    // sequence ends without a hand-off.
    if (GotoNextLevel::Instance) (GotoNextLevel::Instance->*row.handOff)();
}

}  // namespace snip
