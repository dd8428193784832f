#pragma once
// The consent panel in front of the main menu. Until "PolicyAgreed" is
// saved as 1 the menu content (`Game`) stays hidden behind it; from then on
// every start shows the menu at once and hands the consent record to the
// second ad network again.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class PrivacyPolicy : public Component {
public:
    static void Describe(ClassBuilder<PrivacyPolicy>& c);
    void Awake() override;
    void Start() override;

    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();

    SceneObject* Game = nullptr;

private:
    // The privacy-policy document: project.json "game"."privacyPolicyUrl".
    std::string PrivacyPolicyLink;
};

}  // namespace snip
