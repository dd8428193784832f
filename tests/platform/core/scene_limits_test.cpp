// The limits of a scene (scene_loader.h): hostile numbers, files of the wrong
// kind and scenes that expand past what the game can hold are each one
// located error, found without building what they would grow to.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/core/scene_loader.h"
#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

// A component that costs what its fields say, as particle systems and labels do.
class Costly : public Component {
public:
    // The registered names are the JSON keys the cases below write, and the cost is worked out
    // from the component's own values after they are read.
    static void Describe(ClassBuilder<Costly>& c) {
        // A negative particle count is clamped to 0 before the cast, because -1 turned into a
        // size_t would wrap to an enormous cost. Text is costed in bytes, not in characters.
        c.Field("particles", &Costly::particles)
            .Field("text", &Costly::text)
            .Cost([](const Costly& k) { return SceneCost{static_cast<size_t>(std::max(0, k.particles)), k.text.size()}; });
    }
    int particles = 0;
    std::string text;
};

// Built once, on the first call, and shared by each Load after it. The names given here are the
// ones a scene's "class" must use.
const ClassRegistry& Registry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        reg.Add<Recorder>("Recorder");
        reg.Add<Costly>("Costly");
        return reg;
    }();
    return r;
}

// Errors are kept as text, so a result can be compared after the world that produced it is gone.
struct Loaded {
    bool ok;
    std::vector<std::string> errors;
};

// Loads a scene from memory under the name "T.json", which is why the expected errors begin with
// it. The tests here pass no limits, so the numbers they expect are the defaults of SceneLimits.
Loaded Load(const std::string& text, SceneLimits limits = {}) {
    ProjectSettings s;
    s.buildScenes = {"T"};
    World world(s, Registry());
    // Declared after the world, so the objects are destroyed before the world they were loaded
    // for.
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneError> errors;
    Loaded out;
    out.ok = SceneLoader(world, limits).LoadText(text, "T.json", roots, errors);
    for (auto& e : errors) out.errors.push_back(e.ToString());
    return out;
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A scene of `count` copies of the template `tmpl`, laid by one repeat.
std::string Copies(const std::string& tmpl, int count, const std::string& vars = "{}") {
    // Both tmpl and vars are pasted in as raw JSON, so each must be a valid object by itself. Root
    // is objects/0 and the repeat is its first child, which gives the /objects/0/children/0/repeat
    // in the expected errors.
    return R"({"templates": {"t": )" + tmpl + R"(}, "objects": [{"name": "Root", "children": [{"repeat":
              {"template": "t", "count": )" + std::to_string(count) + R"(, "path": [[0, 0]], "vars": )" + vars + "}}]}]}";
}

struct Hostile {
    const char* what;
    std::string text;
    std::string error;  // the first error, whole
};
// GoogleTest finds this by argument-dependent lookup and prints the case's short name instead of
// the raw bytes of the struct.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }

class HostileScenes : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileScenes, GiveOneLocatedErrorAndNoScene) {
    const Loaded l = Load(GetParam().text);
    EXPECT_FALSE(l.ok);
    // Stops the test here when there is no error, since the next line reads the first one.
    ASSERT_FALSE(l.errors.empty());
    EXPECT_EQ(l.errors[0], GetParam().error);
}

// Sized so that 2000 uses make 80000000 bytes, past the 67108864 a scene may expand to. One case
// spreads them over 2000 objects, the other puts them all into one label.
const std::string kBigField(40000, 'x');

// The totals stop at the first copy that goes over. Labels of 4000 bytes each pass the 4096 limit
// for one label; 65 of them make 260000, and the 66th makes 264000, over 262144. Ten systems of
// 10000 particles reach exactly 100000, which is allowed, and the eleventh gives the 110000 in the
// message, though 2000 were asked for. Cases are named by index because GoogleTest names cannot
// hold the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileScenes,
    ::testing::Values(
        Hostile{"a number past a double",
                R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "speed": 1e400}]}]})",
                "T.json:: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        Hostile{"a huge negative field",
                R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "speed": -1e300}]}]})",
                "T.json:/objects/0/components/0/speed: expected a number from -1e9 to 1e9, found -1e+300"},
        Hostile{"a position past a float",
                R"({"objects": [{"name": "A", "position": [1e300, 0]}]})",
                "T.json:/objects/0/position: expected [x, y] or [x, y, z], found [1e+300,0]"},
        Hostile{"a rect of ten million units",
                R"({"objects": [{"name": "A", "rect": {"size": [1e7, 1e7]}}]})",
                "T.json:/objects/0/rect/size: expected [width, height], each from -100000 to 100000, found "
                "[10000000.0,10000000.0]"},
        Hostile{"a scale of a million",
                R"({"objects": [{"name": "A", "scale": 1e6}]})",
                "T.json:/objects/0/scale: expected a number or [x, y], each from -1000 to 1000, found 1000000.0"},
        Hostile{"a scale of the wrong type",
                R"({"objects": [{"name": "A", "scale": [1, "2"]}]})",
                "T.json:/objects/0/scale: expected a number or [x, y], each from -1000 to 1000, found [1,\"2\"]"},
        Hostile{"a colour channel past a float",
                R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "tint": [1e300, 0, 0]}]}]})",
                "T.json:/objects/0/components/0/tint: expected a colour \"#rrggbb\", \"#rrggbbaa\" or "
                "[r, g, b(, a)] from 0 to 1, found [1e+300,0,0]"},
        Hostile{"a label past its length",
                R"({"objects": [{"name": "A", "components": [{"class": "Costly", "text": ")" +
                    std::string(5000, 'a') + R"("}]}]})",
                "T.json:/objects/0/components/0: the text is 5000 bytes; a label may hold at most 4096"},
        Hostile{"many labels past the scene's text",
                Copies(R"({"name": "L", "components": [{"class": "Costly", "text": ")" + std::string(4000, 'a') +
                           R"("}]})",
                       100),
                "T.json:/objects/0/children/0/repeat/components/0: the scene's labels hold 264000 bytes of text up to "
                "here; a scene may hold at most 262144"},
        Hostile{"particle systems past the scene's particles",
                Copies(R"({"name": "P", "components": [{"class": "Costly", "particles": 10000}]})", 2000),
                "T.json:/objects/0/children/0/repeat/components/0: the scene's particle systems hold 110000 particles "
                "up to here; a scene may hold at most 100000"},
        Hostile{"a big field copied into many objects",
                Copies(R"({"name": "F", "components": [{"class": "Recorder", "label": ")" + kBigField + R"("}]})",
                       2000),
                "T.json:/objects/0/children/0/repeat: templates and vars expand to more than 67108864 bytes; a scene "
                "may expand to at most that"},
        Hostile{"a big var put in many times",
                Copies(R"({"name": "V", "components": [{"class": "Recorder", "label": ")" + Repeat("${v}", 2000) +
                           R"("}]})",
                       1, R"({"v": ")" + kBigField + R"("})"),
                "T.json:/objects/0/children/0/repeat: templates and vars expand to more than 67108864 bytes; a scene "
                "may expand to at most that"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A hundred copies of 50 particles make 5000, far below 100000, and the short labels stay well
// within the text limit. The word comes from vars, while n is not listed there and is supplied by
// the repeat.
TEST(SceneLimits, AScenePastNoLimitLoads) {
    const Loaded l = Load(Copies(R"({"name": "P", "components": [{"class": "Costly", "particles": 50,
                                    "text": "${word} ${n}"}]})",
                                 100, R"({"word": "dot"})"));
    EXPECT_TRUE(l.ok);
    // The streamed part is evaluated only when the check fails, so errors[0] is never read from an
    // empty list.
    EXPECT_TRUE(l.errors.empty()) << l.errors[0];
}

// Inputs: a folder, a FIFO and an endless device named as a scene file.
// Expected: "cannot read the scene file: it is ..."; the FIFO does not block.
TEST(SceneLimits, ScenePathsThatAreNotFilesSayWhatTheyAre) {
    WorldFixture f;
    const auto fifo = f.dir / "fifo.json";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A loader that opened the path before looking at its type would hang the test
    // rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The device never reaches an end of file, so reading it whole would not finish. The absent
    // file is the plain case beside the three that exist but are of the wrong kind.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {f.dir, "it is a folder, not a file"},
        {fifo, "it is a FIFO (named pipe), not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {f.dir / "absent.json", "no such file"},
    };
    for (const auto& [path, why] : cases) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        std::vector<SceneError> errors;
        EXPECT_FALSE(SceneLoader(*f.world).Load(path, roots, errors));
        // Exactly one error is required, and the test stops otherwise, because the next line
        // indexes it.
        ASSERT_EQ(errors.size(), 1u);
        // Nothing stands between the two colons because the error concerns the file as a whole and
        // has no place inside its JSON.
        EXPECT_EQ(errors[0].ToString(), path.string() + ":: cannot read the scene file: " + why);
    }
}

}  // namespace
}  // namespace snip::test
