#pragma once
// The first ad network's main-thread executor: any thread hands it an
// action, and the action runs on the main thread at the start of the next
// frame (before the components' updates), in the order handed in. Actions
// handed in while the queue runs wait for the frame after.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/world.h"

namespace snip {

class MainThreadExecutor : public WorldSystem {
public:
    void ExecuteInUpdate(std::function<void()> action);  // any thread
    void RunPending();                                   // main thread
    void BeginFrame(World&) override { RunPending(); }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace snip
