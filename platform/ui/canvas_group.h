#pragma once
// Multiplies the alpha of everything under its object and can let pointer
// hits pass through the subtree (while a held piece is dragged over targets).
// A disabled group has no effect.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class CanvasGroup : public Component {
public:
    static void Describe(ClassBuilder<CanvasGroup>& c) {
        c.Field("alpha", &CanvasGroup::alpha)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("interactable", &CanvasGroup::interactable);
    }
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;  // false: buttons under it ignore presses and clicks
};

// No enabled group on the object or above it has interactable off.
bool InteractableInHierarchy(const SceneObject& o);

}  // namespace snip
