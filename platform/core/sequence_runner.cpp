/*
 * Drives coroutine sequences and delayed calls on the game clock. Start ties a SequenceState to
 * the coroutine's promise and resumes it to its first wait; the awaiter calls SetWait inside that
 * resume to store the wait, and Tick later compares it with the clock and resumes again. Ended or
 * cancelled entries are only marked, and the outermost Tick erases them, because a resumed
 * sequence or a called operation may start or cancel others while the lists are being walked.
 */
#include "platform/core/sequence_runner.h"

#include <algorithm>
#include <exception>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/device/log.h"

namespace snip {
namespace {
// Absorbs rounding in the summed clock: ten deltas of 0.1 add up to just under 1.0, and a wait due
// at 1.0 must still end in that frame.
constexpr double kEpsilon = 1e-9;
SequenceRunner* g_current = nullptr;  // the runner resuming a sequence right now
}  // namespace

// Returning from here takes the coroutine to its final suspend, so Resume finds it done and frees
// it; the error ends this sequence alone.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogLine(std::string("Sequence \"") + (state ? state->name : "") + "\" ended by an error: " + e.what());
    } catch (...) {
        LogLine(std::string("Sequence \"") + (state ? state->name : "") + "\" ended by an unknown error");
    }
}

void detail::SetWait(Sequence::Handle h, SequenceWait w) {
    SequenceState* s = h.promise().state;
    if (!s) return;
    // Resume would take such a wait as already over, and a loop on Wait(0) would never give
    // control back.
    if (w.kind == SequenceWait::Seconds && w.seconds <= 0) w.kind = SequenceWait::Frame;
    if (w.kind == SequenceWait::Seconds) s->due = s->base + w.seconds;
    s->frame = g_current ? g_current->frame_ : s->frame;
    s->wait = std::move(w);
}

SequenceRunner::~SequenceRunner() {
    for (auto& s : states_)
        if (s->handle) s->handle.destroy();
}

void SequenceRunner::Start(Component& owner, Sequence seq, std::string name, double now, uint64_t frame) {
    auto h = seq.Release();
    if (!h) return;
    auto state = std::make_unique<SequenceState>();
    state->owner = &owner;
    state->name = std::move(name);
    state->handle = h;
    state->base = now;
    state->frame = frame;
    // Set before the first resume, because SetWait does nothing without it.
    h.promise().state = state.get();
    SequenceState* s = state.get();
    states_.push_back(std::move(state));
    Resume(*s, now, frame);
}

void SequenceRunner::Resume(SequenceState& s, double now, uint64_t frame) {
    // Put back at the end, since a running sequence may start another, which nests Resume.
    SequenceRunner* outer = g_current;
    uint64_t outerFrame = frame_;
    g_current = this;
    frame_ = frame;
    for (;;) {
        s.running = true;
        s.frame = frame;
        s.handle.resume();
        s.running = false;
        if (s.cancelled || s.handle.done()) break;
        // A wait that is already over (its due time lies in this frame) goes on at once,
        // so a chain of short waits keeps its total length.
        if (s.wait.kind != SequenceWait::Seconds || s.due > now + kEpsilon) break;
        // With base 5.0 and now 5.05, three waits of 0.02 fall due at 5.02, 5.04 and 5.06: the
        // first two are passed in this call, the third suspends.
        s.base = s.due;
    }
    if (s.handle && (s.cancelled || s.handle.done())) {
        s.handle.destroy();
        s.handle = {};
        s.cancelled = true;
    }
    g_current = outer;
    frame_ = outerFrame;
}

void SequenceRunner::Tick(double now, uint64_t frame) {
    bool outer = ticking_;
    ticking_ = true;
    // Sequences started during the pass have already run to their first wait and are first checked
    // in the next Tick.
    size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState* s = states_[i].get();
        if (s->cancelled || !s->handle) continue;
        if (s->owner->Object().Destroyed()) continue;  // cancelled when the destroy is applied
        bool ready = false;
        switch (s->wait.kind) {
            case SequenceWait::Seconds:
                ready = s->due <= now + kEpsilon;
                if (ready) s->base = s->due;
                break;
            case SequenceWait::Frame:
                ready = frame > s->frame;
                if (ready) s->base = now;
                break;
            case SequenceWait::Until:
                ready = s->wait.until && s->wait.until();
                if (ready) s->base = now;
                break;
        }
        if (ready) Resume(*s, now, frame);
    }
    // Delayed calls that are due, in the order they were asked for.
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].owner || invokes_[i].due > now + kEpsilon || invokes_[i].owner->Object().Destroyed()) continue;
        // Copied, because the operation may call Invoke and reallocate the list. The entry is
        // cleared before the call so that it is made once.
        Delayed d = invokes_[i];
        invokes_[i].owner = nullptr;
        if (const OperationInfo* op = d.owner->Class().Operation(d.op)) op->call(*d.owner, 0, {});
        else LogLine("Invoke: " + std::string(d.owner->ClassName()) + " has no operation \"" + d.op + "\"");
    }
    ticking_ = outer;
    if (!ticking_) {
        std::erase_if(states_, [](const auto& s) { return s->cancelled || !s->handle; });
        std::erase_if(invokes_, [](const Delayed& d) { return d.owner == nullptr; });
    }
}

void SequenceRunner::Cancel(const Component& owner, std::string_view name) {
    for (auto& s : states_) {
        if (s->owner != &owner || s->cancelled) continue;
        if (!name.empty() && s->name != name) continue;
        s->cancelled = true;
        // A coroutine must not be destroyed while it runs; one that cancels itself is only marked,
        // and Resume destroys it when it next suspends.
        if (!s->running && s->handle) {
            s->handle.destroy();
            s->handle = {};
            s->wait = {};  // what the wait holds (an HTTP request) is let go at once
        }
    }
}

size_t SequenceRunner::Running() const {
    return std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->cancelled && s->handle; });
}

size_t SequenceRunner::Running(const Component& owner) const {
    return std::count_if(states_.begin(), states_.end(),
                         [&](const auto& s) { return s->owner == &owner && !s->cancelled && s->handle; });
}

void SequenceRunner::Invoke(Component& owner, std::string op, double due) {
    invokes_.push_back({&owner, std::move(op), due});
}

void SequenceRunner::CancelInvokes(const Component& owner) {
    // Cleared, not erased, since Tick may be walking the list; the sweep at its end removes the
    // entry.
    for (auto& d : invokes_)
        if (d.owner == &owner) d.owner = nullptr;
}

}  // namespace snip
