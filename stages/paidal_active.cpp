/*
 * Handles the choice of a thread cone. The component sits on each cone and compares its own
 * object's name with the table to find the thread to show; an object with another name does
 * nothing. A match also disables the buttons in conebuttons, so the choice is made once, and
 * uncovers the pedal for the next step.
 */
#include "stages/paidal_active.h"

#include <array>
#include <string_view>

#include "platform/ui/button.h"
#include "shell/bank_clip.h"
#include "stages/dress_colour.h"
#include "stages/scene_refs.h"

namespace snip {

namespace {

// By DressColour: the cone object's name picks the thread of the same index.
constexpr std::array<std::string_view, kDressCount> kCones{"BlueImage", "GreenImage", "PinkImage", "PurpleImage",
                                                           "RedImage"};
constexpr int kThreadOnClip = 11;

}  // namespace

void PaidalActive::Describe(ClassBuilder<PaidalActive>& c) {
    c.Field("paidalindicator", &PaidalActive::paidalindicator)
        .Field("paidalimage", &PaidalActive::paidalimage)
        .Field("gameOBjindicator", &PaidalActive::gameOBjindicator)
        .Field("threads", &PaidalActive::threads)
        .Field("conebuttons", &PaidalActive::conebuttons)
        .State("allsounds", &PaidalActive::allsounds)
        .Op("paidalactive", &PaidalActive::paidalactive)
        .Op("conebuttonsFalse", &PaidalActive::conebuttonsFalse);
}

void PaidalActive::Start() { allsounds = FindBank<SoundManager>(*this); }

void PaidalActive::paidalactive() {
    for (size_t i = 0; i < kCones.size(); ++i) {
        if (Object().Name() != kCones[i]) continue;
        ClipPlay(allsounds, kThreadOnClip);
        // Must come before the chosen thread is shown, because it hides every thread, that one
        // included.
        conebuttonsFalse();
        SetActive(At(threads, i), true);
        SetActive(gameOBjindicator, false);
        SetActive(paidalindicator, true);
        SetActive(paidalimage, false);
        return;
    }
}

void PaidalActive::conebuttonsFalse() {
    // Only the Button component goes off, so the cones stay visible; null entries and objects
    // without a Button are skipped.
    for (SceneObject* cone : conebuttons)
        if (cone)
            if (auto* b = cone->Get<Button>()) b->SetEnabled(false);
    for (SceneObject* t : threads) SetActive(t, false);
}

}  // namespace snip
