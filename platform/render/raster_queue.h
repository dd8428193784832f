#pragma once
// Worker threads that rasterise SVG sprites off the frame. Finished rasters
// wait here as surfaces until the main thread takes them and makes textures.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/svg_raster.h"

namespace snip {

class RasterQueue {
public:
    explicit RasterQueue(int threads);
    // Drops the jobs not started, waits for the running ones, frees every surface not taken.
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    void Push(SvgRasterJob job);

    // Cheap enough to ask on every sprite drawn.
    bool HasResults() const { return hasResults_.load(std::memory_order_acquire); }
    // Moves the finished rasters into `out`, which must be empty; its storage is reused.
    void TakeResults(std::vector<SvgRasterResult>& out);
    // Blocks until at least one raster is finished. Only call it with jobs pushed and not taken.
    void WaitForResults();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the queue is stopping
    std::condition_variable done_;  // a result came
    std::deque<SvgRasterJob> jobs_;
    std::vector<SvgRasterResult> results_;
    std::atomic<bool> hasResults_{false};
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace snip
