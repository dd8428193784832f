// The grown-up gate in front of a guarded button: only the whole right answer
// makes the button's call, once; everything else a child can do with a
// finger ends the attempt or does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/shell/gate_world.h"

namespace snip::test {
namespace {

const char* kKeys = "GrownupGate/Overlay/Panel/Key";

std::string Key(int digit) { return kKeys + std::to_string(digit); }

// A key that is not the next one asked for.
int WrongDigit(const GrownupGate& g, int at) { return (g.Answer()[at] - '0' + 3) % 10; }

TEST(GateQuestion, NoDigitRepeatsTheOneBeforeAndNoQuestionTheLastOne) {
    std::mt19937 random(7);
    GateAnswer last{};
    std::set<GateAnswer> seen;
    for (int i = 0; i < 20000; ++i) {
        const GateAnswer a = NewGateAnswer(random, last);
        ASSERT_NE(a, last);
        for (int d = 0; d < kGateDigits; ++d) ASSERT_TRUE(a[d] >= '0' && a[d] <= '9');
        for (int d = 1; d < kGateDigits; ++d) ASSERT_NE(a[d], a[d - 1]);
        seen.insert(a);
        last = a;
    }
    // 20,000 draws from 65,610 answers: a fair draw gives about 17,000 different ones.
    EXPECT_GT(seen.size(), 15000u);
}

TEST(GateQuestion, IsWrittenInWords) {
    EXPECT_EQ(GateQuestionText({'4', '9', '1', '7', '0'}), "Tap these numbers:\nfour, nine, one, seven, zero");
}

TEST(GrownupGate, TheGuardedButtonOpensTheGateWithAQuestionInsteadOfCalling) {
    GateWorld w;
    EXPECT_FALSE(w.Showing());
    w.Tap("Canvas/Guarded");
    EXPECT_TRUE(w.Showing());
    EXPECT_EQ(w.Runs(), 0);
    EXPECT_EQ(w.Get<Text>("GrownupGate/Overlay/Panel/Question").text, GateQuestionText(w.Gate().Answer()));
    for (int i = 1; i <= kGateDigits; ++i)
        EXPECT_FALSE(w.At("GrownupGate/Overlay/Panel/Slot" + std::to_string(i) + "/Mark").ActiveInHierarchy());
}

TEST(GrownupGate, TheRightAnswerMakesTheCallOnceAndCloses) {
    GateWorld w;
    w.Tap("Canvas/Guarded");
    const GateAnswer a = w.Gate().Answer();
    for (int i = 0; i < kGateDigits - 1; ++i) {
        w.Tap(Key(a[i] - '0'));
        EXPECT_TRUE(w.At("GrownupGate/Overlay/Panel/Slot" + std::to_string(i + 1) + "/Mark").ActiveInHierarchy());
        EXPECT_EQ(w.Runs(), 0) << "after " << i + 1 << " right numbers";
    }
    LogCapture log;
    w.Tap(Key(a[kGateDigits - 1] - '0'));
    EXPECT_EQ(w.Runs(), 1);
    EXPECT_FALSE(w.Showing());
    EXPECT_TRUE(log.Contains("GrownupGate: the right answer opens the way"));
    // Keys tapped after the gate closed reach nothing.
    for (int d = 0; d < 10; ++d) w.Tap(Key(d));
    EXPECT_EQ(w.Runs(), 1);
}

struct Ending {
    const char* what;
    std::function<void(GateWorld&)> act;
};

class AttemptEnds : public ::testing::TestWithParam<Ending> {};

// Each way out of an attempt, tried after no, two and four right numbers.
TEST_P(AttemptEnds, WithoutTheCall) {
    for (int right : {0, 2, 4}) {
        SCOPED_TRACE(right);
        GateWorld w;
        w.Tap("Canvas/Guarded");
        const GateAnswer a = w.Gate().Answer();
        for (int i = 0; i < right; ++i) w.Tap(Key(a[i] - '0'));
        GetParam().act(w);
        EXPECT_FALSE(w.Showing());
        EXPECT_EQ(w.Runs(), 0);
        // The attempt is over: finishing the old answer does nothing either.
        for (int i = right; i < kGateDigits; ++i) w.Tap(Key(a[i] - '0'));
        EXPECT_EQ(w.Runs(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    GrownupGate, AttemptEnds,
    ::testing::Values(
        Ending{"wrong number", [](GateWorld& w) { w.Tap(Key(WrongDigit(w.Gate(), w.Gate().Typed()))); }},
        Ending{"close button", [](GateWorld& w) { w.Tap("GrownupGate/Overlay/Panel/Close"); }},
        Ending{"tap outside the panel", [](GateWorld& w) { w.TapAt({20, 20}); }},
        Ending{"tap above the panel", [](GateWorld& w) { w.TapAt({960, 1070}); }}),
    [](const auto& info) {
        std::string n;
        for (const char* c = info.param.what; *c; ++c) n += *c == ' ' ? '_' : *c;
        return n;
    });

TEST(GrownupGate, ATapOnThePanelItselfKeepsTheQuestion) {
    GateWorld w;
    w.Tap("GrownupGate/Overlay/Panel/Heading");  // nothing: the gate is shut
    w.Tap("Canvas/Guarded");
    const GateAnswer a = w.Gate().Answer();
    w.Tap(Key(a[0] - '0'));
    w.Tap("GrownupGate/Overlay/Panel/Heading");
    w.Tap("GrownupGate/Overlay/Panel/Question");
    EXPECT_TRUE(w.Showing());
    w.AnswerRight(1);
    EXPECT_EQ(w.Runs(), 1);
}

TEST(GrownupGate, EveryAttemptAsksANewQuestion) {
    GateWorld w;
    GateAnswer last{};
    for (int i = 0; i < 30; ++i) {
        w.Tap("Canvas/Guarded");
        ASSERT_NE(w.Gate().Answer(), last) << "attempt " << i;
        last = w.Gate().Answer();
        w.Tap("GrownupGate/Overlay/Panel/Close");
    }
    // A wrong number and a right answer start the next attempt afresh too.
    w.Tap("Canvas/Guarded");
    last = w.Gate().Answer();
    w.Tap(Key(WrongDigit(w.Gate(), 0)));
    w.Tap("Canvas/Guarded");
    EXPECT_NE(w.Gate().Answer(), last);
    last = w.Gate().Answer();
    w.AnswerRight();
    w.Tap("Canvas/Guarded");
    EXPECT_NE(w.Gate().Answer(), last);
    EXPECT_EQ(w.Gate().Typed(), 0);
}

// A child who cannot read, let loose on the open gate: seeded taps (half of
// them aimed at the number keys, the rest anywhere) and drags, reopening the
// gate from the guarded button whenever it closes. Nothing gets through.
TEST(GrownupGate, ThousandsOfRandomTapsAndDragsNeverMakeTheCall) {
    GateWorld w(1280, 720);
    std::mt19937 random(2024);
    auto uniform = [&](float hi) { return std::uniform_real_distribution<float>(0, hi)(random); };
    std::vector<Vec2> keys;
    for (int d = 0; d < 10; ++d) keys.push_back(w.Centre(Key(d)));
    int attempts = 0;
    for (int i = 0; i < 4000; ++i) {
        if (!w.Showing()) {
            w.Tap("Canvas/Guarded");
            ++attempts;
        }
        const int kind = static_cast<int>(uniform(10));
        if (kind < 5) w.TapAt(keys[random() % keys.size()]);
        else if (kind < 8) w.TapAt({uniform(1280), uniform(720)});
        else w.Drag({uniform(1280), uniform(720)}, {uniform(1280), uniform(720)}, 1 + static_cast<int>(uniform(8)));
    }
    EXPECT_EQ(w.Runs(), 0);
    EXPECT_GT(attempts, 1000);
}

// The gate lets nothing through once it is gone, and a binding cannot name
// an object that is no gate.
TEST(GrownupGate, AGuardedCallWhoseGateIsGoneIsNotMade) {
    GateWorld w;
    w.world->Destroy(&w.At("GrownupGate"));
    w.Frames(1);
    LogCapture log;
    w.Get<Button>("Canvas/Guarded").Click();
    EXPECT_EQ(w.Runs(), 0);
    EXPECT_TRUE(log.Contains("Button: ScrollViewScript.scrollContent not called: its gate is gone"));
}

TEST(GrownupGate, ABindingWhoseGateIsNoGateIsAnErrorAtLoad) {
    GameWorld w;
    std::string json = GateSceneJson();
    const std::string from = R"("gate":"GrownupGate")";
    ASSERT_NE(json.find(from), std::string::npos);
    json.replace(json.find(from), from.size(), R"("gate":"Counter")");
    LogCapture log;
    EXPECT_THROW(w.Load(json), std::runtime_error);
    EXPECT_TRUE(log.ContainsSubstring("/onClick/0/gate: object \"Counter\" carries no gate to stand before the call; "
                                      "it carries: ScrollViewScript"));
}

// The calls that leave the game: the store page, the privacy policy, a
// promotion tile's link.
bool LeavesTheGame(const nlohmann::json& binding) {
    const std::string op = binding.value("op", "");
    return op == "rateUs" || op == "OnClickPrivayButton" || op == "OpenLink";
}

void CollectBindings(const nlohmann::json& j, const std::string& at, std::vector<std::pair<std::string, nlohmann::json>>& out) {
    if (j.is_object()) {
        if (j.contains("op") && j.contains("target")) out.emplace_back(at, j);
        for (auto& [k, v] : j.items()) CollectBindings(v, at + "/" + k, out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) CollectBindings(j[i], at + "/" + std::to_string(i), out);
    }
}

nlohmann::json ReadScene(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// Every shipped button binding that leaves the game names the gate, and every
// scene with such a button carries the same gate (and gate templates) as the menu.
TEST(GrownupGateInTheScenes, EveryWayOutGoesThroughTheOneGate) {
    const nlohmann::json menu = ReadScene(SourceDir() / "scenes" / "MainMenu.json");
    nlohmann::json gate;
    for (const auto& o : menu["objects"])
        if (o["name"] == "GrownupGate") gate = o;
    ASSERT_TRUE(gate.is_object());
    int guarded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "scenes")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const nlohmann::json scene = ReadScene(entry.path());
        const std::string file = entry.path().filename().string();
        std::vector<std::pair<std::string, nlohmann::json>> bindings;
        CollectBindings(scene, file + ":", bindings);
        // A scene's stage files (scenes/NAME/...) are part of it: their ways out need its gate.
        const auto stages = entry.path().parent_path() / entry.path().stem();
        if (std::filesystem::is_directory(stages))
            for (const auto& part : std::filesystem::recursive_directory_iterator(stages))
                if (part.is_regular_file() && part.path().extension() == ".json")
                    CollectBindings(ReadScene(part.path()), part.path().lexically_relative(stages.parent_path()).string() + ":",
                                    bindings);
        bool needsGate = false;
        for (const auto& [at, b] : bindings)
            if (LeavesTheGame(b)) {
                EXPECT_EQ(b.value("gate", ""), "GrownupGate") << at;
                needsGate = true;
                ++guarded;
            }
        bool hasGate = false;
        for (const auto& o : scene["objects"])
            if (o.value("name", "") == "GrownupGate") {
                hasGate = true;
                EXPECT_EQ(o, gate) << file << ": its GrownupGate differs from the menu's";
            }
        if (hasGate) {
            for (const char* t : {"quiet", "gateKey", "gateSlot"})
                EXPECT_EQ(scene["templates"][t], menu["templates"][t]) << file << ": template " << t;
        }
        if (needsGate) {
            EXPECT_TRUE(hasGate) << file << " has a way out but no GrownupGate";
        }
    }
    EXPECT_GE(guarded, 3) << "the menu's rate and privacy buttons and the consent panel's privacy button";
}

}  // namespace
}  // namespace snip::test
