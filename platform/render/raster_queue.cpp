#include "platform/render/raster_queue.h"

namespace snip {

RasterQueue::RasterQueue(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

RasterQueue::~RasterQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void RasterQueue::Push(SvgRasterJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void RasterQueue::TakeResults(std::vector<SvgRasterResult>& out) {
    std::lock_guard lock(mutex_);
    out.swap(results_);
    hasResults_.store(false, std::memory_order_release);
}

void RasterQueue::WaitForResults() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !results_.empty(); });
}

void RasterQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        SvgRasterJob job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        SvgRasterResult result = RasteriseSvg(job);
        if (result.surface)
            result.texturePixels = ReadyPixels::ForBytes(static_cast<std::size_t>(result.surface->pitch) *
                                                         static_cast<std::size_t>(result.surface->h));
        lock.lock();
        results_.push_back(std::move(result));
        hasResults_.store(true, std::memory_order_release);
        done_.notify_all();
    }
}

}  // namespace snip
