#pragma once
// A worker thread that renders text off the frame. It owns its own
// TextRasteriser, so SDL_ttf is only ever used from this one thread; finished
// surfaces wait here until the render thread takes them and makes textures.
// A long paragraph at 2048x1536 took about 7 ms of the frame that showed it.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/pixel_memory.h"
#include "platform/render/surface_ptr.h"
#include "platform/render/text_raster.h"

namespace snip {

// A text to render: the TextSpec with its own copy of the text.
struct TextJob {
    std::string text;
    int size = 0;
    int wrap = 0;
    TextLines lines = TextLines::Left;
    TextSpec Spec() const { return {text, size, wrap, lines}; }
};

struct TextResult {
    TextJob job;
    SurfacePtr surface;         // null when it could not be made
    std::string error;          // why, when there is something to tell
    ReadyPixels texturePixels;  // for the surface's texture
};

class TextQueue {
public:
    explicit TextQueue(std::filesystem::path fontFile);
    // Drops the jobs not started, waits for the one being rendered, frees what was not taken.
    ~TextQueue();
    TextQueue(const TextQueue&) = delete;
    TextQueue& operator=(const TextQueue&) = delete;

    void Push(TextJob job);
    // Cheap enough to ask on every text drawn.
    bool HasResults() const { return hasResults_.load(std::memory_order_acquire); }
    // Moves the finished texts into `out`, which must be empty; its storage is reused.
    void TakeResults(std::vector<TextResult>& out);
    // Blocks until at least one text is finished. Only call it with jobs pushed and not taken.
    void WaitForResults();
    // Drops the jobs not started that `unwanted(job)` picks, telling each to
    // `dropped(job)`. Both are called with the queue locked: they must not use it.
    template <class Unwanted, class Dropped>
    void DropQueued(Unwanted unwanted, Dropped dropped) {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (unwanted(*it)) {
                dropped(*it);
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    void Work();

    TextRasteriser rasteriser_;  // used by the worker only
    std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the queue is stopping
    std::condition_variable done_;  // a result came
    std::deque<TextJob> jobs_;
    std::vector<TextResult> results_;
    std::atomic<bool> hasResults_{false};
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace snip
