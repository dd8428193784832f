/*
 * Drives the sewing machine from pointer events on the pedal. A press starts the sound and the
 * animstart sequence, a release starts needleanimation, and both restart tweens on this object and
 * the foot straight away. The two sequences wait before they touch the animators, so they look at
 * the dresses afresh once the wait is over.
 */
#include "stages/paidalanim.h"

#include "platform/core/singleton.h"
#include "shell/bank_clip.h"
#include "stages/cut_steps.h"
#include "stages/machine_steps.h"
#include "stages/scene_refs.h"

namespace snip {

paidalanim* paidalanim::Instance = nullptr;

namespace {
constexpr int kStageOpenClip = 9;
}

void paidalanim::Describe(ClassBuilder<paidalanim>& c) {
    c.Field("foot", &paidalanim::foot)
        .Field("Needle", &paidalanim::Needle)
        .Field("greenthread", &paidalanim::greenthread)
        .Field("paidal", &paidalanim::paidal)
        .Field("reddress", &paidalanim::reddress)
        .Field("Pinkdress", &paidalanim::Pinkdress)
        .Field("Purpledress", &paidalanim::Purpledress)
        .Field("GreenDress", &paidalanim::GreenDress)
        .Field("BlueDress", &paidalanim::BlueDress)
        .Field("indicator", &paidalanim::indicator)
        .State("allsounds", &paidalanim::allsounds)
        .Field("sweingsound", &paidalanim::sweingsound);
}

void paidalanim::Awake() { Instance = this; }
void paidalanim::OnDestroy() { ReleaseInstance(this, Instance); }

void paidalanim::Start() {
    allsounds = FindBank<SoundManager>(*this);
    // Holds the machine still until the first press, since animstart is what enables these
    // animators again.
    for (SceneObject* o : {Needle, greenthread, reddress, Pinkdress, Purpledress, BlueDress, GreenDress})
        EnableAnimator(o, false);
    StartSequence(soundplay(), "soundplay");
}

Sequence paidalanim::soundplay() {
    co_await Wait(1);
    ClipPlay(allsounds, kStageOpenClip);
}

void paidalanim::OnPointerDown(const PointerEvent&) {
    StartSound(sweingsound);
    StartSequence(animstart(), "animstart");
    RestartTweensOn(paidal, "Open");
    RestartTweens(Object(), "Open");
    RestartTweensOn(foot, "Open");
}

void paidalanim::OnPointerUp(const PointerEvent&) {
    StartSequence(needleanimation(), "needleanimation");
    RestartTweens(Object(), "Close");
    RestartTweensOn(foot, "Close");
}

Sequence paidalanim::animstart() {
    // The presence tests come after this wait, so a dress destroyed during the delay is noticed.
    co_await Wait(kStartDelay);
    // The red dress goes without the presence test the others have; a
    // destroyed one is skipped rather than touched.
    SceneObject* red = Present(*this, reddress) ? reddress : nullptr;
    // A null red is harmless here: SetAnimatorSpeed returns at once on it.
    EnableAnimator(red, true);
    SetAnimatorSpeed(red, kSewingSpeed);
    for (SceneObject* dress : {Pinkdress, Purpledress, BlueDress, GreenDress}) {
        if (!Present(*this, dress)) continue;
        SetActive(indicator, false);
        EnableAnimator(dress, true);
        SetAnimatorSpeed(dress, kSewingSpeed);
    }
    EnableAnimator(greenthread, true);
    EnableAnimator(Needle, true);
}

Sequence paidalanim::needleanimation() {
    // After a release at 1 s, the sound and motion stop at 3 s and paidal gets its "Close" tween
    // at 3.1 s.
    co_await Wait(kStopDelay);
    StopSound(sweingsound);
    SetAnimatorSpeed(Present(*this, reddress) ? reddress : nullptr, 0);
    // The thread and needle have their animators disabled, while the dresses only drop to speed 0;
    // animstart undoes both by enabling the animators and setting the speed again.
    EnableAnimator(greenthread, false);
    EnableAnimator(Needle, false);
    for (SceneObject* dress : {Pinkdress, Purpledress, BlueDress, GreenDress})
        if (Present(*this, dress)) SetAnimatorSpeed(dress, 0);
    co_await Wait(0.1);
    RestartTweensOn(paidal, "Close");
}

}  // namespace snip
