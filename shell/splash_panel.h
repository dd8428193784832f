#pragma once
// A splash screen that leads to the scene at build index 1 after 3 s by itself.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class SplashPanel : public Component {
public:
    static void Describe(ClassBuilder<SplashPanel>&) {}
    void Start() override;

private:
    Sequence changeScene();
};

}  // namespace snip
