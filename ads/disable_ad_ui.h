#pragma once
// Hides its own object 0.95 s after each activation. The wait belongs to
// the object: deactivating it sooner ends the wait, and the next
// activation starts a new one.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class DisableAdUi : public Component {
public:
    static void Describe(ClassBuilder<DisableAdUi>&) {}
    void OnEnable() override;

private:
    Sequence disableui();
};

}  // namespace snip
