#pragma once
// The outline a trigger collider has in its owner's local space, in canvas
// units. The owner's pose (position, rotation, scale) places it in the world.
#include <cstdint>

namespace snip {

struct ColliderShape {
    enum Kind : uint8_t { Box, Circle } kind = Box;
    float offsetX = 0, offsetY = 0;  // centre relative to the owner's origin
    float width = 0, height = 0;     // Box
    float radius = 0;                // Circle
};

// A handle to a collider in a PhysicsWorld; 0 is "none". Handles of removed
// colliders stay invalid: a later collider never gets the same one back
// (until the same slot has been reused 65,535 times).
using ColliderId = uint32_t;

}  // namespace snip
