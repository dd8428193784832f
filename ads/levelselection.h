#pragma once
// A placement on the dress-selection screen: the ad overlay shows whenever
// this object becomes active, but only once the player has used the back
// navigation (GameManager.backbutton, which nothing clears).
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class levelselection : public Component {
public:
    static void Describe(ClassBuilder<levelselection>&) {}
    void OnEnable() override;
};

}  // namespace snip
