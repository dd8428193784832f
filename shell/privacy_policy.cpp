/*
 * Holds back the menu content until the player agrees, and remembers the answer. Awake fetches the
 * policy link, Start looks up the saved agreement, and the three button handlers continue, quit or
 * open the link. Both a press and a saved agreement go through OnClickContinueButton, so the steps
 * that reveal the menu exist in one place.
 */
#include "shell/privacy_policy.h"

#include "platform/ads/second_ad_network_sdk.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "shell/required_ref.h"

namespace snip {

void PrivacyPolicy::Describe(ClassBuilder<PrivacyPolicy>& c) {
    c.Field("Game", &PrivacyPolicy::Game)
        .State("PrivacyPolicyLink", &PrivacyPolicy::PrivacyPolicyLink)
        .Op("OnClickContinueButton", &PrivacyPolicy::OnClickContinueButton)
        .Op("OnClickQuitButton", &PrivacyPolicy::OnClickQuitButton)
        .Op("OnClickPrivayButton", &PrivacyPolicy::OnClickPrivayButton);
}

void PrivacyPolicy::Awake() {
    PrivacyPolicyLink = GetWorld().Settings().GameString("privacyPolicyUrl");
    if (PrivacyPolicyLink.empty())
        LogLine("PrivacyPolicy: project.json has no \"game\".\"privacyPolicyUrl\"; the privacy button opens nothing");
}

void PrivacyPolicy::Start() {
    // Only the exact value 1 skips the panel; any other stored number leaves it waiting for a
    // press.
    if (GetWorld().Service<PrefsStore>()->GetInt("PolicyAgreed") == 1) OnClickContinueButton();
}

void PrivacyPolicy::OnClickContinueButton() {
    if (RequiredRef(*this, Game, "Game")) Game->SetActive(true);
    // The SDK is optional: without it the agreement is still saved and the menu still opens.
    if (auto* sdk = GetWorld().Service<SecondAdNetworkSdk>()) sdk->SetConsent("gdpr", "consent", "true");
    else LogLine("PrivacyPolicy: no second ad network SDK in this build; the consent record goes nowhere");
    // On later starts this writes the same 1 again, which changes nothing.
    GetWorld().Service<PrefsStore>()->SetInt("PolicyAgreed", 1);
    Object().SetActive(false);
}

void PrivacyPolicy::OnClickQuitButton() {
    LogLine("PrivacyPolicy: quit chosen on the consent panel; the game ends");
    GetWorld().Service<Device>()->Quit();
}

void PrivacyPolicy::OnClickPrivayButton() {
    if (!PrivacyPolicyLink.empty()) GetWorld().Service<Device>()->OpenURL(PrivacyPolicyLink);
}

}  // namespace snip
