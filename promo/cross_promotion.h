#pragma once
// Brings up one promotion object out of a list when asked (a control or an
// animation event calls CallCrossPromoAd).
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class CrossPromotion : public Component {
public:
    static void Describe(ClassBuilder<CrossPromotion>& c);

    // Activates the object of `AdsArray` at an index drawn from 0 to 1, the
    // upper bound excluded: the first object, every time (promo/README.md).
    void CallCrossPromoAd();

    std::vector<SceneObject*> AdsArray;
};

}  // namespace snip
