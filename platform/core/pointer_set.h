#pragma once
// The world's record of which objects and components are alive. A scene
// switch forgets a whole scene at once, 1,800 objects and more components;
// a node-based set frees one node per pointer there, in the frame the player
// sees. This one keeps the pointers in one open-addressed array: inserting
// and erasing allocate nothing once it has grown, and it keeps its size, as
// the next scene fills it again.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace snip {

template <class T>
class PointerSet {
public:
    // True when p was not in the set.
    bool insert(const T* p) {
        if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
        std::size_t i = Home(p);
        for (; slots_[i] != nullptr; i = Next(i))
            if (slots_[i] == p) return false;
        slots_[i] = p;
        ++size_;
        return true;
    }

    // True when p was in the set.
    bool erase(const T* p) {
        if (size_ == 0 || p == nullptr) return false;
        std::size_t hole = Home(p);
        for (; slots_[hole] != p; hole = Next(hole))
            if (slots_[hole] == nullptr) return false;
        // Close the hole: each pointer after it in the run moves back into it
        // when its own home is not between the hole and where it sits.
        for (std::size_t j = Next(hole); slots_[j] != nullptr; j = Next(j)) {
            const std::size_t home = Home(slots_[j]);
            const bool homeAfterHole = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (homeAfterHole) continue;
            slots_[hole] = slots_[j];
            hole = j;
        }
        slots_[hole] = nullptr;
        --size_;
        return true;
    }

    std::size_t count(const T* p) const {
        if (size_ == 0 || p == nullptr) return 0;
        for (std::size_t i = Home(p); slots_[i] != nullptr; i = Next(i))
            if (slots_[i] == p) return 1;
        return 0;
    }

    std::size_t size() const { return size_; }

private:
    std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    // Fibonacci hashing: the multiply spreads the pointer's middle bits, which
    // differ between objects, into the top bits kept.
    std::size_t Home(const T* p) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Grow() {
        std::vector<const T*> old(slots_.empty() ? 64 : slots_.size() * 2, nullptr);
        old.swap(slots_);
        shift_ = 64 - std::countr_zero(slots_.size());
        size_ = 0;
        for (const T* p : old)
            if (p != nullptr) insert(p);
    }

    std::vector<const T*> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace snip
