#pragma once
// A splash screen that leads to "MainMenu" after 5 s by itself.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Splash : public Component {
public:
    static void Describe(ClassBuilder<Splash>&) {}
    void Start() override;

private:
    Sequence SplashScene();
};

}  // namespace snip
