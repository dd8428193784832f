/*
 * Finds the sound bank at Start and hands it to a delayed-play sequence, so the lookup precedes
 * the wait.
 */
#include "stages/working_startsound.h"

#include "stages/delayed_clip.h"

namespace snip {

void WorkingStartsound::Describe(ClassBuilder<WorkingStartsound>& c) {
    c.State("allsounds", &WorkingStartsound::allsounds);
}

void WorkingStartsound::Start() {
    allsounds = FindBank<SoundManager>(*this);
    StartSequence(ClipPlayAfter(allsounds, 1, 51), "soundplay");
}

}  // namespace snip
