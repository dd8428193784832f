/*
 * Passes a heap trim from the frame loop to a worker thread, through flags guarded by one mutex.
 */
#include "app/heap_trim.h"

#include "platform/core/free_pages.h"

namespace snip {

HeapTrimAfterSceneChange::HeapTrimAfterSceneChange() : thread_([this] { Trim(); }) {}

HeapTrimAfterSceneChange::~HeapTrimAfterSceneChange() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void HeapTrimAfterSceneChange::LateUpdate(World&, double) {
    // From 128, the 129th call signals and leaves -1, which stops further calls here.
    if (framesLeft_ < 0 || framesLeft_-- != 0) return;
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void HeapTrimAfterSceneChange::Trim() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || wanted_; });
        if (stopping_) return;
        wanted_ = false;
        // Unlocked while trimming, so LateUpdate need not wait; a new request stays in wanted_.
        lock.unlock();
        ReturnFreePages();
        lock.lock();
    }
}

}  // namespace snip
