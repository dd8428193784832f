#include "platform/render/text_queue.h"

namespace snip {

TextQueue::TextQueue(std::filesystem::path fontFile) : rasteriser_(std::move(fontFile)), thread_([this] { Work(); }) {}

TextQueue::~TextQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void TextQueue::Push(TextJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TextQueue::TakeResults(std::vector<TextResult>& out) {
    std::lock_guard lock(mutex_);
    out.swap(results_);
    hasResults_.store(false, std::memory_order_release);
}

void TextQueue::WaitForResults() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !results_.empty(); });
}

void TextQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        TextResult result;
        result.job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        result.surface.reset(rasteriser_.Render(result.job.Spec(), &result.error));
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
