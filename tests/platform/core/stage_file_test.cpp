// Stage files: a subtree placed from a file of its own, loaded and checked
// like the scene that places it, with every problem placed in its own file.
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "platform/core/scene_loader.h"
#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

// Writes files under the fixture's scenes folder ("A.json", "A/Stage.json").
void Write(WorldFixture& f, const std::string& relative, const std::string& text) {
    // An output stream does not create missing folders, so the parent is made first.
    std::filesystem::create_directories((f.dir / relative).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a loader reads it.
    std::ofstream(f.dir / relative) << text;
}

// Gives the errors as text, in the order the loader reported them, and leaves the loaded objects
// in the caller's list. The tests declare that list after the fixture, so the objects are
// destroyed before the world.
std::vector<std::string> LoadA(WorldFixture& f, std::vector<std::unique_ptr<SceneObject>>& roots) {
    std::vector<SceneError> errors;
    SceneLoader(*f.world).Load(f.dir / "A.json", roots, errors);
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

TEST(StageFile, ItsObjectsStandWhereTheEntryStands) {
    WorldFixture f;
    // Before names an object that comes from another file and stands after it, so targets can be
    // resolved only once the whole tree is known. The template "plain" is defined here but used in
    // the stage file.
    Write(f, "A.json", R"({
      "templates": {"plain": {"name": "${n}", "components": [{"class": "Recorder", "label": "scene"}]}},
      "objects": [
        {"name": "Canvas", "children": [
          {"name": "Before", "components": [{"class": "Recorder", "target": "Canvas/Stage/Inner"}]},
          {"file": "A/Stage.json"},
          {"name": "After"}]},
        {"file": "A/Top.json"}]})");
    // Two objects at the top of this file take the place of the single entry under Canvas. Its own
    // template stands beside the one it borrows from the scene.
    Write(f, "A/Stage.json", R"({
      "//": "one stage",
      "templates": {"own": {"name": "Own", "components": [{"class": "Recorder", "count": 3}]}},
      "objects": [
        {"name": "Stage", "children": [
          {"name": "Inner", "components": [{"class": "Recorder", "target": "Canvas/Before"}]},
          {"template": "plain", "vars": {"n": "FromScene"}},
          {"template": "own"}]},
        {"name": "Second"}]})");
    Write(f, "A/Top.json", R"({"objects": [{"name": "Top"}]})");
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Comparing with an empty list, instead of testing for emptiness, prints the errors when the
    // load fails.
    ASSERT_EQ(LoadA(f, roots), std::vector<std::string>{});
    // Canvas and Top: an entry that places a file works among the roots as well as among children.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->Name(), "Top");
    std::vector<std::string> names;
    for (auto& c : roots[0]->Children()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Before", "Stage", "Second", "After"}));
    SceneObject& stage = *roots[0]->Children()[1];
    SceneObject& inner = *stage.Children()[0];
    // Compares addresses, so the target must be the very object in the tree and not an equal one.
    EXPECT_EQ(roots[0]->Children()[0]->Get<Recorder>()->target, &inner);  // scene -> stage file
    EXPECT_EQ(inner.Get<Recorder>()->target, roots[0]->Children()[0].get());  // stage file -> scene
    EXPECT_EQ(stage.Children()[1]->Name(), "FromScene");
    // The label comes from the scene's template, while the name checked above comes from the
    // variable given in the stage file.
    EXPECT_EQ(stage.Children()[1]->Get<Recorder>()->label, "scene");
    EXPECT_EQ(stage.Children()[2]->Get<Recorder>()->count, 3);
}

struct BadStage {
    const char* what;
    // Spliced as raw text between the brackets of the children list, so one case can hold several
    // entries separated by commas.
    std::string entry;                               // the entry in A.json's Canvas children
    std::map<std::string, std::string> files;        // stage files under the scenes folder
    std::vector<std::string> errors;                 // "@" stands for the scenes folder and '/'
};

class StageFileErrors : public ::testing::TestWithParam<BadStage> {};

TEST_P(StageFileErrors, AreReportedInTheFileThatHasThem) {
    WorldFixture f;
    Write(f, "A.json", R"({"objects": [{"name": "Canvas", "children": [)" + GetParam().entry + "]}]}");
    for (auto& [name, text] : GetParam().files) Write(f, name, text);
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::string> got = LoadA(f, roots);
    // A single problem leaves no roots at all, not even when a valid sibling such as "Ok" stands
    // beside the bad entry.
    EXPECT_TRUE(roots.empty());
    const std::string folder = f.dir.string() + "/";
    std::vector<std::string> expected;
    // Taken by copy because the parameter is const and the text is edited here.
    for (std::string e : GetParam().errors) {
        // An error can name two files, as those with "placed by" do, so every "@" is replaced and
        // not just the first.
        for (size_t at; (at = e.find('@')) != std::string::npos;) e.replace(at, 1, folder);
        expected.push_back(e);
    }
    // Compares the whole list, so an extra error, a missing one or a changed order fails too.
    EXPECT_EQ(got, expected) << GetParam().what;
}

// Ends in "found " so that each case only adds the path in quotes, as it stands after JSON
// unescaping.
const std::string kPathRule =
    "expected a path relative to the scenes folder, such as \"Level2Selection/Stitching.json\", without \".\", "
    "\"..\", empty parts or backslashes, found ";

// The order of the errors is part of what is expected: in the case with problems inside, the
// unknown template of child 1 comes before the component errors of child 0. The syntax error holds
// the JSON library's own wording, so a change there shows up here; column 14 is the end of input
// after the 13 characters of the broken file. In the cycle, S places T and T places S again, and
// the error stands at that second mention, in T. The key beside "file" is refused although the
// file named there is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageFileErrors,
    ::testing::Values(
        BadStage{"a path out of the folder", R"({"file": "../A.json"})", {},
                 {"@A.json:/objects/0/children/0/file: " + kPathRule + "\"../A.json\""}},
        BadStage{"an absolute path", R"({"file": "/etc/A.json"})", {},
                 {"@A.json:/objects/0/children/0/file: " + kPathRule + "\"/etc/A.json\""}},
        BadStage{"an empty part, a backslash, not JSON by name",
                 R"({"file": "A//S.json"}, {"file": "A\\S.json"}, {"file": "A/S.txt"})", {},
                 {"@A.json:/objects/0/children/0/file: " + kPathRule + "\"A//S.json\"",
                  "@A.json:/objects/0/children/1/file: " + kPathRule + "\"A\\S.json\"",
                  "@A.json:/objects/0/children/2/file: " + kPathRule + "\"A/S.txt\""}},
        BadStage{"not a string, and a key beside the file", R"({"file": 3}, {"file": "A/S.json", "name": "X"})",
                 {{"A/S.json", R"({"objects": []})"}},
                 {"@A.json:/objects/0/children/0/file: expected the path of a stage file, such as "
                  "\"Level2Selection/Stitching.json\", found 3",
                  "@A.json:/objects/0/children/1/name: unknown key \"name\" beside \"file\"; an entry that places a "
                  "stage file holds only \"file\""}},
        BadStage{"a missing file", R"({"file": "A/None.json"})", {},
                 {"@A/None.json:: no stage file here (a regular file was expected) (placed by "
                  "@A.json:/objects/0/children/0/file)"}},
        BadStage{"a file that is not a stage file", R"({"file": "A/S.json"}, {"file": "A/T.json"})",
                 {{"A/S.json", R"({"objects": [)"}, {"A/T.json", R"({"object": []})"}},
                 {"@A/S.json:: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 14: "
                  "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal "
                  "(placed by @A.json:/objects/0/children/0/file)",
                  "@A/T.json:: expected an object with \"objects\" (and optional \"templates\") (placed by "
                  "@A.json:/objects/0/children/1/file)"}},
        BadStage{"problems inside are placed in the stage file", R"({"name": "Ok"}, {"file": "A/S.json"})",
                 {{"A/S.json", R"({"objects": [{"name": "S", "children": [
                     {"name": "D", "components": [{"class": "Recorder", "count": "3", "target": "Canvas/Nowhere"}]},
                     {"template": "none"}]}]})"}},
                 {"@A/S.json:/objects/0/children/1/template: expected the name of a template (none defined), "
                  "found \"none\"",
                  "@A/S.json:/objects/0/children/0/components/0/count: expected an integer, found \"3\"",
                  "@A/S.json:/objects/0/children/0/components/0/target: no object \"Canvas/Nowhere\" in this scene "
                  "(an object path from a root, names joined by '/')"}},
        BadStage{"a file that places itself, through another", R"({"file": "A/S.json"})",
                 {{"A/S.json", R"({"objects": [{"file": "A/T.json"}]})"},
                  {"A/T.json", R"({"objects": [{"name": "T", "children": [{"file": "A/S.json"}]}]})"}},
                 {"@A/T.json:/objects/0/children/0/file: \"@A/S.json\" is already being placed here: a stage file "
                  "cannot place itself"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace snip::test
