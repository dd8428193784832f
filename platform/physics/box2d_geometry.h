#pragma once
// Turns a collider's shape under its owner's scale into a Box2D shape in
// metres, and says which shapes and poses are unusable. Used only inside
// platform/physics.
#include "platform/physics/collider_shape.h"

#include <box2d/box2d.h>

#include <string>

namespace snip {

// Box2D's tolerances are tuned for objects of 0.1 to 10 metres; canvas
// objects are 20 to 600 units across.
inline constexpr float kUnitsPerMetre = 100.0f;

// Largest offset, size or coordinate accepted, in canvas units; beyond this
// a value is a fault in the data, not a place on the playfield.
inline constexpr float kMaxCanvasValue = 1.0e6f;
inline constexpr float kMaxScale = 1.0e3f;
inline constexpr float kMaxDegrees = 1.0e6f;

struct Box2DGeometry {
    bool empty = true;  // zero area: touches nothing
    ColliderShape::Kind kind = ColliderShape::Box;
    b2PolygonShape box;
    b2CircleShape circle;
};

// A non-uniform scale turns a circle into an ellipse; the circle used is the
// one around it (radius times the larger scale). Negative scales mirror the
// offset. Box corners are rounded by Box2D's skin (1 unit); edges are exact.
Box2DGeometry MakeBox2DGeometry(const ColliderShape& shape, float sx, float sy);

// What is wrong with a shape or a pose, or an empty string when it is usable.
std::string ShapeProblem(const ColliderShape& shape);
std::string PoseProblem(float x, float y, float degrees, float sx, float sy);

}  // namespace snip
