#pragma once
// The scissors the child drags onto a cut area ("Cessor", "Cessor2"):
// dragging them hides the scissors hints of all five dresses.
#include "platform/core/class_registry.h"
#include "stages/draggable_tool.h"

namespace snip {

class CessorDrag final : public DraggableTool {
public:
    static void Describe(ClassBuilder<CessorDrag>& c) {
        DescribeTool(c);
        c.Field("BlueCessorindicator", &CessorDrag::BlueCessorindicator)
            .Field("GreenCessorindicator", &CessorDrag::GreenCessorindicator)
            .Field("PinkCessorindicator", &CessorDrag::PinkCessorindicator)
            .Field("PurpleCessorindicator", &CessorDrag::PurpleCessorindicator)
            .Field("RedCessorindicator", &CessorDrag::RedCessorindicator);
    }

    SceneObject* BlueCessorindicator = nullptr;
    SceneObject* GreenCessorindicator = nullptr;
    SceneObject* PinkCessorindicator = nullptr;
    SceneObject* PurpleCessorindicator = nullptr;
    SceneObject* RedCessorindicator = nullptr;

protected:
    void BeforeDragMove() override;
};

}  // namespace snip
