#pragma once
// The iron the child rubs over the dress: dragging the object named "Iron"
// hides the iron hint; letting it go restarts the "Back" tween of
// `animationOBJ` and stops the ironing particles of the current dress
// (IronGreenCollission::Instance).
#include "platform/core/class_registry.h"
#include "stages/draggable_tool.h"

namespace snip {

class MyDragScript final : public DraggableTool {
public:
    static void Describe(ClassBuilder<MyDragScript>& c) {
        DescribeTool(c);
        c.Field("ironindicator", &MyDragScript::ironindicator).Field("animationOBJ", &MyDragScript::animationOBJ);
    }

    SceneObject* ironindicator = nullptr;  // the iron hint
    SceneObject* animationOBJ = nullptr;   // holds the "Back" tween

protected:
    void BeforeDragMove() override;
    void BeforeReturn() override;
};

}  // namespace snip
