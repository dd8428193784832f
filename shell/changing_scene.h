#pragma once
// Button handlers that change scene at once, without the loading scene, and
// the rate button that opens this app's page in the app store.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class ChangingScene : public Component {
public:
    static void Describe(ClassBuilder<ChangingScene>& c);
    void Awake() override;

    void loadscene(std::string scenename);  // with the click of clip 47
    void congratsrefreshScene();            // the congratulation screen's start-over
    void rateUs();

private:
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
