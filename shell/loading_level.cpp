#include "shell/loading_level.h"

#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "shell/game_manager.h"

namespace snip {

LoadingLevel* LoadingLevel::instance = nullptr;

void LoadingLevel::Describe(ClassBuilder<LoadingLevel>& c) {
    c.Field("check1st", &LoadingLevel::check1st).Op("LoadScene", &LoadingLevel::LoadScene);
}

void LoadingLevel::Awake() { KeepFirstInstance(this, instance); }
void LoadingLevel::OnDestroy() { ReleaseInstance(this, instance); }
void LoadingLevel::Start() { LoadScene(); }

void LoadingLevel::LoadScene() { StartSequence(loadscen(), "loadscen"); }

Sequence LoadingLevel::loadscen() {
    // The scene named now is read and checked while the wait runs, so the
    // frame that switches only makes its objects; a name changed during the
    // wait is loaded all the same, without that head start.
    if (GameManager::Instance) GetWorld().PrepareScene(GameManager::Instance->SceneName);
    co_await Wait(3);
    // Read now, not when the wait began: a change during the wait counts.
    if (!GameManager::Instance) {
        LogLine("LoadingLevel: no GameManager lives, so no scene to load; staying in \"" + GetWorld().SceneName() + "\"");
        co_return;
    }
    GetWorld().LoadScene(GameManager::Instance->SceneName);
}

}  // namespace snip
