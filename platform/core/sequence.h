#pragma once
// Timed routines written as C++20 coroutines:
//
//   Sequence Splash::SplashScene() {
//       co_await Wait(5);
//       GetWorld().LoadScene("MainMenu");
//   }
//
// A sequence belongs to the component that starts it (Component::StartSequence)
// and is resumed by the world once a frame, after Update. Waits are measured on
// the game clock from the moment the previous wait was due, not from the frame
// that noticed it, so the overshoot of one wait carries into the next and a
// chain of waits does not drift from the frame rate.
#include <coroutine>
#include <functional>
#include <utility>

namespace snip {

struct SequenceState;

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;  // set by the world when the sequence starts
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended sequence waits for; kept by the world.
struct SequenceWait {
    enum Kind { Seconds, Frame, Until } kind = Frame;
    double seconds = 0;
    std::function<bool()> until;
};

namespace detail {
void SetWait(Sequence::Handle h, SequenceWait w);
}

struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { detail::SetWait(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled by the world's time scale).
// A wait of 0 or less resumes in the next frame.
inline WaitAwaiter Wait(double seconds) { return {{SequenceWait::Seconds, seconds, {}}}; }
// Resumes in the next frame.
inline WaitAwaiter NextFrame() { return {{SequenceWait::Frame, 0, {}}}; }
// Resumes in the first frame in which `done()` is true (checked once a frame);
// used to wait on an HTTP request.
inline WaitAwaiter WaitUntil(std::function<bool()> done) {
    return {{SequenceWait::Until, 0, std::move(done)}};
}

}  // namespace snip
