/*
 * Binds the shell's component classes to name strings in the registry the caller passes in. Each
 * string is spelled exactly like its class, so renaming a class here means deciding whether its
 * registered name changes too.
 */
#include "shell/register_shell.h"

#include "shell/changing_scene.h"
#include "shell/dress_selection_ui.h"
#include "shell/follow_sound_setting.h"
#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/grownup_gate.h"
#include "shell/loading_level.h"
#include "shell/loading_scene_entry.h"
#include "shell/on_of_sounds.h"
#include "shell/privacy_policy.h"
#include "shell/rotate.h"
#include "shell/scroll_view_script.h"
#include "shell/sound_manager.h"
#include "shell/sounds_manager.h"
#include "shell/splash.h"
#include "shell/splash_panel.h"
#include "shell/stage_pause.h"
#include "shell/ui_button_pop_up.h"

namespace snip {

void RegisterShellComponents(ClassRegistry& c) {
    c.Add<GameManager>("GameManager");
    // SoundManager and SoundManager2 are clip banks that share the base ClipBank, which has no
    // entry of its own. SoundsManager, one letter away, is a different class that handles the mute
    // setting, so take care not to swap them.
    c.Add<SoundManager>("SoundManager");
    c.Add<SoundManager2>("SoundManager2");
    c.Add<SoundsManager>("SoundsManager");
    c.Add<OnOFSounds>("OnOFSounds");
    // Splash loads its next scene by name, SplashPanel by build index.
    c.Add<Splash>("Splash");
    c.Add<SplashPanel>("SplashPanel");
    c.Add<PrivacyPolicy>("PrivacyPolicy");
    c.Add<GotoScene>("GotoScene");
    c.Add<LoadingLevel>("LoadingLevel");
    c.Add<LoadingSceneEntry>("LoadingSceneEntry");
    c.Add<ChangingScene>("ChangingScene");
    c.Add<DressSelectionUI>("DressSelectionUI");
    c.Add<UIButtonPopUp>("UIButtonPopUp");
    c.Add<Rotate>("Rotate");
    c.Add<ScrollViewScript>("ScrollViewScript");
    c.Add<FollowSoundSetting>("FollowSoundSetting");
    c.Add<GrownupGate>("GrownupGate");
    c.Add<StagePause>("StagePause");
}

}  // namespace snip
