/*
 * Saves the clock scale and the source volumes at a pause and writes them back on continue. The
 * `paused` flag keeps the two calls paired: each returns at once when its work is already done.
 */
#include "shell/stage_pause.h"

#include "shell/bank_clip.h"
#include "shell/required_ref.h"

namespace snip {

namespace {
constexpr int kButtonClip = 19;
}

void StagePause::Describe(ClassBuilder<StagePause>& c) {
    c.Field("popUp", &StagePause::popUp)
        .Field("quiet", &StagePause::quiet)
        .State("allsounds", &StagePause::allsounds)
        .State("paused", &StagePause::paused)
        .Op("Pause", &StagePause::Pause)
        .Op("Continue", &StagePause::Continue);
}

void StagePause::Awake() { allsounds = FindBank<SoundManager>(*this); }

void StagePause::Pause() {
    // A second Pause would save the already zeroed scale and volumes, and Continue would then
    // restore silence and a stopped clock.
    if (paused) return;
    ClipPlay(allsounds, kButtonClip);
    paused = true;
    scaleBefore = GetWorld().TimeScale();
    GetWorld().SetTimeScale(0);
    volumes.clear();
    for (AudioSource* s : quiet) {
        // A null source still gets an entry, so volumes[i] keeps belonging to quiet[i].
        volumes.push_back(s ? s->volume : 0);
        if (s) s->SetVolume(0);
    }
    if (RequiredRef(*this, popUp, "popUp")) popUp->SetActive(true);
}

void StagePause::Continue() {
    if (!paused) return;
    ClipPlay(allsounds, kButtonClip);
    paused = false;
    GetWorld().SetTimeScale(scaleBefore);
    for (size_t i = 0; i < quiet.size() && i < volumes.size(); ++i)
        if (quiet[i]) quiet[i]->SetVolume(volumes[i]);
    if (popUp) popUp->SetActive(false);
}

void StagePause::OnDestroy() {
    // The time scale belongs to the world, not to this object, so it would otherwise stay at 0.
    if (paused) GetWorld().SetTimeScale(scaleBefore);
}

}  // namespace snip
