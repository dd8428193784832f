/*
 * Plays the opening and closing tweens of a stage's buttons and of its pop-up panel. The button
 * operations only restart tweens, while the panel operations also switch the outer object on and
 * off. Closing is split in two: the tween starts at once, and a named sequence hides the outer
 * object later, which lets a quick reopen cancel it.
 */
#include "shell/ui_button_pop_up.h"

#include "platform/tween/tween_system.h"
#include "shell/bank_clip.h"
#include "shell/required_ref.h"

namespace snip {

void UIButtonPopUp::Describe(ClassBuilder<UIButtonPopUp>& c) {
    c.Field("HomeButton", &UIButtonPopUp::HomeButton)
        .Field("PauseButton", &UIButtonPopUp::PauseButton)
        .Field("ValumeButton", &UIButtonPopUp::ValumeButton)
        .Field("popUpParent", &UIButtonPopUp::popUpParent)
        .Field("popUpChild", &UIButtonPopUp::popUpChild)
        .State("allsounds", &UIButtonPopUp::allsounds)
        .Op("ButtonAnimOpen", &UIButtonPopUp::ButtonAnimOpen)
        .Op("ButtonAnimClose", &UIButtonPopUp::ButtonAnimClose)
        .Op("workingpopupOpen", &UIButtonPopUp::workingpopupOpen)
        .Op("workingpopupclose", &UIButtonPopUp::workingpopupclose);
}

void UIButtonPopUp::Awake() { allsounds = FindBank<SoundManager>(*this); }

void UIButtonPopUp::ButtonAnimOpen() { PlayButtons("Open"); }
void UIButtonPopUp::ButtonAnimClose() { PlayButtons("Close"); }

void UIButtonPopUp::PlayButtons(const char* id) {
    ClipPlay(allsounds, 19);
    // Each reference is checked on its own, so one missing button is logged and the others still
    // animate.
    if (RequiredRef(*this, HomeButton, "HomeButton")) RestartTweens(*HomeButton, id);
    if (RequiredRef(*this, PauseButton, "PauseButton")) RestartTweens(*PauseButton, id);
    if (RequiredRef(*this, ValumeButton, "ValumeButton")) RestartTweens(*ValumeButton, id);
}

void UIButtonPopUp::workingpopupOpen() {
    ClipPlay(allsounds, 19);
    // A close still pending from a moment ago would hide the panel just reopened.
    StopSequences("workingPopClose");
    // The outer object comes on before the panel's tween restarts, so the "Open" motion can be
    // seen from its beginning.
    if (RequiredRef(*this, popUpParent, "popUpParent")) popUpParent->SetActive(true);
    if (RequiredRef(*this, popUpChild, "popUpChild")) RestartTweens(*popUpChild, "Open");
}

void UIButtonPopUp::workingpopupclose() {
    ClipPlay(allsounds, 19);
    if (RequiredRef(*this, popUpChild, "popUpChild")) RestartTweens(*popUpChild, "Close");
    // This name is what workingpopupOpen passes to StopSequences; if the two differ, a reopened
    // panel gets hidden by the old close.
    StartSequence(workingPopClose(), "workingPopClose");
}

Sequence UIButtonPopUp::workingPopClose() {
    // Sequences run on the game clock, so a pause holds this wait too. A "Close" tween longer than
    // 0.8 s would be cut off.
    co_await Wait(0.8);
    if (popUpParent) popUpParent->SetActive(false);
}

}  // namespace snip
