#pragma once
// The reward screen's receiver: its button asks for a rewarded ad for "x2",
// and the reward paid shows in the `cashs` label. It listens to
// AdCalls::OnRewardCompleted only while enabled.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Text;

class testReward : public Component {
public:
    static void Describe(ClassBuilder<testReward>& c);
    void OnEnable() override;
    void OnDisable() override;

    void Reward();

    Text* cashs = nullptr;

private:
    void GiveReward(const std::string& rewardvalue);
    int subscription_ = 0;
};

}  // namespace snip
