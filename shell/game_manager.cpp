/*
 * Publishes the record's fields to scene data and ties Instance to the component's life: Awake
 * claims it and OnDestroy gives it up. Until the first Awake it is null, so code that may run
 * earlier has to check it, as GotoScene does.
 */
#include "shell/game_manager.h"

#include "platform/core/singleton.h"

namespace snip {

GameManager* GameManager::Instance = nullptr;

void GameManager::Describe(ClassBuilder<GameManager>& c) {
    c.Field("reddress", &GameManager::reddress)
        .Field("Pinkdress", &GameManager::Pinkdress)
        .Field("Purpledress", &GameManager::Purpledress)
        .Field("greendress", &GameManager::greendress)
        .Field("bluedress", &GameManager::bluedress)
        .Field("SceneName", &GameManager::SceneName)
        .Field("itemcount", &GameManager::itemcount)
        .Field("backbutton", &GameManager::backbutton)
        .Field("cpcount", &GameManager::cpcount)
        .Field("level1", &GameManager::level1);
}

void GameManager::Awake() { KeepFirstInstance(this, Instance); }
void GameManager::OnDestroy() { ReleaseInstance(this, Instance); }

}  // namespace snip
