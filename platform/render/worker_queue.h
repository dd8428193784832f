#pragma once
// Worker threads that turn jobs into results off the frame: the sprite
// rasters and the texts. Finished results wait here until the render thread
// takes them (it alone makes textures).
#include <SDL_thread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace snip {

template <class Job, class Result>
class WorkerQueue {
public:
    // `work` runs on the workers, one job at a time on each.
    WorkerQueue(int threads, std::function<Result(Job&)> work) : work_(std::move(work)) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
    }
    // Drops the jobs not started, waits for the running ones; the results not taken go with the queue.
    ~WorkerQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    void Push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Cheap enough to ask on every sprite or text drawn.
    bool HasResults() const { return hasResults_.load(std::memory_order_acquire); }

    // Moves the finished results into `out`, which must be empty; its storage is reused.
    void TakeResults(std::vector<Result>& out) {
        std::lock_guard lock(mutex_);
        out.swap(results_);
        hasResults_.store(false, std::memory_order_release);
    }

    // Blocks until at least one result is finished. Only call it with jobs pushed and not taken.
    void WaitForResults() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !results_.empty(); });
    }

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
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                // The work calls SDL (surfaces; SDL_ttf sets SDL's error), whose
                // storage for each thread goes by itself only on SDL's own threads.
                SDL_TLSCleanup();
                return;
            }
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            Result result = work_(job);
            lock.lock();
            results_.push_back(std::move(result));
            hasResults_.store(true, std::memory_order_release);
            done_.notify_all();
        }
    }

    const std::function<Result(Job&)> work_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the queue is stopping
    std::condition_variable done_;  // a result came
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    std::atomic<bool> hasResults_{false};
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // last: they start once the rest is made
};

}  // namespace snip
