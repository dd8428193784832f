#pragma once
// The ironing progress bar: its own image, filled to `values` + `barvalue`
// every frame. `values` is shared by every dress: each ironing contact adds
// to it, and the bar's start sets it back to `barvalue`. The bar's object
// is first shown by the first contact, so that contact's step is undone by
// the start and the bar opens at 2 x `barvalue`.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Image;

class IronBar : public Component {
public:
    static float values;  // shared progress
    static void Describe(ClassBuilder<IronBar>& c);
    void Start() override;
    void Update() override;

    float barvalue = 0;  // the bar's offset

private:
    Image* scrollbar = nullptr;  // the own image
};

}  // namespace snip
