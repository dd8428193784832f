/*
 * Starts a timed sequence on each activation that ends by deactivating the object.
 */
#include "ads/disable_ad_ui.h"

namespace snip {

void DisableAdUi::OnEnable() { StartSequence(disableui(), "disableui"); }

Sequence DisableAdUi::disableui() {
    co_await Wait(0.95);
    Object().SetActive(false);
}

}  // namespace snip
