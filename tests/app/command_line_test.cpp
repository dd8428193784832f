// The game's command line: every option lands where the game reads it, and a
// bad value is refused with a message that names the option and the value.
#include <gtest/gtest.h>

#include <functional>

#include "app/command_line.h"

namespace snip::test {
namespace {

// Feeds argument lists to ParseCommandLine as main would and checks both outcomes: a filled
// CommandLine, or an empty optional with the message left in error. Two tests read the settings of
// a full and an empty command line; a parameterized suite runs one refused line per case and
// compares the whole message. The argv pointers refer to this function's own copy of the strings,
// so they end when it returns and the result has to hold its own text.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    // The program name has to go in before any pointer is taken, because inserting moves the
    // strings and would leave earlier pointers stale.
    args.insert(args.begin(), "snipstitch");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, EveryOptionLandsInItsSetting) {
    std::string error;
    // The line gives --screenshot-at twice, each with a time and a file; both must be kept, in
    // order, as shots[0] and shots[1].
    auto c = Parse({"--headless", "--script", "s.play", "--seed", "7", "--scene", "MainMenu", "--prefs", "/tmp/p",
                    "--log", "l.txt", "--memory-mb", "512", "--size", "2048x1536", "--fullscreen",
                    "--screenshot-at", "1.5", "a.png", "--screenshot-at", "3", "b.png", "--quit-after", "4.25",
                    "--check-scenes", "--stats", "--draw-frames", "--real-time", "--project", "p.json", "--promo-server", "http://127.0.0.1:8080",
                    "--cache", "/tmp/c", "--raster-cache", "/tmp/r"},
                   error);
    // Stops the test here on a refusal, since the checks below dereference the optional.
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless && c->fullscreen && c->checkScenes && c->stats && c->drawFrames && c->realTime);
    EXPECT_EQ(c->script, "s.play");
    EXPECT_EQ(c->seed, 7u);
    EXPECT_TRUE(c->seedGiven);
    EXPECT_EQ(c->scene, "MainMenu");
    EXPECT_EQ(c->prefsDir, "/tmp/p");
    EXPECT_EQ(c->logFile, "l.txt");
    EXPECT_EQ(c->memoryMB, 512);
    EXPECT_EQ(c->width, 2048);
    EXPECT_EQ(c->height, 1536);
    ASSERT_EQ(c->shots.size(), 2u);
    // Exact comparison works because 1.5, like 4.25 below, has an exact binary form; a value such
    // as 0.1 would depend on how it was parsed.
    EXPECT_EQ(c->shots[0].seconds, 1.5);
    EXPECT_EQ(c->shots[1].file, "b.png");
    EXPECT_EQ(c->quitAfter, 4.25);
    EXPECT_EQ(c->project, "p.json");
    EXPECT_EQ(c->promoServer, "http://127.0.0.1:8080");
    EXPECT_EQ(c->cacheDir, "/tmp/c");
    EXPECT_EQ(c->rasterCache, "/tmp/r");
}

TEST(CommandLine, NoOptionsGiveTheDefaults) {
    std::string error;
    auto c = Parse({}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_FALSE(c->headless);
    EXPECT_EQ(c->seed, 1u);
    // Since the default seed is 1, the number alone can't tell an explicit "--seed 1" from no
    // option; this flag can.
    EXPECT_FALSE(c->seedGiven) << "a window run then draws a fresh seed";
    // The option takes only non-negative numbers, so -1 can't be typed and stays free to mean that
    // none was given.
    EXPECT_EQ(c->memoryMB, -1);
    EXPECT_EQ(c->width, 1280);
    EXPECT_EQ(c->height, 720);
    EXPECT_LT(c->quitAfter, 0);
}

// One refused command line and the exact message it must produce, quotes included; rewording a
// message in the parser means changing it here too.
struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, AreRefusedWithTheOptionAndTheValue) {
    std::string error;
    // An empty optional is the refusal; the message is compared separately because --help also
    // gives no result, but with an empty error.
    EXPECT_FALSE(Parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// Cases cover more than malformed values: --script is refused for lacking --headless, and
// --screenshot-at with "2" has a time but no file. "-3" is taken as the value of --seed, not as
// another option. Test names come from the position in the list, Case0 for --colour up to Case18
// for --help, because option text holds characters that test names don't allow; inserting a case
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    App, CommandLineErrors,
    ::testing::Values(BadLine{{"--colour"}, "unknown option \"--colour\""},
                      BadLine{{"--headless", "--script"}, "--script needs a value"},
                      BadLine{{"--script", "s.play"}, "--script runs only with --headless"},
                      BadLine{{"--seed", "-3"}, "--seed expects a non-negative number, found \"-3\""},
                      BadLine{{"--seed", "1.5"}, "--seed expects a non-negative number, found \"1.5\""},
                      BadLine{{"--memory-mb", "lots"}, "--memory-mb expects a non-negative number, found \"lots\""},
                      BadLine{{"--quit-after", "nan"}, "--quit-after expects a non-negative number, found \"nan\""},
                      BadLine{{"--quit-after", "inf"}, "--quit-after expects a non-negative number, found \"inf\""},
                      BadLine{{"--promo-server", "file:///etc"},
                              "--promo-server expected an http:// or https:// address, found \"file:///etc\""},
                      BadLine{{"--promo-server", "http://127.0.0.1:8080/cp"},
                              "--promo-server expected only a scheme, a host and a port, no path, found "
                              "\"http://127.0.0.1:8080/cp\""},
                      BadLine{{"--promo-server", "http://"},
                              "--promo-server expected a host after the scheme, found \"http://\""},
                      BadLine{{"--promo-server"}, "--promo-server needs a value"},
                      BadLine{{"--size", "1280x720px"}, "--size expects WxH between 64 and 8192, found \"1280x720px\""},
                      BadLine{{"--size", "10x10"}, "--size expects WxH between 64 and 8192, found \"10x10\""},
                      BadLine{{"--size", "1280*720"}, "--size expects WxH between 64 and 8192, found \"1280*720\""},
                      BadLine{{"--screenshot-at", "soon", "a.png"}, "--screenshot-at expects seconds, found \"soon\""},
                      BadLine{{"--screenshot-at", "2"}, "--screenshot-at needs a value"},
                      BadLine{{"--raster-cache"}, "--raster-cache needs a value"},
                      BadLine{{"--help"}, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace snip::test
