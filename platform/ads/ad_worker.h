#pragma once
// The thread a stand-in SDK does its work on. Jobs are due at a time on the
// game clock: Advance (main thread, once a frame) hands the due ones to the
// worker thread, in due order. In lockstep (the default) Advance waits until
// the worker has run them, so a run plays the same every time while the
// work still happens on another thread; free-running, it returns at once,
// as a real SDK would (the threading tests use that).
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace snip {

class AdWorker {
public:
    explicit AdWorker(bool lockstep = true);
    ~AdWorker();  // runs no more jobs; waits for the one running
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Main thread: `job` runs on the worker once the game clock reaches `now + delay`.
    void After(double delay, std::function<void()> job);
    void Advance(double now);
    double Now() const { return now_; }
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Loop();

    const bool lockstep_;
    double now_ = 0;
    std::multimap<double, std::function<void()>> scheduled_;  // main thread only
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> ready_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace snip
