#pragma once
// A dress piece of the working stage, carried onto its place on the doll.
// Its own box collider is off while it is carried and on from each pointer
// up, so it meets its place only once it is let go there. Dragging it also
// hides the stage's hint hand and item hint (WorkingItemsEnables::Instance).
#include "platform/core/class_registry.h"
#include "stages/draggable_tool.h"

namespace snip {

class DressesDrag final : public DraggableTool {
public:
    static void Describe(ClassBuilder<DressesDrag>& c) { DescribeTool(c); }

protected:
    void OnCreated() override;
    void BeforeDragMove() override;
    void BeforeReturn() override;

private:
    void SwitchCollider(bool on);
};

}  // namespace snip
