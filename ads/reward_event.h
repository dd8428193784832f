#pragma once
// A static event with one string argument, raised on the main thread.
// Subscribers add themselves and remove themselves with the handle they got;
// a subscriber may remove itself (or another) while the event is raised.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace snip {

class RewardEvent {
public:
    using Handler = std::function<void(const std::string&)>;
    int Add(Handler h) {
        handlers_.push_back({next_, std::move(h)});
        return next_++;
    }
    void Remove(int handle) {
        std::erase_if(handlers_, [&](const Entry& e) { return e.handle == handle; });
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Raise(const std::string& value) {
        const auto snapshot = handlers_;  // removals during the raise do not disturb it
        for (const auto& e : snapshot)
            if (Subscribed(e.handle)) e.handler(value);
    }

private:
    struct Entry {
        int handle;
        Handler handler;
    };
    bool Subscribed(int handle) const {
        for (const auto& e : handlers_)
            if (e.handle == handle) return true;
        return false;
    }
    std::vector<Entry> handlers_;
    int next_ = 1;
};

}  // namespace snip
