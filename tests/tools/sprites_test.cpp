// Loads every sprite with the engine's own decoder (SDL2_image's SVG
// rasteriser) and checks what a broken or lazy drawing would get wrong: it
// decodes at its designed size, shows something, is not one flat colour, and
// avoids SVG features the rasteriser silently drops.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

// The width and height the decoder must give without any scaling.
struct Size {
    int w, h;
};

// Every sprite the game draws, at its designed size.
const std::map<std::string, Size> kSprites = {
    {"bg_splash", {2340, 1440}},   {"bg_menu", {2340, 1440}},        {"bg_loading", {2340, 1440}},
    {"bg_selection", {2340, 1440}}, {"bg_cutting", {2340, 1440}},    {"bg_stitching", {2340, 1440}},
    {"bg_sandbox", {2340, 1440}},
    {"logo", {512, 512}},          {"button_round", {256, 256}},     {"button_pill", {512, 192}},
    {"panel", {1024, 768}},        {"icon_play", {256, 256}},        {"icon_home", {256, 256}},
    {"icon_back", {256, 256}},     {"icon_sound_on", {256, 256}},    {"icon_sound_off", {256, 256}},
    {"icon_pause", {256, 256}},    {"icon_star", {256, 256}},        {"icon_shield", {256, 256}},
    {"icon_menu", {256, 256}},     {"icon_close", {256, 256}},       {"icon_check", {256, 256}},
    {"icon_exit", {256, 256}},     {"icon_next", {256, 256}},        {"progress_bg", {800, 80}},
    {"progress_fill", {800, 80}},  {"spinner", {256, 256}},
    {"dress_blue", {400, 560}},    {"dress_green", {400, 560}},      {"dress_pink", {400, 560}},
    {"dress_purple", {400, 560}},  {"dress_red", {400, 560}},        {"dress_outline", {400, 560}},
    {"fabric_blue", {1000, 700}},  {"fabric_green", {1000, 700}},    {"fabric_pink", {1000, 700}},
    {"fabric_purple", {1000, 700}}, {"fabric_red", {1000, 700}},     {"dot", {64, 64}},
    {"pattern_blue", {400, 560}}, {"glow_blue", {400, 560}}, {"cut_left_blue", {500, 700}}, {"cut_right_blue", {500, 700}},
    {"cut_piece_blue", {1000, 700}},
    {"pattern_green", {400, 560}}, {"glow_green", {400, 560}}, {"cut_left_green", {500, 700}}, {"cut_right_green", {500, 700}},
    {"cut_piece_green", {1000, 700}},
    {"pattern_pink", {400, 560}}, {"glow_pink", {400, 560}}, {"cut_left_pink", {500, 700}}, {"cut_right_pink", {500, 700}},
    {"cut_piece_pink", {1000, 700}},
    {"pattern_purple", {400, 560}}, {"glow_purple", {400, 560}}, {"cut_left_purple", {500, 700}}, {"cut_right_purple", {500, 700}},
    {"cut_piece_purple", {1000, 700}},
    {"pattern_red", {400, 560}}, {"glow_red", {400, 560}}, {"cut_left_red", {500, 700}}, {"cut_right_red", {500, 700}},
    {"cut_piece_red", {1000, 700}},
    {"cut_slit", {64, 16}},
    {"dot_faint", {64, 64}},       {"tracer", {160, 160}},           {"scissors", {320, 200}},
    {"scissors_cut", {320, 200}},  {"hand_hint", {200, 200}},        {"arrow_hint", {200, 200}},
    {"particle_sparkle", {64, 64}}, {"particle_star", {64, 64}},     {"particle_heart", {64, 64}},
    {"particle_circle", {64, 64}}, {"particle_confetti", {64, 64}},  {"sandbox_piece", {256, 256}},
    {"sandbox_target", {512, 512}}, {"sandbox_panel", {1024, 768}},
    // The grown-ups' quiet buttons and the gate's number keys and marks.
    {"button_quiet", {256, 256}},  {"button_pill_quiet", {512, 192}}, {"button_key", {256, 256}},
    {"gate_slot", {64, 64}},       {"gate_mark", {64, 64}},
    {"wardrobe_doll", {500, 1000}}, {"wardrobe_slip", {400, 560}}, {"wardrobe_shorts", {300, 440}},
    {"wardrobe_dress_1", {400, 560}}, {"wardrobe_dress_2", {400, 560}}, {"wardrobe_dress_3", {400, 560}},
    {"wardrobe_dress_4", {400, 560}}, {"wardrobe_dress_5", {400, 560}}, {"wardrobe_dress_6", {400, 560}},
    {"wardrobe_dress_7", {400, 560}}, {"wardrobe_dress_8", {400, 560}}, {"wardrobe_pants_1", {300, 440}},
    {"wardrobe_pants_2", {300, 440}}, {"wardrobe_pants_3", {300, 440}}, {"wardrobe_pants_4", {300, 440}},
    {"wardrobe_pants_5", {300, 440}}, {"wardrobe_pants_6", {300, 440}}, {"wardrobe_hair_1", {320, 420}},
    {"wardrobe_hair_2", {320, 420}}, {"wardrobe_hair_3", {320, 420}}, {"wardrobe_hair_4", {320, 420}},
    {"wardrobe_hair_5", {320, 420}}, {"wardrobe_hair_6", {320, 420}}, {"wardrobe_glasses_1", {260, 100}},
    {"wardrobe_glasses_2", {260, 100}}, {"wardrobe_glasses_3", {260, 100}}, {"wardrobe_glasses_4", {260, 100}},
    {"wardrobe_glasses_5", {260, 100}}, {"wardrobe_glasses_6", {260, 100}}, {"wardrobe_card", {256, 256}},
    {"wardrobe_frame", {400, 700}}, {"wardrobe_wheel", {512, 512}}, {"wardrobe_swatch", {128, 128}},
    {"wardrobe_tick", {128, 128}}, {"icon_dress", {256, 256}}, {"icon_pants", {256, 256}},
    {"icon_hair", {256, 256}}, {"icon_glasses", {256, 256}},
    {"machine_bed", {1000, 560}},  {"machine_arm", {1000, 560}},     {"thread_path", {420, 360}},
    {"needle", {40, 140}},         {"presser_foot", {120, 60}},      {"pedal", {300, 220}},
    {"stitch", {16, 16}},          {"cone_blue", {140, 190}},        {"cone_green", {140, 190}},
    {"cone_pink", {140, 190}},     {"cone_purple", {140, 190}},      {"cone_red", {140, 190}},
    {"iron", {320, 240}},          {"ironing_board", {1500, 520}},   {"dress_creases", {400, 560}},
    {"doll", {400, 800}},          {"dress_slip", {400, 560}},       {"item_hat", {256, 256}},
    {"item_bag", {256, 256}},      {"item_necklace", {256, 256}},    {"item_shoes", {256, 256}},
    {"item_bow", {256, 256}},      {"hint_ring", {256, 256}},
    {"promo_placeholder", {256, 256}}, {"promo_frame", {256, 256}},
};

// Without SNIP_ROOT the path is relative, so the tests must then run from the top of the source
// tree.
fs::path SpriteDir() {
    const char* root = std::getenv("SNIP_ROOT");
    return fs::path(root ? root : ".") / "assets" / "sprites";
}

// A file that cannot be opened gives an empty string; the callers notice, since their search for
// the viewBox then fails.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixel facts of one decoded sprite, read from a 32-bit RGBA copy.
struct Coverage {
    // These stay 0 when nothing was decoded, which then fails the size check.
    int w = 0, h = 0;
    long visible = 0;           // alpha > 0
    // Measure stops adding at 64 entries, enough to tell a drawing from a flat colour but no true
    // count for rich pictures.
    std::set<Uint32> colours;   // of visible pixels, capped
    // Starts true and is cleared by the first corner that is not fully opaque. It is also true for
    // a sprite that failed to load, which Load reports by itself.
    bool cornersOpaque = true;
    double meanLight = 0.0;     // mean of max(r,g,b) over well-covered pixels
};

// Scans every pixel once and gathers all the facts together. The caller keeps ownership of loaded;
// only the converted copy is freed here.
Coverage Measure(SDL_Surface* loaded) {
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, which the indexes p[0] to p[3]
    // below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    Coverage c;
    if (!s) return c;
    c.w = s->w;
    c.h = s->h;
    long lightCount = 0;
    double light = 0.0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w, so each row's start is worked
        // out from the pitch.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + 4 * x;
            // In a 2340x1440 picture these are x 0 or 2339 combined with y 0 or 1439.
            const bool corner = (x == 0 || x == s->w - 1) && (y == 0 || y == s->h - 1);
            // Must come before the skip below, or a wholly transparent corner would never be
            // noticed. Even an alpha of 254 counts as not opaque.
            if (corner && p[3] != 255) c.cornersOpaque = false;
            if (p[3] == 0) continue;
            ++c.visible;
            // Packs the four bytes into one number: 242, 140, 177 with alpha 255 becomes
            // 0xFFB18CF2. Alpha is part of it, so one colour at two opacities counts as two. The
            // cast keeps the shift by 24 unsigned, as 255 would overflow an int there.
            if (c.colours.size() < 64) c.colours.insert(p[0] | p[1] << 8 | p[2] << 16 | Uint32(p[3]) << 24);
            // Faint pixels, such as soft edges, stay out of the mean, which therefore needs its
            // own count beside visible.
            if (p[3] > 128) {
                // The strongest channel stands for the pixel's lightness, so a pale pink of 255,
                // 200, 220 counts as 255.
                light += std::max({p[0], p[1], p[2]});
                ++lightCount;
            }
        }
    }
    // A sprite with no pixel above the alpha limit gets 0 instead of a division by zero.
    c.meanLight = lightCount ? light / lightCount : 0.0;
    SDL_FreeSurface(s);
    return c;
}

// Sets SDL_image up once for the whole suite and gives the tests Load, which decodes and measures
// one sprite by its name without the extension.
class Sprites : public ::testing::Test {
protected:
    // The flags of IMG_Init name optional format libraries; SVG is not among them, so 0 is enough
    // here.
    static void SetUpTestSuite() { IMG_Init(0); }
    static void TearDownTestSuite() { IMG_Quit(); }

    static Coverage Load(const std::string& name) {
        const fs::path path = SpriteDir() / (name + ".svg");
        SDL_Surface* surface = IMG_Load(path.c_str());
        // EXPECT records the failure and carries on, so a loop over the sprites still reaches the
        // rest. ASSERT would not compile in a function that returns a value.
        EXPECT_NE(surface, nullptr) << path << ": " << IMG_GetError();
        if (!surface) return {};
        Coverage c = Measure(surface);
        SDL_FreeSurface(surface);
        return c;
    }
};

// Comparing whole sets works both ways: a drawing missing from the table fails just as a table
// entry without a file does. A new sprite therefore needs its line in kSprites, which also brings
// it into the tests below.
TEST_F(Sprites, TheFolderHoldsExactlyTheGameSprites) {
    // Stops the test here, because directory_iterator would throw on a missing folder.
    ASSERT_TRUE(fs::is_directory(SpriteDir())) << SpriteDir() << " is missing (SNIP_ROOT names the source tree)";
    std::set<std::string> found, expected;
    for (const auto& entry : fs::directory_iterator(SpriteDir())) {
        // Only .svg files directly in the folder count; "bg_menu.svg" is compared as "bg_menu".
        if (entry.path().extension() == ".svg") found.insert(entry.path().stem().string());
    }
    for (const auto& [name, size] : kSprites) expected.insert(name);
    EXPECT_EQ(found, expected);
}

TEST_F(Sprites, EachDecodesAtItsSizeAndShowsADrawing) {
    for (const auto& [name, size] : kSprites) {
        SCOPED_TRACE(name);
        const Coverage c = Load(name);
        EXPECT_EQ(c.w, size.w);
        EXPECT_EQ(c.h, size.h);
        // More than a twentieth of the area must be visible: for 64x64 that is 4096 / 20 = 204, so
        // at least 205 pixels.
        EXPECT_GT(c.visible, static_cast<long>(size.w) * size.h / 20) << "almost nothing drawn";
        // A flat colour is an image without a sprite, which is drawn as a filled rectangle.
        EXPECT_GE(c.colours.size(), 3u) << "flat colour";
    }
}

TEST_F(Sprites, BackgroundsCoverTheScreenEdgeToEdge) {
    for (const auto& [name, size] : kSprites) {
        // rfind from position 0 matches only at the start of the name, so "bg_menu" is checked and
        // "progress_bg" is not.
        if (name.rfind("bg_", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(Load(name).cornersOpaque);
    }
}

// A background's bleed lies around the 1920x1080 reference in its own
// coordinates, so the scenes' props line up with the art on every shape.
TEST_F(Sprites, BackgroundsKeepTheReferenceAtTheirCentre) {
    for (const auto& [name, size] : kSprites) {
        if (name.rfind("bg_", 0) != 0) continue;
        SCOPED_TRACE(name);
        // The view starts 210 left of and 180 above the reference: 210 + 1920 + 210 = 2340 and 180
        // + 1080 + 180 = 1440. The text is compared exactly, so other spacing or an equal view
        // written differently fails.
        EXPECT_NE(ReadAll(SpriteDir() / (name + ".svg")).find(R"(viewBox="-210 -180 2340 1440")"), std::string::npos);
    }
}

TEST_F(Sprites, TintedSpritesAreLightSoTheTintSetsTheColour) {
    for (const char* name : {"particle_sparkle", "particle_star", "particle_heart", "particle_circle",
                             "particle_confetti", "dot"}) {
        SCOPED_TRACE(name);
        // White gives 255 and a middle grey about 128, so the limit of 200 demands a drawing that
        // is light on the whole.
        EXPECT_GT(Load(name).meanLight, 200.0);
    }
}

// The rasteriser ignores text and filters, and reads bare-number gradient
// coordinates as "use the last stop": such sprites would render wrong.
TEST_F(Sprites, UseOnlyWhatTheRasteriserDraws) {
    // Matches when the closing quote follows the digits directly: cx="0.5" is caught, while
    // cx="50%" passes because % is not in the set. [^>]* keeps the search inside one tag, even one
    // spread over several lines.
    const std::regex gradientCoord(R"re(<(linear|radial)Gradient[^>]*\b(x1|x2|y1|y2|cx|cy|r|fx|fy)="[-0-9.]+")re");
    for (const auto& [name, size] : kSprites) {
        SCOPED_TRACE(name);
        const std::string svg = ReadAll(SpriteDir() / (name + ".svg"));
        // Also fails for an unreadable file, whose empty text would pass all the checks below.
        EXPECT_NE(svg.find("viewBox=\""), std::string::npos);
        // These are plain searches of the source text, so a forbidden tag inside an XML comment
        // fails as well.
        EXPECT_EQ(svg.find("<text"), std::string::npos);
        EXPECT_EQ(svg.find("<filter"), std::string::npos);
        EXPECT_EQ(svg.find("<use"), std::string::npos);
        EXPECT_EQ(svg.find("<image"), std::string::npos);
        EXPECT_EQ(svg.find("clip-path"), std::string::npos);
        EXPECT_FALSE(std::regex_search(svg, gradientCoord)) << "gradient coordinates must be percentages";
    }
}

}  // namespace
