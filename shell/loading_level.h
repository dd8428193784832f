#pragma once
// The loading scene's wait: 3 s after `loadscen` starts, the scene named by
// GameManager::Instance->SceneName at that moment loads; the scene named
// when it starts is prepared meanwhile (World::PrepareScene). Long-lived: the
// first one created stays for the run (on a root of its own, so nothing of
// the loading scene's picture survives with it) and a later copy removes
// itself, so its Start never comes again; LoadingSceneEntry starts the wait
// on the visits after the first.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class LoadingLevel : public Component {
public:
    static LoadingLevel* instance;
    static void Describe(ClassBuilder<LoadingLevel>& c);
    LoadingLevel() : check1st(true) {}
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadScene();

    bool check1st;

private:
    Sequence loadscen();
};

}  // namespace snip
