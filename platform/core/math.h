/*
 * Plain float maths passed by value: vectors, a colour, blending between two values, and a 2D
 * affine map. The vector, colour and affine overloads work channel by channel or on six stored
 * numbers, with no shared state. Affine maps are composed with `*`, where the right-hand map acts
 * first.
 */
#pragma once
// Small value types shared by the engine and the game.
#include <cmath>

namespace snip {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// `t` is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b. Callers that
// need to stay between the two clamp first.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, so it suits directions and sizes, which a move must not change.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (m * n).Apply(p) equals m.Apply(n.Apply(p)), so a parent's map goes on the left of its
    // child's.
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A map that flattens the plane has no inverse; the identity comes back instead of a
        // division by zero.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // Undoes the move through the inverted matrix: scale 2 with tx 3 takes x 1 to 5, and 0.5 *
        // 5 - 1.5 gives 1 again.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Translate, then rotate by `degrees` (counter-clockwise, y up), then scale.
    static Affine TRS(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        // A point meets the steps in reverse. With t (5, 0), 90 degrees and s (2, 1), (1, 0)
        // scales to (2, 0), turns to (0, 2) and lands on (5, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace snip
