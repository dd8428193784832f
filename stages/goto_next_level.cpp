/*
 * Swaps the cutting root for the stitching root behind the fade, bringing on the dress and the
 * hint of one colour. Every colour entry goes through GotoStitching, which clears both lists and
 * leaves the timed part to StartFadeHandOff.
 */
#include "stages/goto_next_level.h"

#include "platform/core/singleton.h"
#include "stages/fade_hand_off.h"
#include "stages/scene_refs.h"

namespace snip {

GotoNextLevel* GotoNextLevel::Instance = nullptr;

void GotoNextLevel::Describe(ClassBuilder<GotoNextLevel>& c) {
    c.Field("cuttinglevel", &GotoNextLevel::cuttinglevel)
        .Field("stichinglevel", &GotoNextLevel::stichinglevel)
        .Field("FadeImage", &GotoNextLevel::FadeImage)
        .Field("stichingDresses", &GotoNextLevel::stichingDresses)
        .Field("Indicators", &GotoNextLevel::Indicators)
        .Op("dressesfalse", &GotoNextLevel::dressesfalse)
        .Op("BlueGotonext", &GotoNextLevel::BlueGotonext)
        .Op("GreenGotonext", &GotoNextLevel::GreenGotonext)
        .Op("PinkGotonext", &GotoNextLevel::PinkGotonext)
        .Op("PurpleGotonext", &GotoNextLevel::PurpleGotonext)
        .Op("RedGotonext", &GotoNextLevel::RedGotonext);
}

void GotoNextLevel::Awake() { Instance = this; }
void GotoNextLevel::Start() { dressesfalse(); }
void GotoNextLevel::OnDestroy() { ReleaseInstance(this, Instance); }

void GotoNextLevel::dressesfalse() {
    for (SceneObject* o : stichingDresses) SetActive(o, false);
    for (SceneObject* o : Indicators) SetActive(o, false);
}

void GotoNextLevel::GotoStitching(DressColour colour, std::string_view sequence) {
    dressesfalse();
    FadeHandOff h;
    h.fade = FadeImage;
    h.leave = cuttinglevel;
    h.enter = stichinglevel;
    // Both lists must follow the DressColour order: Purple has index 3 and takes the fourth dress
    // and the fourth hint.
    h.shown = {At(stichingDresses, Index(colour)), At(Indicators, Index(colour))};
    h.order = FadeHandOff::Order::LeaveFirst;
    // With no lead wait set the fade comes up at once, the roots change after 1 s and the fade
    // image goes after 2 s.
    StartFadeHandOff(*this, h, sequence);
}

}  // namespace snip
