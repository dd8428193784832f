#pragma once
// Moves a scroll view's content up by a fixed step (PosY, world units) each
// time a control asks; there is no bound.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class ScrollViewScript : public Component {
public:
    static ScrollViewScript* Instance;  // the last one created
    static void Describe(ClassBuilder<ScrollViewScript>& c);
    void Awake() override;
    void OnDestroy() override;

    // The content goes to (x, y + PosY, 0): its depth is reset, not kept.
    void scrollContent();

    SceneObject* Content = nullptr;
    float PosY = 0;
};

}  // namespace snip
