/*
 * Generates repeatable noise and filters it. Rng advances one 32-bit state per draw, so results
 * depend on the seed and the order of calls. The filter setters turn a frequency and q into
 * coefficients through Warp and Set, leaving the sample history alone so Process can run on
 * through a sweep.
 */
#include "tools/synth/noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/sound.h"

namespace snip::synth {

float Rng::White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, 2^23 gives 0, and the largest value stays
    // just below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Rng::Uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * (White() + 1.0f); }

namespace {
struct Prototype {
    double cosw, alpha;
};
Prototype Warp(double hz, double q) {
    // Clamping to 10..19845 Hz keeps w between 0 and pi, so alpha stays positive for a positive q.
    const double w = 2.0 * std::numbers::pi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

void Biquad::LowPass(double hz, double q) {
    const auto [c, a] = Warp(hz, q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::HighPass(double hz, double q) {
    const auto [c, a] = Warp(hz, q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::BandPass(double hz, double q) {
    const auto [c, a] = Warp(hz, q);
    Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

}  // namespace snip::synth
