// Particle systems: emission, lifetimes, motion, the pool and the seed.
#include <gtest/gtest.h>

#include "platform/anim/particle_system.h"
#include "platform/device/log.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

class Particles : public ::testing::Test {
protected:
    // "Spray" at (100, 50) with a particle system of `fields`.
    ParticleSystem& Make(const std::string& fields) {
        // `fields` follows a comma here as well, so it must hold at least one field.
        if (!w.Load(R"([{"name":"Spray","position":[100,50],"components":[{"class":"ParticleSystem",)" + fields +
                    "}]}]"))
            throw std::runtime_error("the scene did not load");
        return *w.Find("Spray").Get<ParticleSystem>();
    }
    AnimWorld w;
};

// No time is stepped before the count, so the burst has to come out while the scene loads.
TEST_F(Particles, PlayEmitsTheBurstAtOnce) {
    ParticleSystem& p = Make(R"("burst":12,"rate":0)");
    EXPECT_EQ(p.ParticleCount(), 12u);
    EXPECT_TRUE(p.IsPlaying());
}

// Play emits the burst within the call itself, without waiting for a step.
TEST_F(Particles, WithoutPlayOnAwakeNothingIsEmitted) {
    ParticleSystem& p = Make(R"("burst":12,"playOnAwake":false)");
    w.Seconds(1);
    EXPECT_EQ(p.ParticleCount(), 0u);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 12u);
}

// The lifetime of 10 s outlasts the test, so the count is everything emitted: 10 per second for 1
// s, then 20 at 3 s because emission ended at 2 s.
TEST_F(Particles, TheRateEmitsOverTheDurationOnly) {
    ParticleSystem& p = Make(R"("rate":10,"lifetime":10,"duration":2)");
    w.Seconds(1);
    EXPECT_EQ(p.ParticleCount(), 10u);
    w.Seconds(2);
    EXPECT_EQ(p.ParticleCount(), 20u);
    EXPECT_FALSE(p.IsPlaying());
}

// Bursts at 0, 0.5 and 1.0 s give 3 x 3 = 9. Stopping at 1.1 s keeps the check away from the
// moment of a burst.
TEST_F(Particles, ALoopingSystemBurstsAgainEachCycle) {
    ParticleSystem& p = Make(R"("looping":true,"duration":0.5,"burst":3,"rate":0,"lifetime":10)");
    w.Seconds(1.1);
    EXPECT_EQ(p.ParticleCount(), 9u);
    EXPECT_TRUE(p.IsPlaying());
}

// The checks fall at 0.45 and 0.55 s, either side of the lifetime, so frame rounding cannot decide
// the result.
TEST_F(Particles, TheyExpireAtTheEndOfTheirLifetime) {
    ParticleSystem& p = Make(R"("burst":5,"rate":0,"lifetime":0.5)");
    w.Seconds(0.45);
    EXPECT_EQ(p.ParticleCount(), 5u);
    w.Seconds(0.1);
    EXPECT_EQ(p.ParticleCount(), 0u);
}

// At 0.9 s even the oldest particle is younger than 1 s; at 1.6 s the youngest, born by 0.5 s, is
// past it.
TEST_F(Particles, StopLetsTheLivingFinish) {
    ParticleSystem& p = Make(R"("rate":10,"lifetime":1,"duration":5)");
    w.Seconds(0.5);
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 5u);
    w.Seconds(0.4);
    EXPECT_EQ(p.ParticleCount(), 5u);  // the last one was born just before the stop
    w.Seconds(0.7);
    EXPECT_EQ(p.ParticleCount(), 0u);
}

TEST_F(Particles, ClearRemovesTheLiving) {
    ParticleSystem& p = Make(R"("burst":5,"rate":0)");
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0u);
}

// The burst fills all 8 places, and none is freed within the second, so the rate finds no room.
TEST_F(Particles, ThePoolCapIsHonoured) {
    ParticleSystem& p = Make(R"("burst":20,"rate":100,"lifetime":10,"maxParticles":8)");
    EXPECT_EQ(p.ParticleCount(), 8u);
    w.Seconds(1);
    EXPECT_EQ(p.ParticleCount(), 8u);
}

// The capture has to exist before the scene loads to catch the line. The burst exceeds the limit,
// so the count shows the limit itself. The message spells out 10000, so changing kMaxParticles
// means changing this text too.
TEST_F(Particles, AnAbsurdPoolIsCutToTheLimitWithALogLine) {
    LogCapture log;
    ParticleSystem& p = Make(R"("burst":20000,"rate":0,"maxParticles":2000000000)");
    EXPECT_EQ(p.ParticleCount(), static_cast<size_t>(ParticleSystem::kMaxParticles));
    EXPECT_TRUE(log.Contains("ParticleSystem on \"Spray\": maxParticles 2000000000 is above the limit; using 10000"));
}

TEST_F(Particles, TheyMoveInWorldSpaceAndFall) {
    ParticleSystem& p = Make(R"("burst":1,"rate":0,"speed":100,"direction":0,"spread":0,"gravity":100)");
    w.Seconds(1);
    ASSERT_EQ(p.ParticleCount(), 1u);
    EXPECT_NEAR(p.ParticleAt(0).position.x, 200, 1e-2);
    EXPECT_NEAR(p.ParticleAt(0).position.y, 50 - 50, 1.0);  // half g t², give or take the frame step
    w.Find("Spray").SetLocalPosition({-300, 0, 0});         // the emitter moves; the particle does not
    EXPECT_NEAR(p.ParticleAt(0).position.x, 200, 1e-2);
}

TEST_F(Particles, TheDirectionTurnsWithTheEmitter) {
    ASSERT_TRUE(w.Load(R"([{"name":"Spray","euler":[0,0,90],"components":[{"class":"ParticleSystem",
        "burst":1,"rate":0,"speed":60,"direction":0,"spread":0}]}])"));
    ParticleSystem& p = *w.Find("Spray").Get<ParticleSystem>();
    w.Seconds(0.5);
    EXPECT_NEAR(p.ParticleAt(0).position.x, 0, 1e-3);
    EXPECT_NEAR(p.ParticleAt(0).position.y, 30, 1e-3);
}

// One second is twice the lifetime, so the particles survive only if their age stands still while
// the object is inactive.
TEST_F(Particles, AnInactiveSystemHoldsItsParticles) {
    ParticleSystem& p = Make(R"("burst":3,"rate":0,"lifetime":0.5)");
    w.Find("Spray").SetActive(false);
    w.Seconds(1);
    w.Find("Spray").SetActive(true);
    EXPECT_EQ(p.ParticleCount(), 3u);
}

// Each call has a world of its own, so no generator state carries over. The seed is set before the
// load because the burst already draws from it.
std::vector<Vec2> SprayWithSeed(uint32_t seed) {
    AnimWorld w;
    w.world->SetSeed(seed);
    EXPECT_TRUE(w.Load(R"([{"name":"Spray","components":[{"class":"ParticleSystem","burst":10,"rate":30,
        "speed":80,"speedSpread":40,"spread":120,"lifetime":3,"gravity":20}]}])"));
    w.Seconds(1);
    const ParticleSystem& p = *w.Find("Spray").Get<ParticleSystem>();
    std::vector<Vec2> at;
    for (size_t i = 0; i < p.ParticleCount(); ++i) at.push_back(p.ParticleAt(i).position);
    return at;
}

// 10 from the burst plus 30 in one second make 40, none expiring within 3 s. The size check also
// keeps two empty lists from passing as equal.
TEST(ParticleSeed, TheSameSeedGivesTheSameParticles) {
    const std::vector<Vec2> a = SprayWithSeed(42), b = SprayWithSeed(42), c = SprayWithSeed(43);
    ASSERT_EQ(a.size(), 40u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace snip::test
