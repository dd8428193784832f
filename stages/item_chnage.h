#pragma once
// The object a dress piece touches on its way to the doll: it shows that
// dress's item set (and hides the others) at every new touch, with clip 45.
// It opens the working stage with clip 41 and every item set hidden.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class ItemChnage : public Component {
public:
    static void Describe(ClassBuilder<ItemChnage>& c);
    void Start() override;
    void OnTriggerEnter2D(SceneObject& other) override;

    // Hides the five item sets.
    void disbaleitems();

    std::vector<SceneObject*> items;     // the item sets, by DressColour; the first five count
    std::vector<SceneObject*> dressbtn;  // not used by the code
    bool bol = true;                     // not used further

private:
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
