#pragma once
// Sprite particles emitted from the object's position, from a fixed pool.
//
// Particles live in world space (canvas units, y up): once emitted they no
// longer follow the emitter, so a moving emitter leaves a trail. Each starts
// at the emitter with a speed of `speed` give or take `speedSpread`, in a
// direction of `direction` degrees (90 is up, turned with the object's world
// rotation) give or take half of `spread`, falls with `gravity`, and over its
// `lifetime` goes from startSize/startColor to endSize/endColor, tinted by
// the component's colour. With a `palette`, each particle also picks one of
// its colours when emitted, which multiplies that colour over life (a white
// startColor shows the pick as it is). Random choices come from the world's
// generator, so a run with the same seed repeats exactly. Without a sprite a
// particle is a square of its colour.
#include <cstddef>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_registry.h"
#include "platform/ui/graphic.h"

namespace snip {

class ParticleSystem : public Graphic {
public:
    static void Describe(ClassBuilder<ParticleSystem>& c);
    static constexpr int kMaxParticles = 10000;  // a bigger maxParticles is cut to this, with a log line

    ParticleSystem() { raycastTarget = false; }

    void Awake() override;  // joins the animation system, fills the pool, plays when playOnAwake

    // Emits the burst and starts emitting at `rate` for `duration` seconds;
    // a looping system starts a new cycle (with a new burst) after each.
    void Play();
    void Stop();  // stops emitting; living particles finish their lives
    bool IsPlaying() const { return emitting_; }
    void Clear();  // removes every living particle

    void Advance(double dt);  // by the animation system
    void Draw(const DrawContext& ctx) override;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 0;
        Color tint{1, 1, 1, 1};  // its pick from the palette, white without one
    };
    size_t ParticleCount() const { return count_; }
    const Particle& ParticleAt(size_t i) const { return pool_[i]; }

    SpriteRef sprite;
    bool playOnAwake = true;
    bool looping = false;
    float duration = 1;
    int burst = 0;
    float rate = 10;  // per second while playing
    float lifetime = 1;
    float speed = 100, speedSpread = 0;
    float direction = 90, spread = 30;
    float gravity = 0;  // canvas units/s², pulling down
    float startSize = 16, endSize = 0;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    std::vector<Color> palette;  // empty: every particle has the colour over life alone
    int maxParticles = 100;

private:
    void FillPool();
    void Emit(double count);
    float Random01();

    std::vector<Particle> pool_;  // the first count_ are alive
    size_t count_ = 0;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double owed_ = 0;  // particles the rate owes that did not make a whole one yet
};

}  // namespace snip
