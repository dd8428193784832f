#include "platform/render/turned_bakes.h"

#include <algorithm>

namespace snip {

TurnedBakes::TurnedBakes() { entries_.reserve(kMaxTurns); }  // no allocation in a frame after this

TurnedBakes::~TurnedBakes() {
    for (Entry& e : entries_)
        if (e.baked.texture) SDL_DestroyTexture(e.baked.texture);
}

TurnedBakes::Entry& TurnedBakes::Find(const Turn& turn, std::uint64_t frame) {
    for (Entry& e : entries_) {
        if (e.turn == turn) {
            if (e.seen + 1 < frame) e.since = frame;  // a frame without it: steady again from now
            e.seen = frame;
            return e;
        }
    }
    if (entries_.size() == kMaxTurns) {
        // The least recently drawn makes room: a scene with more turned sprites than this turns the rest.
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.seen < b.seen; });
        if (oldest->baked.texture) SDL_DestroyTexture(oldest->baked.texture);
        *oldest = Entry{turn, frame, frame, {}, false};
        return *oldest;
    }
    entries_.push_back(Entry{turn, frame, frame, {}, false});
    return entries_.back();
}

void TurnedBakes::EndFrame(std::uint64_t frame) {
    std::erase_if(entries_, [&](Entry& e) {
        if (e.seen + kKeepFrames > frame) return false;
        if (e.baked.texture) SDL_DestroyTexture(e.baked.texture);
        return true;
    });
}

}  // namespace snip
