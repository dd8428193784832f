#pragma once
// The hand-off from ironing to the working stage, called by the finished
// ironing dress on GotoworkingLevel::Instance in the middle of its fade: it
// switches the ironing stage off and the working stage on with the working
// dress of the same colour, at once and without waits of its own. Its object
// must lie outside the working stage (nothing there is created before that
// stage first shows) and outside the ironing stage.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "stages/dress_colour.h"

namespace snip {

class GotoworkingLevel : public Component {
public:
    static GotoworkingLevel* Instance;  // the last one created
    static void Describe(ClassBuilder<GotoworkingLevel>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides every working dress.
    void workingdressfalse();
    void Blueitems() { ShowWorking(DressColour::Blue); }
    void greenitems() { ShowWorking(DressColour::Green); }
    void Pinkitems() { ShowWorking(DressColour::Pink); }
    void Purpleitems() { ShowWorking(DressColour::Purple); }
    void Reditems() { ShowWorking(DressColour::Red); }

    SceneObject* workingLevel = nullptr;
    SceneObject* IronLevel = nullptr;
    std::vector<SceneObject*> workingdresses;  // by DressColour
    SceneObject* fadeimage = nullptr;          // hidden by every entry

private:
    void ShowWorking(DressColour colour);
};

}  // namespace snip
