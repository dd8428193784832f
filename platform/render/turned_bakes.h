#pragma once
// Turned sprites that hold still, drawn from a picture of them already turned.
//
// The software renderer turns a sprite by making a new turned surface of it
// on every frame (the tilted dress cards of the selection screen: 1.8 ms each
// at 2048x1536). Once a raster has been drawn turned the same way, at the
// same size and at the same fraction of a pixel for kSteadyFrames frames
// running, it is turned once into a texture of its own, which later frames
// blend as a plain copy. A sprite that turns, grows or moves on keeps being
// turned every frame, and its picture is let go kKeepFrames frames after it
// was last drawn.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace snip {

class TurnedBakes {
public:
    // How a raster is drawn turned; `raster` names the raster for good (never reused).
    struct Turn {
        std::uint64_t raster = 0;
        float degrees = 0;
        int fromW = 0, fromH = 0;  // the part of the raster drawn, from its top-left
        float w = 0, h = 0;       // its size on screen before the turn
        float fracX = 0, fracY = 0;  // where its rect starts within a pixel
        float centreX = 0, centreY = 0;
        int flip = SDL_FLIP_NONE;
        bool operator==(const Turn&) const = default;
    };
    // A turned picture: `texture` lands with its top-left `offsetX`, `offsetY` from the rect's whole-pixel corner.
    struct Baked {
        SDL_Texture* texture = nullptr;
        int offsetX = 0, offsetY = 0;
    };

    static constexpr std::uint64_t kSteadyFrames = 10;
    static constexpr std::uint64_t kKeepFrames = 2;
    static constexpr size_t kMaxTurns = 64;

    TurnedBakes();
    ~TurnedBakes();
    TurnedBakes(const TurnedBakes&) = delete;
    TurnedBakes& operator=(const TurnedBakes&) = delete;

    // Records the turn drawn in `frame`. Returns its picture once it has held
    // still long enough (made then by `bake`, which returns an empty Baked
    // when it cannot), else an empty Baked: draw it turned.
    template <typename Bake>
    Baked Drawn(const Turn& turn, std::uint64_t frame, Bake&& bake) {
        Entry& e = Find(turn, frame);
        if (!e.baked.texture && !e.failed && frame - e.since >= kSteadyFrames) {
            e.baked = bake();
            e.failed = e.baked.texture == nullptr;
        }
        return e.baked;
    }

    // Lets go of the pictures not drawn in the last kKeepFrames frames.
    void EndFrame(std::uint64_t frame);
    // Turns being watched, and those of them drawn from a picture.
    size_t Count() const { return entries_.size(); }
    size_t BakedCount() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.baked.texture != nullptr;
        return n;
    }

private:
    struct Entry {
        Turn turn;
        std::uint64_t since = 0, seen = 0;
        Baked baked;
        bool failed = false;
    };
    Entry& Find(const Turn& turn, std::uint64_t frame);

    std::vector<Entry> entries_;
};

}  // namespace snip
