#pragma once
// The sandbox's panel button: opens and closes a panel with its "Open" and "Close" tweens.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class SandboxPanel : public Component {
public:
    static void Describe(ClassBuilder<SandboxPanel>& c);
    void Toggle();

    SceneObject* panel = nullptr;
    bool open = false;
};

}  // namespace snip
