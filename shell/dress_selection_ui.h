#pragma once
// Shows and hides the home, back and volume buttons of the dress-selection
// screen with their "Open" and "Close" tweens, each time with clip 19.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class DressSelectionUI : public Component {
public:
    static void Describe(ClassBuilder<DressSelectionUI>& c);
    void Awake() override;

    void ButtonAnimOpen();
    void ButtonAnimClose();

    SceneObject* HomeButton = nullptr;
    SceneObject* BackButton = nullptr;
    SceneObject* ValumeButton = nullptr;

private:
    void Play(const char* id);
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
