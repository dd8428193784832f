/*
 * Converts collider shapes from canvas units to Box2D metres and words the complaints about values
 * out of range. MakeBox2DGeometry itself turns away only shapes without area; finiteness and
 * limits are tested separately by ShapeProblem and PoseProblem, whose texts quote the values they
 * were given.
 */
#include "platform/physics/box2d_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snip {
namespace {

// Smallest core half-extent kept for a box thinner than Box2D's skin.
constexpr float kMinCoreHalfExtent = 0.001f;

// Refuses NaN and infinities; the limit itself is accepted, with either sign.
bool Within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
bool Usable(float v) { return Within(v, kMaxCanvasValue); }

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

Box2DGeometry MakeBox2DGeometry(const ColliderShape& shape, float sx, float sy) {
    Box2DGeometry g;
    g.kind = shape.kind;
    // The scale keeps its sign here, so a mirrored owner mirrors the offset: offsetX 30 at sx -1
    // gives -0.3 m.
    const b2Vec2 centre(sx * shape.offsetX / kUnitsPerMetre, sy * shape.offsetY / kUnitsPerMetre);
    if (shape.kind == ColliderShape::Box) {
        // A size takes only the scale's magnitude: width 100 at sx -2 gives 2 * 100 * 0.5 / 100 =
        // 1 m.
        const float hx = std::fabs(sx) * shape.width * 0.5f / kUnitsPerMetre;
        const float hy = std::fabs(sy) * shape.height * 0.5f / kUnitsPerMetre;
        // Negated so that NaN, which fails every ordered comparison, also returns an empty
        // geometry, as a scale of 0 does.
        if (!(hx > 0 && hy > 0)) return g;
        // Box2D grows polygons by its skin radius when testing overlap; shrink
        // the core so the outer edge lies where the game drew it.
        const float skin = g.box.m_radius;
        // With a skin of 0.01 m, a half-extent of 0.5 m gets a core of 0.49 m. One of 0.005 m
        // would come out negative, so it is held at the minimum core.
        g.box.SetAsBox(std::max(hx - skin, kMinCoreHalfExtent), std::max(hy - skin, kMinCoreHalfExtent),
                       centre, 0.0f);
    } else {
        // Radius 50 under scale 2 x -3 gives 3 * 50 / 100 = 1.5 m.
        const float r = std::max(std::fabs(sx), std::fabs(sy)) * shape.radius / kUnitsPerMetre;
        if (!(r > 0)) return g;
        g.circle.m_radius = r;
        g.circle.m_p = centre;
    }
    g.empty = false;
    return g;
}

std::string ShapeProblem(const ColliderShape& shape) {
    if (!Usable(shape.offsetX) || !Usable(shape.offsetY))
        return "the offset (" + Number(shape.offsetX) + ", " + Number(shape.offsetY) +
               ") must be finite and within " + Number(kMaxCanvasValue) + " units";
    if (shape.kind == ColliderShape::Box) {
        if (!Usable(shape.width) || !Usable(shape.height) || !(shape.width > 0) || !(shape.height > 0))
            return "a box needs a width and height above 0 and within " + Number(kMaxCanvasValue) +
                   " units, got width " + Number(shape.width) + " and height " + Number(shape.height);
        return {};
    }
    if (shape.kind == ColliderShape::Circle) {
        if (!Usable(shape.radius) || !(shape.radius > 0))
            return "a circle needs a radius above 0 and within " + Number(kMaxCanvasValue) + " units, got " +
                   Number(shape.radius);
        return {};
    }
    // Reached only by a kind outside the enum, such as one cast from a number.
    return "the kind " + std::to_string(static_cast<int>(shape.kind)) + " is neither Box nor Circle";
}

// A scale of 0 or below passes: negative mirrors, and zero ends as an empty geometry in
// MakeBox2DGeometry.
std::string PoseProblem(float x, float y, float degrees, float sx, float sy) {
    if (Usable(x) && Usable(y) && Within(degrees, kMaxDegrees) && Within(sx, kMaxScale) && Within(sy, kMaxScale))
        return {};
    return "the pose x " + Number(x) + ", y " + Number(y) + ", " + Number(degrees) + " degrees, scale " + Number(sx) +
           " x " + Number(sy) + " must be finite, within " + Number(kMaxCanvasValue) + " units, " +
           Number(kMaxDegrees) + " degrees and scale " + Number(kMaxScale);
}

}  // namespace snip
