#pragma once
// Keeps the running sequences and delayed calls of every component and
// resumes them on the game clock once a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/sequence.h"

namespace snip {

class Component;

struct SequenceState {
    Component* owner = nullptr;
    std::string name;
    Sequence::Handle handle;
    SequenceWait wait;
    double due = 0;        // game time at which a Seconds wait ends
    double base = 0;       // game time the current wait is measured from
    uint64_t frame = 0;    // frame in which the current wait began
    bool running = false;
    bool cancelled = false;
};

class SequenceRunner {
public:
    ~SequenceRunner();
    // Runs `s` at once to its first wait, at game time `now` of frame `frame`.
    void Start(Component& owner, Sequence s, std::string name, double now, uint64_t frame);
    // Resumes every sequence that is due at `now`.
    void Tick(double now, uint64_t frame);
    void Cancel(const Component& owner, std::string_view name = {});  // empty name: all of the owner's
    size_t Running() const;
    size_t Running(const Component& owner) const;

    void Invoke(Component& owner, std::string op, double due);
    void CancelInvokes(const Component& owner);

private:
    void Resume(SequenceState& s, double now, uint64_t frame);
    std::vector<std::unique_ptr<SequenceState>> states_;
    struct Delayed { Component* owner; std::string op; double due; };
    std::vector<Delayed> invokes_;
    bool ticking_ = false;
    uint64_t frame_ = 0;
    friend void detail::SetWait(Sequence::Handle, SequenceWait);
};

}  // namespace snip
