/*
 * Shows the overlay's two objects and starts a sequence that hides them 3 s later: shown at 10 s,
 * hidden at 13 s.
 */
#include "ads/ads_manager.h"

#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "shell/required_ref.h"

namespace snip {

adsManager* adsManager::instance = nullptr;

void adsManager::Describe(ClassBuilder<adsManager>& c) {
    c.Field("canvasObject", &adsManager::canvasObject)
        .Field("adsObject", &adsManager::adsObject)
        .Op("showAds", &adsManager::showAds);
}

void adsManager::Awake() { KeepFirstInstance(this, instance); }
void adsManager::OnDestroy() { ReleaseInstance(this, instance); }

void adsManager::showAds() {
    // Each reference is tested on its own, so one that is unset does not keep the other object
    // from showing.
    if (RequiredRef(*this, canvasObject, "canvasObject")) canvasObject->SetActive(true);
    if (RequiredRef(*this, adsObject, "adsObject")) adsObject->SetActive(true);
    StartSequence(delay(), "delay");
}

Sequence adsManager::delay() {
    co_await Wait(3);
    // Looked at again after the wait: an object may have gone meanwhile.
    if (canvasObject && GetWorld().Alive(canvasObject)) canvasObject->SetActive(false);
    if (adsObject && GetWorld().Alive(adsObject)) adsObject->SetActive(false);
}

}  // namespace snip
