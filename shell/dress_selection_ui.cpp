/*
 * Runs the same tween id on three buttons, with one sound for the group. Both public handlers only
 * choose the id and leave the rest to Play, so opening and closing cannot drift apart.
 */
#include "shell/dress_selection_ui.h"

#include "platform/tween/tween_system.h"
#include "shell/bank_clip.h"
#include "shell/required_ref.h"

namespace snip {

void DressSelectionUI::Describe(ClassBuilder<DressSelectionUI>& c) {
    c.Field("HomeButton", &DressSelectionUI::HomeButton)
        .Field("BackButton", &DressSelectionUI::BackButton)
        .Field("ValumeButton", &DressSelectionUI::ValumeButton)
        .State("allsounds", &DressSelectionUI::allsounds)
        .Op("ButtonAnimOpen", &DressSelectionUI::ButtonAnimOpen)
        .Op("ButtonAnimClose", &DressSelectionUI::ButtonAnimClose);
}

void DressSelectionUI::Awake() { allsounds = FindBank<SoundManager>(*this); }

void DressSelectionUI::ButtonAnimOpen() { Play("Open"); }
void DressSelectionUI::ButtonAnimClose() { Play("Close"); }

void DressSelectionUI::Play(const char* id) {
    ClipPlay(allsounds, 19);
    // Each button is checked on its own, so one missing from the scene data does not keep the
    // others from moving.
    if (RequiredRef(*this, HomeButton, "HomeButton")) RestartTweens(*HomeButton, id);
    if (RequiredRef(*this, BackButton, "BackButton")) RestartTweens(*BackButton, id);
    if (RequiredRef(*this, ValumeButton, "ValumeButton")) RestartTweens(*ValumeButton, id);
}

}  // namespace snip
