/*
 * Walks from an object up to its root and answers false at the first enabled group that has
 * interactable off.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/scene_object.h"

namespace snip {

bool InteractableInHierarchy(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        for (auto& c : p->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && !g->interactable)
                return false;
    return true;
}

}  // namespace snip
