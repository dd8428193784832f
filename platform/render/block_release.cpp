#include "platform/render/block_release.h"

#include <malloc.h>
#include <sys/mman.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/page_population.h"

namespace snip {
namespace {

// The pages handed back first, then the block freed. Unmapping takes the
// process's mapping lock for writing, which stops the render thread's brk,
// mmap and the faults that need that lock until it is done: 3 to 4 ms for a
// 12.6 MB block here. Handing the pages back takes only the mapping's own
// lock, and the unmapping left after it is brief.
void Free(void* block) {
    const auto [begin, end] = WholePagesOf(block, 0, malloc_usable_size(block));
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    std::free(block);
}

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
            for (void* block : batch) Free(block);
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
