/*
 * Simulates particles in a pool whose first count_ entries are the living ones. Awake sizes the
 * pool, Play starts an emission period, and Advance moves the living particles before it emits new
 * ones. Stop ends emission but lets living particles finish, while Clear removes them without
 * stopping emission. Positions are in world space, so particles do not follow the object once
 * emitted.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_system.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    DescribeGraphic(c);
    c.Field("sprite", &ParticleSystem::sprite)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("burst", &ParticleSystem::burst)
        .Field("rate", &ParticleSystem::rate)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("speedSpread", &ParticleSystem::speedSpread)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("palette", &ParticleSystem::palette)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Cost([](const ParticleSystem& p) {
            // Clamped as in FillPool, so the cost matches the pool's real size.
            return SceneCost{static_cast<size_t>(std::clamp(p.maxParticles, 0, kMaxParticles)), 0};
        })
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    if (AnimSystem* s = GetWorld().Service<AnimSystem>()) s->Add(*this);
    else LogLine("ParticleSystem on \"" + Object().Path() + "\" will not move: the world has no animation system");
    if (maxParticles > kMaxParticles)
        LogLine("ParticleSystem on \"" + Object().Path() + "\": maxParticles " + std::to_string(maxParticles) +
                " is above the limit; using " + std::to_string(kMaxParticles));
    FillPool();
    if (playOnAwake) Play();
}

// Play calls this again, so a changed maxParticles takes effect there; a smaller pool cuts off the
// particles beyond its end.
void ParticleSystem::FillPool() {
    const size_t n = static_cast<size_t>(std::clamp(maxParticles, 0, kMaxParticles));
    if (pool_.size() != n) pool_.resize(n);
    count_ = std::min(count_, n);
}

void ParticleSystem::Play() {
    FillPool();
    emitting_ = true;
    cycleTime_ = 0;
    owed_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { count_ = 0; }

// Shifting a 32-bit draw by 8 leaves 24 bits, which a float holds exactly, so the result can be 0
// but never 1.
float ParticleSystem::Random01() { return static_cast<float>(GetWorld().Random()() >> 8) * (1.0f / 16777216.0f); }

void ParticleSystem::Emit(double count) {
    const size_t free = pool_.size() - count_;
    // The comparison comes before the cast, so a huge count cannot overflow: with 10 free, 1e12
    // gives 10 and 3.7 gives 3. Negative counts and NaN give 0.
    const size_t n = count >= static_cast<double>(free) ? free : count > 0 ? static_cast<size_t>(count) : 0;
    const Vec3 at = Object().WorldPosition();
    const float turn = Object().EulerAngles().z;
    for (size_t i = 0; i < n; ++i) {
        Particle& p = pool_[count_++];
        // The spread is centred on the direction: 30 degrees reaches 15 to either side.
        const float angle = (direction + turn + spread * (Random01() - 0.5f)) * kDegToRad;
        // A speed of 5 with a spread of 2 gives 3 to 7.
        const float v = speed + speedSpread * (2 * Random01() - 1);
        p.position = {at.x, at.y};
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.age = 0;
        p.lifetime = lifetime;
        // Only a palette takes a random number, so a system without one keeps its sequence.
        p.tint = palette.empty() ? Color{}
                                 : palette[std::min(palette.size() - 1, static_cast<size_t>(Random01() * palette.size()))];
    }
}

void ParticleSystem::Advance(double dt) {
    const float step = static_cast<float>(dt);
    for (size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += step;
        // Written as a negation so that a NaN age or lifetime also ends the particle.
        if (!(p.age < p.lifetime)) {
            // The index stays put, because the particle moved here has not been advanced yet this
            // frame.
            p = pool_[--count_];  // the last living one takes its place
            continue;
        }
        p.velocity.y -= gravity * step;
        p.position = p.position + p.velocity * step;
        ++i;
    }
    if (!emitting_) return;

    double emitting = dt;  // the part of this frame inside the emission period
    // With duration 1, cycle time 0.9 and a dt of 0.25, only 0.1 seconds still emit.
    if (!looping && cycleTime_ + dt >= duration) {
        emitting = std::max(0.0, duration - cycleTime_);
        emitting_ = false;
    }
    owed_ += std::max(0.0f, rate) * emitting;
    // At rate 30 and a dt of 0.05, 1.5 are owed: one is emitted and 0.5 carried over. The small
    // addition makes up for rounding, as ten steps of 0.1 sum to just under 1.
    const double whole = std::floor(owed_ + 1e-9);
    Emit(whole);
    owed_ -= whole;  // what did not fit in the pool is dropped, not owed
    cycleTime_ += dt;
    if (looping && duration > 0 && cycleTime_ >= duration) {
        // A long frame can finish several cycles: time 2.5 with duration 1 gives two bursts and
        // leaves 0.5.
        const double cycles = std::floor(cycleTime_ / duration);
        cycleTime_ -= cycles * duration;
        Emit(burst * cycles);  // each new cycle bursts; Emit stops at the pool's size
    }
}

}  // namespace snip
