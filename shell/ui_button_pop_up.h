#pragma once
// A stage screen's home, pause and volume buttons, shown and hidden with
// their "Open" and "Close" tweens, and the working stage's pop-up panel:
// its outer object is active only while the panel shows, and stays active
// for 0.8 s after closing so the panel's "Close" tween can play. Every open
// and close plays clip 19.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class UIButtonPopUp : public Component {
public:
    static void Describe(ClassBuilder<UIButtonPopUp>& c);
    void Awake() override;

    void ButtonAnimOpen();
    void ButtonAnimClose();
    void workingpopupOpen();
    void workingpopupclose();

    SceneObject* HomeButton = nullptr;
    SceneObject* PauseButton = nullptr;
    SceneObject* ValumeButton = nullptr;
    SceneObject* popUpParent = nullptr;
    SceneObject* popUpChild = nullptr;

private:
    void PlayButtons(const char* id);
    Sequence workingPopClose();
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
