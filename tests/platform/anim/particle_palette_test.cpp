// Particle palettes: each particle's own colour, picked at emission from the
// world's seeded generator, and checked in scene data.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/anim/particle_system.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

using Rgba = std::tuple<float, float, float, float>;

Rgba Key(Color c) { return {c.r, c.g, c.b, c.a}; }

// The tints of a 300-piece burst (then a second of a 60/s spray) from "Spray".
std::vector<Color> Tints(const std::string& fields, uint32_t seed = 7) {
    AnimWorld w;
    w.world->SetSeed(seed);
    EXPECT_TRUE(w.Load(R"([{"name":"Spray","components":[{"class":"ParticleSystem","burst":300,"rate":60,
        "lifetime":5,"maxParticles":400,"spread":90,"speedSpread":50)" + fields + "}]}]"));
    w.Seconds(1);
    const ParticleSystem& p = *w.Find("Spray").Get<ParticleSystem>();
    std::vector<Color> tints;
    for (size_t i = 0; i < p.ParticleCount(); ++i) tints.push_back(p.ParticleAt(i).tint);
    return tints;
}

struct PaletteCase {
    const char* what;
    std::string fields;
    std::set<Rgba> colours;  // exactly the tints the particles show
};

class PalettePicks : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PalettePicks, EveryParticleTakesAPaletteColourAndEveryColourIsTaken) {
    const std::vector<Color> tints = Tints(GetParam().fields);
    ASSERT_EQ(tints.size(), 360u);
    std::set<Rgba> seen;
    for (Color c : tints) seen.insert(Key(c));
    EXPECT_EQ(seen, GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PalettePicks,
    ::testing::Values(
        PaletteCase{"no palette: white, the colour over life alone", "", {Key({1, 1, 1, 1})}},
        PaletteCase{"an empty palette is none", R"(,"palette":[])", {Key({1, 1, 1, 1})}},
        PaletteCase{"one colour", R"(,"palette":["#ff0000"])", {Key({1, 0, 0, 1})}},
        PaletteCase{"five colours, alpha and array forms too",
                    R"(,"palette":["#ff0000","#00ff0080",[0,0,1],[1,1,0,0.25],"#000000"])",
                    {Key({1, 0, 0, 1}), Key({0, 1, 0, 128 / 255.0f}), Key({0, 0, 1, 1}), Key({1, 1, 0, 0.25f}),
                     Key({0, 0, 0, 1})}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Whether a palette took random numbers shows in where the particles fly.
std::vector<Vec2> Positions(const std::string& fields) {
    AnimWorld w;
    w.world->SetSeed(11);
    EXPECT_TRUE(w.Load(R"([{"name":"Spray","components":[{"class":"ParticleSystem","burst":20,"rate":0,
        "speedSpread":50,"spread":120)" + fields + "}]}]"));
    w.Seconds(0.5);
    const ParticleSystem& p = *w.Find("Spray").Get<ParticleSystem>();
    std::vector<Vec2> at;
    for (size_t i = 0; i < p.ParticleCount(); ++i) at.push_back(p.ParticleAt(i).position);
    return at;
}

TEST(ParticlePalette, WithoutOneTheFlightIsAsBefore) {
    // The motion of an empty palette is that of no palette; a palette's picks
    // come from the same generator, so its flight differs.
    EXPECT_EQ(Positions(R"(,"palette":[])"), Positions(""));
    EXPECT_NE(Positions(R"(,"palette":["#ff0000","#00ff00"])"), Positions(""));
}

TEST(ParticlePalette, TheSameSeedGivesTheSameColours) {
    const std::string palette = R"(,"palette":["#ff0000","#00ff00","#0000ff","#ffff00"])";
    const std::vector<Color> a = Tints(palette, 42), b = Tints(palette, 42), c = Tints(palette, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticlePalette, ABadColourIsReportedAtItsPlace) {
    AnimWorld w;
    const std::vector<std::string> errors = w.Errors(
        R"([{"name":"Spray","components":[{"class":"ParticleSystem","palette":["#ff0000","pink",[1,0]]}]}])");
    const std::string at = "scenes/T.json:/objects/0/components/0/palette/";
    const std::string expected = R"(: expected a colour "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1, found )";
    EXPECT_EQ(errors, (std::vector<std::string>{at + "1" + expected + R"("pink")", at + "2" + expected + "[1,0]"}));
    EXPECT_FALSE(w.Load(R"([{"name":"Spray","components":[{"class":"ParticleSystem","palette":"#ff0000"}]}])"));
}

}  // namespace
}  // namespace snip::test
