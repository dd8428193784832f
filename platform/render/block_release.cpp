#include "platform/render/block_release.h"

#include <malloc.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace snip {
namespace {

class Releaser {
public:
    // Never destroyed: SDL may free a texture from an exit handler, after
    // static objects are gone. What is still queued at exit goes with the process.
    static Releaser& Instance() {
        static Releaser* releaser = new Releaser;
        return *releaser;
    }

    void Push(void* block) {
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(block);
        }
        wake_.notify_one();
    }

    void WaitUntilEmpty() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return queued_.empty() && !freeing_; });
    }

private:
    Releaser() { std::thread([this] { Run(); }).detach(); }

    void Run() {
        std::vector<void*> batch;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !queued_.empty(); });
            batch.swap(queued_);
            freeing_ = true;
            lock.unlock();
            for (void* block : batch) std::free(block);
            batch.clear();
            lock.lock();
            freeing_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<void*> queued_;
    bool freeing_ = false;
};

}  // namespace

void ReleaseBlock(void* block) {
    if (!block) return;
    if (malloc_usable_size(block) < kOwnMappingBytes) {
        std::free(block);
        return;
    }
    Releaser::Instance().Push(block);
}

void WaitForReleasedBlocks() { Releaser::Instance().WaitUntilEmpty(); }

}  // namespace snip
