/*
 * Switches from ironing to the working stage within one call, each colour entry going through
 * ShowWorking. Start hides the working dresses, so an entry must come after it, or the dress just
 * shown would be hidden again.
 */
#include "stages/goto_working_level.h"

#include "platform/core/singleton.h"
#include "stages/scene_refs.h"

namespace snip {

GotoworkingLevel* GotoworkingLevel::Instance = nullptr;

void GotoworkingLevel::Describe(ClassBuilder<GotoworkingLevel>& c) {
    c.Field("workingLevel", &GotoworkingLevel::workingLevel)
        .Field("IronLevel", &GotoworkingLevel::IronLevel)
        .Field("workingdresses", &GotoworkingLevel::workingdresses)
        .Field("fadeimage", &GotoworkingLevel::fadeimage)
        .Op("workingdressfalse", &GotoworkingLevel::workingdressfalse)
        .Op("Blueitems", &GotoworkingLevel::Blueitems)
        .Op("greenitems", &GotoworkingLevel::greenitems)
        .Op("Pinkitems", &GotoworkingLevel::Pinkitems)
        .Op("Purpleitems", &GotoworkingLevel::Purpleitems)
        .Op("Reditems", &GotoworkingLevel::Reditems);
}

void GotoworkingLevel::Awake() { Instance = this; }
void GotoworkingLevel::Start() { workingdressfalse(); }
void GotoworkingLevel::OnDestroy() { ReleaseInstance(this, Instance); }

void GotoworkingLevel::workingdressfalse() {
    for (SceneObject* o : workingdresses) SetActive(o, false);
}

void GotoworkingLevel::ShowWorking(DressColour colour) {
    SetActive(IronLevel, false);
    // Done before the stage root comes on, so that a dress left from an earlier entry does not
    // appear beside the new one.
    workingdressfalse();
    SetActive(workingLevel, true);
    SetActive(At(workingdresses, Index(colour)), true);
    // Goes last, when the roots and the dress beneath it are already switched.
    SetActive(fadeimage, false);
}

}  // namespace snip
