#pragma once
// Shape builders and a readable view of the contacts one step began.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace snip::test {

inline constexpr float kFixedStep = 1.0f / 60.0f;

inline ColliderShape Box(float width, float height, float offsetX = 0, float offsetY = 0) {
    ColliderShape s;
    s.kind = ColliderShape::Box;
    s.width = width;
    s.height = height;
    s.offsetX = offsetX;
    s.offsetY = offsetY;
    return s;
}

inline ColliderShape Circle(float radius, float offsetX = 0, float offsetY = 0) {
    ColliderShape s;
    s.kind = ColliderShape::Circle;
    s.radius = radius;
    s.offsetX = offsetX;
    s.offsetY = offsetY;
    return s;
}

inline void Place(PhysicsWorld& world, ColliderId id, float x, float y) { world.SetPose(id, x, y, 0, 1, 1); }

using Pair = std::pair<ColliderId, ColliderId>;

// The pairs begun, each with the lower id first, sorted.
inline std::vector<Pair> Pairs(std::span<const ContactBegun> begun) {
    std::vector<Pair> pairs;
    for (const ContactBegun& c : begun) pairs.emplace_back(std::min(c.a, c.b), std::max(c.a, c.b));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

inline Pair PairOf(ColliderId a, ColliderId b) { return {std::min(a, b), std::max(a, b)}; }

}  // namespace snip::test
