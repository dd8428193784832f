#pragma once
// An SDK event that handlers subscribe to and that the SDK may raise from
// any thread. A handler runs under the event's lock, so once Clear returns
// no handler is running or will run again: the owner of the handlers can go.
// Handlers must be short (hand the work on) and must not touch the event.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace snip {

template <class... Args>
class AdEvent {
public:
    void Add(std::function<void(Args...)> handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    void Raise(Args... args) {
        std::lock_guard lock(mutex_);
        for (auto& h : handlers_) h(args...);
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace snip
