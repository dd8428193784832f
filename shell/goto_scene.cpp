/*
 * Hands the target scene to the game record and then loads the loading scene. Goback sets its flag
 * and takes the same path.
 */
#include "shell/goto_scene.h"

#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "shell/game_manager.h"

namespace snip {

GotoScene* GotoScene::Instance = nullptr;

void GotoScene::Describe(ClassBuilder<GotoScene>& c) {
    c.Op("SceneName", &GotoScene::SceneName).Op("Goback", &GotoScene::Goback);
}

// A newer one takes over without asking, unlike GameManager.
void GotoScene::Awake() { Instance = this; }
void GotoScene::OnDestroy() { ReleaseInstance(this, Instance); }

void GotoScene::SceneName(std::string Name) {
    if (!GameManager::Instance) {
        LogLine("GotoScene: no GameManager lives yet; staying in \"" + GetWorld().SceneName() + "\"");
        return;
    }
    // Stored before the load is requested, because the loading scene takes its target from here.
    GameManager::Instance->SceneName = std::move(Name);
    GetWorld().LoadScene("LoadingScene");
}

void GotoScene::Goback(std::string Name) {
    if (GameManager::Instance) GameManager::Instance->backbutton = true;
    SceneName(std::move(Name));
}

}  // namespace snip
