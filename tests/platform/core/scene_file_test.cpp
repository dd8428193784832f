// Scene files: what they can say, and how every problem is reported with its place.
#include <gtest/gtest.h>

#include "platform/core/scene_loader.h"
#include "platform/device/log.h"
#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

// What one load gave, with the errors already turned into text. The roots are owned here and not
// handed to the world. The tests declare the fixture first, so locals, which go in reverse order,
// free these objects while their world still exists.
struct Loaded {
    bool ok;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::string> errors;
};

// Loads from the text in memory; "scenes/T.json" is just the name that the messages carry, and no
// such file is written. Turning each error into its full string lets a test compare place and
// wording together.
Loaded Load(World& w, const std::string& text, SceneLimits limits = {}) {
    Loaded out;
    std::vector<SceneError> errors;
    SceneLoader loader(w, limits);
    out.ok = loader.LoadText(text, "scenes/T.json", out.roots, errors);
    for (auto& e : errors) out.errors.push_back(e.ToString());
    return out;
}

struct BadScene {
    const char* what;
    std::string text;
    std::vector<std::string> errors;  // every one must be reported, in this order
};

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

// A failed load must hand back no roots at all, even when some objects in the text were fine.
// Comparing the whole list means that a missing, extra or reordered error fails the case.
TEST_P(SceneFileErrors, AreCollectedWithTheirPlace) {
    WorldFixture f;
    Loaded l = Load(*f.world, GetParam().text);
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.roots.empty());
    EXPECT_EQ(l.errors, GetParam().errors) << GetParam().what;
}

// A place is a JSON pointer with indexes from 0; an error about the whole file has an empty
// pointer, hence the two colons in a row. Errors within one component follow the sorted order of
// its keys and not the order of the text: the second case of field types writes speed before list,
// yet list/1 is reported first. The cases are named by index because gtest allows only letters,
// digits and underscores in such names, and the descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"unknown class lists the known ones",
                 R"({"objects":[{"name":"A","components":[{"class":"Recordr"}]}]})",
                 {"scenes/T.json:/objects/0/components/0/class: unknown component class \"Recordr\"; known "
                  "classes: Recorder"}},
        BadScene{"unknown field lists the known ones",
                 R"({"objects":[{"name":"A","components":[{"class":"Recorder","lable":"x"}]}]})",
                 {"scenes/T.json:/objects/0/components/0/lable: unknown field \"lable\" of Recorder; known fields: "
                  "label, count, speed, target, peer, list, tint"}},
        BadScene{"wrong field types, all of them collected",
                 R"({"objects":[{"name":"A","components":[{"class":"Recorder","count":"3","speed":true,
                     "list":[1,"two",3],"tint":"#12"}]},{"name":"B","components":[{"class":"Recorder","speed":1e30}]}]})",
                 {"scenes/T.json:/objects/0/components/0/count: expected an integer, found \"3\"",
                  "scenes/T.json:/objects/0/components/0/list/1: expected an integer, found \"two\"",
                  "scenes/T.json:/objects/0/components/0/speed: expected a number from -1e9 to 1e9, found true",
                  "scenes/T.json:/objects/0/components/0/tint: expected a colour \"#rrggbb\", \"#rrggbbaa\" or "
                  "[r, g, b(, a)] from 0 to 1, found \"#12\"",
                  "scenes/T.json:/objects/1/components/0/speed: expected a number from -1e9 to 1e9, found 1e+30"}},
        BadScene{"a reference to a missing object",
                 R"({"objects":[{"name":"A","children":[{"name":"B"}],
                     "components":[{"class":"Recorder","target":"A/C"}]}]})",
                 {"scenes/T.json:/objects/0/components/0/target: no object \"A/C\" in this scene (an object path "
                  "from a root, names joined by '/')"}},
        BadScene{"a component reference to an object without that component",
                 R"({"objects":[{"name":"A","components":[{"class":"Recorder","peer":"B"}]},{"name":"B"}]})",
                 {"scenes/T.json:/objects/0/components/0/peer: object \"B\" carries no component of the referenced "
                  "class"}},
        BadScene{"the component's own state is not scene data",
                 R"({"objects":[{"name":"A","components":[{"class":"Recorder","hidden":1}]}]})",
                 {"scenes/T.json:/objects/0/components/0/hidden: \"hidden\" is the component's own state and is "
                  "not set from scene data"}},
        BadScene{"objects need a name without '/'", R"({"objects":[{"tag":"x"},{"name":"a/b"}]})",
                 {"scenes/T.json:/objects/0/name: expected a non-empty name without '/', found nothing",
                  "scenes/T.json:/objects/1/name: expected a non-empty name without '/', found \"a/b\""}},
        BadScene{"unknown object and rect keys",
                 R"({"objects":[{"name":"A","colour":1,"rect":{"pos":[0,0],"sise":[1,1]}}]})",
                 {"scenes/T.json:/objects/0/colour: unknown key \"colour\" of an object; known keys: active, "
                  "children, components, euler, name, position, rect, rotation, scale, tag, template, vars",
                  "scenes/T.json:/objects/0/rect/sise: unknown key \"sise\" of a rect; known keys: anchor, "
                  "anchorMax, anchorMin, pivot, pos, size, stretch"}},
        BadScene{"a missing template names the known ones",
                 R"({"templates":{"dot":{"name":"Dot"}},"objects":[{"template":"dott"}]})",
                 {"scenes/T.json:/objects/0/template: expected the name of a template (dot), found \"dott\""}},
        BadScene{"a repeat with a bad count and path",
                 R"({"templates":{"dot":{"name":"Dot"}},"objects":[{"name":"L","children":[
                     {"repeat":{"template":"dot","count":0,"path":[[0,0]]}},
                     {"repeat":{"template":"dot","count":2,"path":[[0,0],[1]]}}]}]})",
                 {"scenes/T.json:/objects/0/children/0/repeat/count: expected a whole number from 1 to 2000, "
                  "found 0",
                  "scenes/T.json:/objects/0/children/1/repeat/path/1: expected a point [x, y], found [1]"}},
        BadScene{"not JSON", R"({"objects":[)",
                 {"scenes/T.json:: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column "
                  "13: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
                  "literal"}},
        BadScene{"no objects", R"({"things":[]})",
                 {"scenes/T.json:: expected an object with \"objects\" (and optional \"templates\")"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SceneFile, AbsurdInputIsRefusedBeforeParsing) {
    WorldFixture f;
    // The brackets are never closed, so this is not valid JSON either. Getting the message about
    // depth shows that nesting is measured before the parser runs.
    std::string deep(100000, '[');
    Loaded l = Load(*f.world, "{\"objects\":" + deep);
    ASSERT_EQ(l.errors.size(), 1u);
    EXPECT_EQ(l.errors[0], "scenes/T.json:: the JSON nests more than 272 levels deep");
    SceneLimits small;
    small.maxFileBytes = 100;
    // 200 spaces are no JSON document, so here too the size message proves that the limit is
    // applied ahead of parsing.
    l = Load(*f.world, std::string(200, ' '), small);
    ASSERT_EQ(l.errors.size(), 1u);
    EXPECT_EQ(l.errors[0], "scenes/T.json:: the file is 200 bytes; a scene may hold at most 100");
    // Objects nested deeper than the limit, within the JSON cap.
    SceneLimits shallow;
    shallow.maxDepth = 3;
    std::string nested = R"({"name":"X"})";
    // Six wraps around the innermost object make 7 levels of objects against a limit of 3. Each
    // wrap adds two brackets, an object and its children list, so with the outer pair the text
    // nests only 15 deep.
    for (int i = 0; i < 6; ++i) nested = R"({"name":"X","children":[)" + nested + "]}";
    l = Load(*f.world, R"({"objects":[)" + nested + "]}", shallow);
    ASSERT_FALSE(l.errors.empty());
    EXPECT_NE(l.errors[0].find("objects nest more than 3 deep"), std::string::npos);
}

TEST(SceneFile, TemplatesRepeatAlongAPathWithTheirVars) {
    WorldFixture f;
    // The repeat gives each copy its own "i", counted from 0, and "n", counted from 1, beside the
    // vars listed. A plain use of the template has no such counters, so the last child supplies
    // "i" and "n" itself.
    Loaded l = Load(*f.world, R"({
      "templates": {"dot": {"name": "Dot${n}", "tag": "${tag}", "rect": {"size": [20, 20]},
                            "components": [{"class": "Recorder", "label": "${tag}", "count": "${i}"}]}},
      "objects": [{"name": "Line", "rect": {"size": [400, 400]}, "children": [
        {"repeat": {"template": "dot", "count": 5, "path": [[0, 0], [100, 0], [100, 100]],
                    "vars": {"tag": "bluecollission"}}},
        {"template": "dot", "name": "Extra", "vars": {"tag": "x", "i": 9, "n": 0},
         "rect": {"pos": [7, 8]}, "components": [{"class": "Recorder", "speed": 2.5}]}]}]})");
    ASSERT_TRUE(l.ok) << (l.errors.empty() ? "" : l.errors[0]);
    SceneObject& line = *l.roots[0];
    // The five copies take the place of the repeat entry, in path order, and the single use
    // follows them as child 5.
    ASSERT_EQ(line.Children().size(), 6u);
    // Copies are spaced evenly by length along the path, with one on each end. The path is 100 +
    // 100 = 200 long, so 5 copies lie 200 / 4 = 50 apart, and the third, at 100, falls on the
    // corner.
    const Vec2 expected[] = {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (int i = 0; i < 5; ++i) {
        SceneObject& d = *line.Children()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.Name(), "Dot" + std::to_string(i + 1));
        EXPECT_EQ(d.Tag(), "bluecollission");
        EXPECT_EQ(d.AnchoredPosition(), expected[i]);
        EXPECT_EQ(d.Get<Recorder>()->count, i);  // a var standing alone keeps its type
        EXPECT_EQ(d.Get<Recorder>()->label, "bluecollission");
    }
    SceneObject& extra = *line.Children()[5];
    // The name given at the place of use wins over the template's, which would have come out as
    // "Dot0".
    EXPECT_EQ(extra.Name(), "Extra");
    EXPECT_EQ(extra.AnchoredPosition(), (Vec2{7, 8}));
    EXPECT_EQ(extra.Rect()->sizeDelta, (Vec2{20, 20}));  // rect merged key by key
    ASSERT_EQ(extra.Components().size(), 1u);             // same class merged field by field
    // Speed comes from the place of use and count from the template's "${i}", both on the one
    // merged component.
    EXPECT_EQ(extra.Get<Recorder>()->speed, 2.5f);
    EXPECT_EQ(extra.Get<Recorder>()->count, 9);
}

// Values go in once: one that names a var, itself included, is text, not a loop.
TEST(SceneFile, VarValuesAreNotExpandedAgain) {
    WorldFixture f;
    Loaded l = Load(*f.world, R"({
      "templates": {"t": {"name": "${a}${b}", "components": [{"class": "Recorder", "label": "${b}-${a}-${none}-${"}]}},
      "objects": [{"template": "t", "vars": {"a": "${a}${a}", "b": "${a}"}}]})");
    ASSERT_TRUE(l.ok) << (l.errors.empty() ? "" : l.errors[0]);
    // "${a}" becomes "${a}${a}" and "${b}" becomes "${a}", which makes three in a row. Expanding
    // the result again would never end, as the value of "a" contains itself.
    EXPECT_EQ(l.roots[0]->Name(), "${a}${a}${a}");
    // A var that was not given, and a "${" that is never closed, stay in the text as written.
    EXPECT_EQ(l.roots[0]->Get<Recorder>()->label, "${a}-${a}${a}-${none}-${");
}

TEST(SceneFile, ReferencesResolveAnywhereInTheScene) {
    WorldFixture f;
    // A points at B/C, which comes later in the text and sits under an inactive parent. References
    // can therefore be resolved only once the later objects exist, and the search must not skip
    // inactive ones.
    f.WriteScene("A", R"({"objects":[
        {"name":"A","components":[{"class":"Recorder","target":"B/C","peer":"B/C","tint":"#ff000080"}]},
        {"name":"B","active":false,"children":[{"name":"C","components":[{"class":"Recorder","list":[1,2]}]}]}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    auto* a = f.world->FindByPath("A")->Get<Recorder>();
    EXPECT_EQ(a->target, f.world->FindByPath("B/C"));
    // The path names an object, but the field holds a component, so the Recorder on that object is
    // what gets stored.
    EXPECT_EQ(a->peer, f.world->FindByPath("B/C")->Get<Recorder>());
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(a->peer->list, (std::vector<int>{1, 2}));
    // C is not marked inactive itself; it is off because its parent B is.
    EXPECT_FALSE(f.world->FindByPath("B/C")->ActiveInHierarchy());
}

}  // namespace
}  // namespace snip::test
