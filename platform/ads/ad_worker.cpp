/*
 * Jobs wait in scheduled_, sorted by due time, until Advance moves the due ones to ready_ under
 * the mutex. Loop takes them from there one at a time and runs each with the mutex released. In
 * lockstep, Advance then sleeps on idle_ until the queue has drained.
 */
#include "platform/ads/ad_worker.h"

namespace snip {

AdWorker::AdWorker(bool lockstep) : lockstep_(lockstep), thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        ready_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::After(double delay, std::function<void()> job) {
    scheduled_.emplace(now_ + (delay > 0 ? delay : 0), std::move(job));
}

void AdWorker::Advance(double now) {
    if (now > now_) now_ = now;
    if (scheduled_.empty() || scheduled_.begin()->first > now_ + 1e-9) return;  // the usual frame: nothing due
    bool handed = false;
    {
        std::lock_guard lock(mutex_);
        // The 1e-9 absorbs rounding: 0.1 + 0.2 gives 0.30000000000000004, yet that job still runs
        // at clock 0.3.
        while (!scheduled_.empty() && scheduled_.begin()->first <= now_ + 1e-9) {
            ready_.push_back(std::move(scheduled_.begin()->second));
            scheduled_.erase(scheduled_.begin());
            handed = true;
        }
    }
    if (!handed) return;
    wake_.notify_one();
    if (!lockstep_) return;
    std::unique_lock lock(mutex_);
    // ready_ is already empty while the last job runs, so busy_ has to be checked too.
    idle_.wait(lock, [this] { return ready_.empty() && !busy_; });
}

void AdWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !ready_.empty(); });
        if (stop_) return;
        auto job = std::move(ready_.front());
        ready_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (ready_.empty()) idle_.notify_all();
    }
}

}  // namespace snip
