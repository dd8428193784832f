/*
 * Ends the stitching of one dress and passes the change of stage to StartFadeHandOff. The colour
 * entries all run StitchingDone, differing only in the colour and the sequence name. It acts on
 * the sewing machine through the pedal's shared instance, then fills in a FadeHandOff that this
 * component owns as a running sequence.
 */
#include "stages/goto_iron_level.h"

#include "platform/core/singleton.h"
#include "shell/bank_clip.h"
#include "stages/cut_steps.h"
#include "stages/fade_hand_off.h"
#include "stages/machine_steps.h"
#include "stages/paidalanim.h"
#include "stages/scene_refs.h"

namespace snip {

GotoIronLevel* GotoIronLevel::Instance = nullptr;

namespace {
constexpr int kStitchingDoneClip = 38;
}

void GotoIronLevel::Describe(ClassBuilder<GotoIronLevel>& c) {
    c.Field("stichinglevel", &GotoIronLevel::stichinglevel)
        .Field("ironlevel", &GotoIronLevel::ironlevel)
        .Field("irondresses", &GotoIronLevel::irondresses)
        .Field("Fadeimage", &GotoIronLevel::Fadeimage)
        .Field("finalparticle", &GotoIronLevel::finalparticle)
        .State("allsounds", &GotoIronLevel::allsounds)
        .Op("irondressfalse", &GotoIronLevel::irondressfalse)
        .Op("bluestichingdone", &GotoIronLevel::bluestichingdone)
        .Op("Greenstichingdone", &GotoIronLevel::Greenstichingdone)
        .Op("Pinkstichingdone", &GotoIronLevel::Pinkstichingdone)
        .Op("Purplestichingdone", &GotoIronLevel::Purplestichingdone)
        .Op("Redstichingdone", &GotoIronLevel::Redstichingdone);
}

void GotoIronLevel::Awake() {
    Instance = this;
    allsounds = FindBank<SoundManager>(*this);
    irondressfalse();
}

void GotoIronLevel::OnDestroy() { ReleaseInstance(this, Instance); }

void GotoIronLevel::irondressfalse() {
    for (SceneObject* o : irondresses) SetActive(o, false);
}

// Without a pedal (none was created, or it is gone) there is no machine to stop.
void GotoIronLevel::StopMachine() {
    // Read afresh on each call, so a pedal created or destroyed between two entries is handled.
    paidalanim* pedal = paidalanim::Instance;
    if (!pedal) return;
    RestartTweensOn(pedal->foot, "Close");
    RestartTweens(pedal->Object(), "Close");
    StopSound(pedal->sweingsound);
    // The red dress's animator is held at speed 0, while those of the thread and the needle are
    // disabled.
    SetAnimatorSpeed(Present(*this, pedal->reddress) ? pedal->reddress : nullptr, 0);
    EnableAnimator(pedal->greenthread, false);
    EnableAnimator(pedal->Needle, false);
    RestartTweensOn(pedal->paidal, "Close");
}

void GotoIronLevel::StitchingDone(DressColour colour, std::string_view sequence) {
    StopMachine();
    ClipPlay(allsounds, kStitchingDoneClip);
    if (finalparticle) finalparticle->Play();
    // The hand-off only switches the chosen dress on, so one shown by an earlier entry has to be
    // hidden here.
    irondressfalse();
    FadeHandOff h;
    h.fade = Fadeimage;
    h.leave = stichinglevel;
    h.enter = ironlevel;
    h.shown = {At(irondresses, Index(colour)), nullptr};
    h.order = FadeHandOff::Order::LeaveAfterFade;
    // The two fade waits keep their default of 1 s, so the stitching root goes after 2 + 1 + 1 +
    // 0.2 = 4.2 s.
    h.leadWait = 2;
    h.leaveWait = 0.2;
    StartFadeHandOff(*this, h, sequence);
}

}  // namespace snip
