#pragma once
// A placement: the ad overlay shows whenever this object becomes active.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class LoadAd : public Component {
public:
    static void Describe(ClassBuilder<LoadAd>&) {}
    void OnEnable() override;
};

}  // namespace snip
