/*
 * Swaps the queue out under the lock and runs it unlocked, so an action can call ExecuteInUpdate
 * without deadlock.
 */
#include "platform/ads/main_thread_executor.h"

namespace snip {

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadExecutor::RunPending() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& a : running_) a();
    running_.clear();
}

}  // namespace snip
