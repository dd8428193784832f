#pragma once
// The dress-selection screen's dress buttons: a tap fades from the selection
// panel to the cutting stage of that dress.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class gotostiching : public Component {
public:
    static void Describe(ClassBuilder<gotostiching>& c);
    void Awake() override;
    void Start() override;

    // The dress buttons' handler, 0..4 in DressColour order; any other
    // argument does nothing.
    void gotocuttinglevel(int i);
    // Hides every dress and white layer of the cutting stage.
    void dressdisable();

    SceneObject* dressselection = nullptr;
    SceneObject* fabriccutting = nullptr;
    std::vector<SceneObject*> whitelayerdress;  // by DressColour
    std::vector<SceneObject*> dresses;          // by DressColour
    SceneObject* fadeImage = nullptr;

private:
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
