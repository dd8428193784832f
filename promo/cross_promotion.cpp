/*
 * Activates the list's object at a drawn index, or logs the object's path and the index when that
 * place is missing or null.
 */
#include "promo/cross_promotion.h"

#include <random>

#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {

void CrossPromotion::Describe(ClassBuilder<CrossPromotion>& c) {
    c.Field("AdsArray", &CrossPromotion::AdsArray).Op("CallCrossPromoAd", &CrossPromotion::CallCrossPromoAd);
}

void CrossPromotion::CallCrossPromoAd() {
    constexpr int kFirst = 0, kEnd = 1;  // the range the game has always drawn from
    // The distribution includes both its bounds, hence kEnd - 1: drawing from 0 to 0 gives index
    // 0.
    const int index = std::uniform_int_distribution<int>(kFirst, kEnd - 1)(GetWorld().Random());
    if (static_cast<size_t>(index) >= AdsArray.size() || !AdsArray[index]) {
        LogLine(Object().Path() + ": CrossPromotion: AdsArray has no object " + std::to_string(index) + " to bring up");
        return;
    }
    AdsArray[index]->SetActive(true);
}

}  // namespace snip
