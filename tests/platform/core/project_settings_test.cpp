// The project file: what a build must say, what it may say, and a located
// error for anything else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/core/project_settings.h"

namespace snip::test {
namespace {

// The folder carries the process id, so test processes running at once do not share it. Within one
// process the same file is written over by each call, so a returned path is good only until the
// next Write. The stream is a temporary that dies at the end of its statement, which flushes and
// closes the file before the path is handed back.
std::filesystem::path Write(const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / ("snip-project-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "project.json";
    std::ofstream(file) << text;
    return file;
}

TEST(ProjectSettings, AGoodFileGivesItsBuildAndSettings) {
    const auto file = Write(R"({"build": ["Splash", "MainMenu"], "packageId": "com.example.game", "version": "2.1",
                               "fixedStep": 0.01, "referenceResolution": [1280, 720],
                               "game": {"storeUrl": "https://store.example"}})");
    std::string error;
    auto s = ProjectSettings::Load(file, error);
    // Stops the test here on a failed load, since the lines below dereference the result.
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->buildScenes, (std::vector<std::string>{"Splash", "MainMenu"}));
    // Indexes count from 0 in the order of the build list, and a scene that is not in the list
    // gives -1.
    EXPECT_EQ(s->BuildIndex("MainMenu"), 1);
    EXPECT_EQ(s->BuildIndex("Nowhere"), -1);
    EXPECT_EQ(s->packageId, "com.example.game");
    EXPECT_EQ(s->version, "2.1");
    EXPECT_DOUBLE_EQ(s->fixedStep, 0.01);
    EXPECT_EQ(s->referenceWidth, 1280);
    EXPECT_EQ(s->GameString("storeUrl"), "https://store.example");
    // A key missing from the "game" object reads as an empty string and does not fail the load.
    EXPECT_EQ(s->GameString("privacyPolicyUrl"), "");
    // The scenes folder is not named in the JSON; it comes from where the project file lies.
    EXPECT_EQ(s->scenesFolder, file.parent_path() / "scenes");
}

struct BadProject {
    const char* text;
    const char* error;  // after "FILE:"
};

class ProjectSettingsErrors : public ::testing::TestWithParam<BadProject> {};

// Each case has a single fault and is otherwise complete, with build, packageId and version given,
// so the one error string can only be about that fault. The whole string is compared: for a bad
// second scene name it is the file's path, a colon, then "/build/1: expected a scene name".
TEST_P(ProjectSettingsErrors, NameThePlaceAndWhatWasExpected) {
    const auto file = Write(GetParam().text);
    std::string error;
    EXPECT_FALSE(ProjectSettings::Load(file, error));
    EXPECT_EQ(error, file.string() + ":" + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Core, ProjectSettingsErrors,
    ::testing::Values(
        BadProject{R"({"packageId": "a", "version": "1"})", "/build: expected a list of scene names"},
        BadProject{R"({"build": ["A", 2], "packageId": "a", "version": "1"})", "/build/1: expected a scene name"},
        BadProject{R"({"build": ["A"], "version": "1"})", "/packageId: expected a package identifier"},
        BadProject{R"({"build": ["A"], "packageId": "", "version": "1"})",
                   "/packageId: expected a package identifier"},
        BadProject{R"({"build": ["A"], "packageId": "a"})", "/version: expected a version string"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "fixedStep": 0})",
                   "/fixedStep: expected seconds from 0.001 to 1"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "game": []})",
                   "/game: expected an object of game settings"},
        // Hostile numbers: past a double, huge, negative, of the wrong kind.
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "fixedStep": 1e400})",
                   " not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "fixedStep": -1e300})",
                   "/fixedStep: expected seconds from 0.001 to 1"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "maxFixedStepsPerFrame": 2.5})",
                   "/maxFixedStepsPerFrame: expected a whole number from 1 to 100"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "maxFixedStepsPerFrame": 1e300})",
                   "/maxFixedStepsPerFrame: expected a whole number from 1 to 100"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "referenceResolution": [1e300, 1080]})",
                   "/referenceResolution: expected [width, height], each from 1 to 16384"},
        BadProject{R"({"build": ["A"], "packageId": "a", "version": "1", "referenceResolution": [1920, "1080"]})",
                   "/referenceResolution: expected [width, height], each from 1 to 16384"}));

TEST(ProjectSettings, AFileThatIsNotJsonOrMissingSaysSo) {
    std::string error;
    EXPECT_FALSE(ProjectSettings::Load(Write(R"({"build": [)"), error));
    EXPECT_NE(error.find("project.json"), std::string::npos) << error;
    // Emptied so that the next check can only be met by the second load's message.
    error.clear();
    EXPECT_FALSE(ProjectSettings::Load("/nonexistent/project.json", error));
    EXPECT_NE(error.find("/nonexistent/project.json"), std::string::npos) << error;
}

// Inputs: a folder, a FIFO and a device given as the project file.
// Expected: a message saying what it is; nothing blocks or reads for ever.
TEST(ProjectSettings, APathThatIsNotAFileSaysWhatItIs) {
    // A folder apart from the one Write uses, because this test deletes the whole of it at the
    // end.
    const auto dir = std::filesystem::temp_directory_path() / ("snip-project-kind-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "fifo.json";
    // mkfifo fails if the name already exists, as it would after a run that stopped before its
    // cleanup. Removing a name that is not there is no error.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO to read waits for a writer, and none ever comes here; /dev/zero never reaches
    // an end. Both have to be recognised by kind before any reading starts.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir, ": cannot read the project settings: it is a folder, not a file"},
        {fifo, ": cannot read the project settings: it is a FIFO (named pipe), not a file"},
        {"/dev/zero", ": cannot read the project settings: it is a device, not a file"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(ProjectSettings::Load(path, error));
        EXPECT_EQ(error, path.string() + message);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace snip::test
