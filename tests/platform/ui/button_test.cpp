// Buttons: their bindings are checked when the scene loads, a click runs
// them in order, and the pressed look comes and goes with the finger.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_world.h"

namespace snip::test {
namespace {

// A scene whose Play button (at the screen centre at 1920x1080) carries `bindings`.
std::string ButtonScene(const std::string& bindings, const std::string& buttonFields = "") {
    // The bindings land inside the onClick array; buttonFields follows its closing bracket and so
    // must be empty or begin with a comma. Scaled by [2, 1], Play covers 600 by 120 units around
    // the centre, while Menu and Gate are placed 600 units to either side. The order of the
    // children and of Play's components is part of the expected error pointers.
    return CanvasScene(R"(
        {"name": "Menu", "rect": {"pos": [600, 0]}, "components": [{"class": "Probe"}]},
        {"name": "Gate", "rect": {"pos": [-600, 0]}, "components": [{"class": "HoldingGate"}]},
        {"name": "Play", "rect": {"size": [300, 120]}, "scale": [2, 1],
         "components": [{"class": "Image", "color": "#80c0ffff"},
                        {"class": "Button", "onClick": [)" + bindings + "]" + buttonFields + "}]}");
}

// Points at the first binding: Play is child 2 of the canvas, and Button is component 1, after the
// Image.
const std::string kAt = "/objects/0/children/2/components/1/onClick/0";

// One faulty binding, the place its error must name, and what the message must say.
struct BindingCase {
    const char* name;
    const char* binding;
    std::string pointer;  // where the error is
    // Pieces that must all occur in the message; the wording around them is left open.
    std::vector<const char*> says;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

// Menu carries nothing but a Probe, hence the "carries: Probe" in several messages. A missing
// argument is reported at the binding itself, whereas a missing target is reported at "/target"
// even though that key is not there.
const BindingCase kBadBindings[] = {
    {"UnknownClass", R"({"target": "Canvas/Menu", "class": "Nope", "op": "Poke"})", kAt + "/class",
     {"unknown component class \"Nope\"", "\"Canvas/Menu\" carries: Probe"}},
    {"ClassTheTargetDoesNotCarry", R"({"target": "Canvas/Menu", "class": "Image", "op": "Poke"})", kAt + "/class",
     {"object \"Canvas/Menu\" carries no Image component", "carries: Probe"}},
    {"UnknownOperation", R"({"target": "Canvas/Menu", "class": "Probe", "op": "Pokey"})", kAt + "/op",
     {"Probe has no operation \"Pokey\"; its operations: Poke, PokeInt, PokeString"}},
    {"StringForAnInteger", R"({"target": "Canvas/Menu", "class": "Probe", "op": "PokeInt", "arg": "three"})",
     kAt + "/arg", {"expected an integer (Probe.PokeInt takes an integer), found \"three\""}},
    {"IntegerForAString", R"({"target": "Canvas/Menu", "class": "Probe", "op": "PokeString", "arg": 3})",
     kAt + "/arg", {"expected a string (Probe.PokeString takes a string), found 3"}},
    {"ArgumentForNone", R"({"target": "Canvas/Menu", "class": "Probe", "op": "Poke", "arg": 1})", kAt + "/arg",
     {"Probe.Poke takes no argument, found 1"}},
    {"MissingArgument", R"({"target": "Canvas/Menu", "class": "Probe", "op": "PokeInt"})", kAt,
     {"Probe.PokeInt takes an integer as \"arg\""}},
    {"MissingTarget", R"({"target": "Canvas/Nobody", "class": "Probe", "op": "Poke"})", kAt + "/target",
     {"no object \"Canvas/Nobody\""}},
    {"NoTargetGiven", R"({"class": "Probe", "op": "Poke"})", kAt + "/target", {"expected an object path"}},
    {"UnknownKey", R"({"target": "Canvas/Menu", "class": "Probe", "op": "Poke", "args": 1})", kAt + "/args",
     {"unknown key \"args\"", "known keys: target, class, op, arg"}},
    {"NotAnObject", R"("Canvas/Menu")", kAt, {"expected a binding"}},
    {"GateThatIsNoGate", R"({"target": "Canvas/Menu", "class": "Probe", "op": "Poke", "gate": "Canvas/Menu"})",
     kAt + "/gate", {"object \"Canvas/Menu\" carries no gate to stand before the call; it carries: Probe"}},
    {"MissingGate", R"({"target": "Canvas/Menu", "class": "Probe", "op": "Poke", "gate": "Canvas/Nobody"})",
     kAt + "/gate", {"no object \"Canvas/Nobody\""}},
};

// UiWorld is already a fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second ::testing::Test base.
class BadBinding : public UiWorld, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(BadBinding, IsReportedWhereItIsWrittenNamingWhatExists) {
    const BindingCase& c = GetParam();
    std::vector<std::string> errors = LoadErrors(ButtonScene(c.binding));
    // Stops here on any other count, since the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // The colon is part of the comparison, so an error at ".../onClick/0/arg" does not pass for
    // one at ".../onClick/0".
    EXPECT_EQ(errors[0].substr(0, c.pointer.size() + 1), c.pointer + ":") << errors[0];
    for (const char* text : c.says) EXPECT_NE(errors[0].find(text), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBinding, ::testing::ValuesIn(kBadBindings),
                         [](const auto& info) { return std::string(info.param.name); });

// The first binding is good and the other two are bad in different ways, so exactly two errors are
// due, with the indexes 1 and 2.
TEST_F(UiWorld, EveryBadBindingIsReportedAndNothingLoads) {
    std::vector<std::string> errors = LoadErrors(ButtonScene(R"(
        {"target": "Canvas/Menu", "class": "Probe", "op": "Poke"},
        {"target": "Canvas/Menu", "class": "Probe", "op": "Nope"},
        {"target": "Canvas/Gone", "class": "Probe", "op": "Poke"})"));
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    // The text before the first colon is the pointer to the faulty value.
    EXPECT_EQ(errors[0].substr(0, errors[0].find(':')), "/objects/0/children/2/components/1/onClick/1/op");
    EXPECT_EQ(errors[1].substr(0, errors[1].find(':')), "/objects/0/children/2/components/1/onClick/2/target");
}

// Presses the Play button with a simulated pointer, or clicks it directly, and reads what the
// Probe recorded.
class ButtonPress : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // At the size of the reference one canvas unit is one pixel, so Play is centred on pixel
        // (960, 540) and covers x 660 to 1260 and y 480 to 600.
        SetScreen(1920, 1080);
    }
    // Gives Play one binding for each kind of argument: none, an integer and a string. The extra
    // fields are passed on to ButtonScene and need their leading comma.
    void LoadButton(const std::string& fields = "") {
        Load(ButtonScene(R"(
            {"target": "Canvas/Menu", "class": "Probe", "op": "Poke"},
            {"target": "Canvas/Menu", "class": "Probe", "op": "PokeInt", "arg": 3},
            {"target": "Canvas/Menu", "class": "Probe", "op": "PokeString", "arg": "Level2Selection"})",
                         fields));
        button = Obj("Canvas/Play").Get<Button>();
        image = Obj("Canvas/Play").Get<Image>();
    }
    // A frame runs after the press and another after the release, so the button sees them as two
    // separate updates.
    void Tap(Vec2 at = {960, 540}) {
        pointer->Down(at);
        Frame();
        pointer->Up();
        Frame();
    }
    // Both pointers are set by LoadButton only; a test that calls Load itself has to look its
    // components up.
    Button* button = nullptr;
    Image* image = nullptr;
    // What one click of the LoadButton scene records, in the order of its bindings.
    const std::vector<std::string> kAllCalls{"Menu.Poke", "Menu.PokeInt 3", "Menu.PokeString Level2Selection"};
};

TEST_F(ButtonPress, ATapRunsTheBindingsInOrder) {
    LoadButton();
    Tap();
    EXPECT_EQ(Seen(), kAllCalls);
    // The record keeps growing until it is cleared; without this the second comparison would see
    // both clicks.
    Seen().clear();
    button->Click();
    EXPECT_EQ(Seen(), kAllCalls);
}

TEST_F(ButtonPress, NotInteractableOrUnderANonInteractableGroupDoesNothing) {
    LoadButton(R"(, "interactable": false)");
    Tap();
    EXPECT_EQ(Obj("Canvas/Play").LocalScale(), (Vec3{2, 1, 1}));
    // A direct click has to respect interactable too, not just a tap.
    button->Click();
    EXPECT_TRUE(Seen().empty());

    button->interactable = true;
    // The button itself is interactable again, so only the group on its ancestor can hold back
    // this tap.
    world->AddComponent<CanvasGroup>(Obj("Canvas"))->interactable = false;
    Tap();
    EXPECT_FALSE(button->Pressed());
    EXPECT_TRUE(Seen().empty());
}

TEST_F(ButtonPress, TheButtonShrinksAndDarkensWhileHeldAndIsRestoredOnRelease) {
    LoadButton();
    // A copy taken before the press, to compare with after the release.
    const Color rest = image->color;
    pointer->Down({960, 540});
    Frame();
    EXPECT_TRUE(button->Pressed());
    // The pressed scale multiplies the object's own scale of (2, 1), so x is expected at twice
    // kPressedScale and y at kPressedScale itself.
    EXPECT_NEAR(Obj("Canvas/Play").LocalScale().x, 2 * Button::kPressedScale, 1e-5f);
    EXPECT_NEAR(Obj("Canvas/Play").LocalScale().y, Button::kPressedScale, 1e-5f);
    EXPECT_LT(image->color.r, rest.r);
    EXPECT_LT(image->color.b, rest.b);
    EXPECT_EQ(image->color.a, rest.a);
    // Dragged off and released elsewhere: the look is restored and nothing is clicked.
    pointer->Move({200, 200});
    // No frame runs between the move and the release, so the button learns of both in the same
    // update. The point (200, 200) lies well outside Play.
    pointer->Up();
    Frame();
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Obj("Canvas/Play").LocalScale(), (Vec3{2, 1, 1}));
    EXPECT_EQ(image->color, rest);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(ButtonPress, HidingAHeldButtonRestoresItsLook) {
    LoadButton();
    const Color rest = image->color;
    pointer->Down({960, 540});
    Frame();
    // The look is checked without a frame in between: hiding the object must restore it at once.
    Obj("Canvas/Play").SetActive(false);
    EXPECT_EQ(Obj("Canvas/Play").LocalScale(), (Vec3{2, 1, 1}));
    EXPECT_EQ(image->color, rest);
    // Letting go afterwards must not count as a click on the hidden button.
    pointer->Up();
    Frame();
    EXPECT_TRUE(Seen().empty());
}

TEST_F(ButtonPress, AFadeWhileHeldKeepsItsAlpha) {
    LoadButton();
    pointer->Down({960, 540});
    Frame();
    // Stands for a fade that changes alpha during the press. The release has to bring back red,
    // green and blue but keep this 0.25, so putting back the whole colour saved at the press would
    // be wrong.
    image->color.a = 0.25f;
    pointer->Up();
    Frame();
    EXPECT_EQ(image->color, (Color{0x80 / 255.0f, 0xc0 / 255.0f, 1, 0.25f}));
}

TEST_F(ButtonPress, ABindingWhoseTargetIsGoneIsSkippedAndLogged) {
    LoadButton();
    // Only Menu goes, so the button pointer stays good. All three bindings aim at Menu, which is
    // why nothing at all may be recorded.
    world->Destroy(&Obj("Canvas/Menu"));
    LogCapture log;
    // Keeps the expected messages out of the test output; the capture still receives them. It is
    // switched on again right after the click.
    SetLogToStderr(false);
    button->Click();
    SetLogToStderr(true);
    EXPECT_TRUE(Seen().empty());
    EXPECT_TRUE(log.ContainsSubstring("Probe.Poke not called: its target object is gone"));
}

// A binding with a gate is handed to the gate instead of being called; the
// others of the click run as usual, in order; the gate makes the call later.
TEST_F(ButtonPress, AGatedBindingGoesToItsGateWhichMakesTheCallUnchanged) {
    Load(ButtonScene(R"(
        {"target": "Canvas/Menu", "class": "Probe", "op": "Poke"},
        {"target": "Canvas/Menu", "class": "Probe", "op": "PokeInt", "arg": 3, "gate": "Canvas/Gate"},
        {"target": "Canvas/Menu", "class": "Probe", "op": "PokeString", "arg": "x"})"));
    Tap();
    // The gate is asked at the point where the call would have been made, and the binding after it
    // does not wait for the answer.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Menu.Poke", "Gate.Ask PokeInt", "Menu.PokeString x"}));
    Seen().clear();
    // Lets the held call through, which must still carry its argument 3.
    Obj("Canvas/Gate").Get<HoldingGate>()->Let();
    EXPECT_EQ(Seen(), std::vector<std::string>{"Menu.PokeInt 3"});
}

TEST_F(ButtonPress, AGatedBindingWhoseGateIsGoneIsNotCalled) {
    Load(ButtonScene(R"({"target": "Canvas/Menu", "class": "Probe", "op": "Poke", "gate": "Canvas/Gate"})"));
    world->Destroy(&Obj("Canvas/Gate"));
    LogCapture log;
    SetLogToStderr(false);
    Obj("Canvas/Play").Get<Button>()->Click();
    SetLogToStderr(true);
    EXPECT_TRUE(Seen().empty());
    // Menu still exists here, so the call could have been made; a missing gate must block it, not
    // open the way.
    EXPECT_TRUE(log.Contains("Button: Probe.Poke not called: its gate is gone"));
}

}  // namespace
}  // namespace snip::test
