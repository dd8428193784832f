/*
 * Looks up the sound bank on waking and hands it to a delayed sequence for the opening clip.
 */
#include "stages/ironstartersound.h"

#include "stages/delayed_clip.h"

namespace snip {

void Ironstartersound::Describe(ClassBuilder<Ironstartersound>& c) {
    c.State("allsounds", &Ironstartersound::allsounds);
}

void Ironstartersound::Awake() {
    allsounds = FindBank<SoundManager>(*this);
    StartSequence(ClipPlayAfter(allsounds, 1, 15), "ironsound");
}

}  // namespace snip
