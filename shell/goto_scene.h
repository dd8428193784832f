#pragma once
// Button handlers that change scene through the loading scene: the target
// goes into GameManager::Instance->SceneName and "LoadingScene" loads it.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class GotoScene : public Component {
public:
    static GotoScene* Instance;  // the last one created
    static void Describe(ClassBuilder<GotoScene>& c);
    void Awake() override;
    void OnDestroy() override;

    void SceneName(std::string Name);
    // For buttons that go back to an earlier scene: also marks
    // GameManager::Instance->backbutton, which stays set for the run.
    void Goback(std::string Name);
};

}  // namespace snip
