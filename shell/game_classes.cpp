/*
 * Gathers the registration functions of the engine and the game into a single call, so whoever
 * loads scenes knows the same classes. A class added to an existing group arrives through that
 * group's function; a new group needs a line of its own below.
 */
#include "shell/game_classes.h"

#include "ads/register_ads.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/register_ui.h"
#include "promo/register_promo.h"
#include "sandbox/register_sandbox.h"
#include "shell/register_shell.h"
#include "stages/register_stages.h"

namespace snip {

void RegisterGameClasses(ClassRegistry& registry) {
    RegisterUiComponents(registry);
    RegisterTweenComponents(registry);
    RegisterAnimComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterSandboxComponents(registry);
    RegisterShellComponents(registry);
    RegisterStageComponents(registry);
    RegisterAdsComponents(registry);
    RegisterPromoComponents(registry);
}

}  // namespace snip
