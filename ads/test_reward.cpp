/*
 * Asks for a rewarded ad and shows the payout in a label. Reward passes "x2" to AdCalls, which
 * raises the same string through OnRewardCompleted, and GiveReward turns it into "cash x2".
 */
#include "ads/test_reward.h"

#include "ads/ad_calls.h"
#include "platform/device/log.h"
#include "platform/ui/text.h"

namespace snip {

void testReward::Describe(ClassBuilder<testReward>& c) { c.Field("cashs", &testReward::cashs).Op("Reward", &testReward::Reward); }

void testReward::OnEnable() {
    subscription_ = AdCalls::OnRewardCompleted.Add([this](const std::string& v) { GiveReward(v); });
}

void testReward::OnDisable() {
    AdCalls::OnRewardCompleted.Remove(subscription_);
    // RewardEvent hands out handles from 1 upwards, so 0 stands for no subscription.
    subscription_ = 0;
}

void testReward::Reward() {
    if (!AdCalls::instance) {
        LogLine("testReward: no AdCalls lives; no rewarded ad to ask for");
        return;
    }
    AdCalls::instance->RewardVideo("x2");
}

void testReward::GiveReward(const std::string& rewardvalue) {
    if (!cashs) return;
    if (rewardvalue == "x2") cashs->text = "cash x2";
    else if (rewardvalue == "x4") cashs->text = "cash x4";
}

}  // namespace snip
