#pragma once
// Seeded noise and the small filters that shape it. A fixed seed per clip
// makes every build write the same bytes.
#include <cstdint>

namespace snip::synth {

// xorshift32: tiny, fast and the same on every compiler.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float White();                        // uniform in [-1, 1)
    float Uniform(float lo, float hi);

private:
    std::uint32_t state_;
};

// RBJ biquad. Coefficients may be re-set every sample for sweeps; the state
// carries over, so a moving filter stays smooth.
class Biquad {
public:
    void LowPass(double hz, double q);
    void HighPass(double hz, double q);
    void BandPass(double hz, double q);   // unity gain at the centre
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace snip::synth
