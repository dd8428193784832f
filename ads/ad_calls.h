#pragma once
// The ad façade the rest of the game calls: an interstitial with either
// network first, a reload of the first network's interstitial, a rewarded
// ad for a named reward, and the reward announced through
// OnRewardCompleted. Long-lived (the persistent-singleton rule). The three
// show operations never let a failure out: each logs its fixed text (its
// trailing blanks are part of it) followed by the failure's message.
#include <string>

#include "ads/reward_event.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class AdCalls : public Component {
public:
    static AdCalls* instance;
    // Raised with the reward name when a reward is paid.
    static RewardEvent OnRewardCompleted;
    static void Describe(ClassBuilder<AdCalls>& c);
    // True when the device has at least 1536 MB of system memory (false with no AdCalls live).
    static bool IsValidSDK();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestAdmobInterstitial();
    void Admob_Korvo();
    void Korvo_Admob();
    void RewardVideo(std::string _reward);
    void RewardUser();

private:
    std::string reward;
    bool sdkvalid = false;
};

}  // namespace snip
