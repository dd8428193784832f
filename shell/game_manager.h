#pragma once
// The game record: one instance for the whole run; other components read and
// write its fields through GameManager::Instance. Nothing of it is stored
// between runs.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class GameManager : public Component {
public:
    static GameManager* Instance;
    static void Describe(ClassBuilder<GameManager>& c);
    GameManager() : SceneName("MainMenu") {}
    void Awake() override;
    void OnDestroy() override;

    int reddress = 0;     // stitched dots per dress, never reset during a run
    int Pinkdress = 0;
    int Purpledress = 0;
    int greendress = 0;
    int bluedress = 0;
    std::string SceneName;  // the scene the loading scene loads next
    int itemcount = 0;      // working-stage item buttons used, back to 0 at 5
    bool backbutton = false;
    int cpcount = 0;
    int level1 = 0;         // wardrobe categories used, back to 0 at 4
};

}  // namespace snip
