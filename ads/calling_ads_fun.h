#pragma once
// On the ad overlay's ad object: when it shows, the first network's
// interstitial is asked to load again; when it goes (deactivated, or
// destroyed with its scene) an interstitial is asked for, first network first.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class callingAdsFun : public Component {
public:
    static void Describe(ClassBuilder<callingAdsFun>&) {}
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace snip
