// Sequences: waits on the game clock without drift, and the rules that end them.
#include <gtest/gtest.h>

#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

// Owner sits under Stage so that a case can deactivate its parent instead of the object itself.
// Keeper is a separate root with its own Recorder, for the test that carries an object over a
// scene load.
const char* kScene = R"({"objects":[
  {"name":"Stage","children":[{"name":"Owner","components":[{"class":"Recorder"}]}]},
  {"name":"Keeper","components":[{"class":"Recorder"}]}]})";

// Scene A is loaded and running when a test body starts, while B is only written to disk for the
// tests that leave A.
struct SequenceFixture : ::testing::Test {
    SequenceFixture() {
        f.WriteScene("A", kScene);
        f.WriteScene("B", R"({"objects":[{"name":"Other"}]})");
        EXPECT_TRUE(f.world->LoadSceneNow("A"));
        // A frame has already run before each test, so the tests measure from a saved start time
        // and not from zero.
        f.Frames(1);
        owner = f.world->FindFirst<Recorder>();
    }
    // Records the game time at every step of a chain of waits.
    static Sequence Chain(Recorder& r, std::vector<double> waits, std::vector<double>* times) {
        // The waits come in by value, so the coroutine frame holds its own copy and the temporary
        // vectors the tests pass may die at once. The recorder and the list of times are not
        // copied and must outlive the sequence.
        for (double w : waits) {
            co_await Wait(w);
            times->push_back(r.GetWorld().Time());
        }
    }
    WorldFixture f;
    // Points into the world and owns nothing, so it must not be used after a frame in which its
    // object was destroyed.
    Recorder* owner = nullptr;
};

TEST_F(SequenceFixture, RunsAtOnceToItsFirstWait) {
    bool ran = false;
    // The lambda takes its state as a parameter and captures nothing. A coroutine's captures stay
    // in the lambda object, here a temporary gone after this statement, while its parameters are
    // copied into the coroutine frame.
    owner->StartSequence([](bool* r) -> Sequence {
        *r = true;
        co_await Wait(1);
    }(&ran));
    EXPECT_TRUE(ran);
    EXPECT_EQ(f.world->Sequences().Running(*owner), 1u);
}

TEST_F(SequenceFixture, ChainedWaitsDoNotDriftFromTheFrameRate) {
    // 0.25 s is 15 frames at 60 Hz; 0.1 s is 6 frames: the overshoot of each
    // wait carries into the next, so 30 waits of 0.1 s end at 3 s, not later.
    std::vector<double> times;
    double start = f.world->Time();
    owner->StartSequence(Chain(*owner, std::vector<double>(30, 0.1), &times));
    f.Seconds(3.0);
    ASSERT_EQ(times.size(), 30u);
    // One frame of lateness is allowed, plus rounding. Were each wait rounded up by a frame, 30
    // waits would take 30 * 7/60 = 3.5 s, and the count above would already fail.
    EXPECT_NEAR(times.back() - start, 3.0, 1.0 / 60 + 1e-9);
    // With 1/7 s frames (slower than the waits' rhythm), a step that comes
    // late is followed by a shorter one, and two short waits can end in one frame.
    times.clear();
    start = f.world->Time();
    owner->StartSequence(Chain(*owner, {0.05, 0.05, 0.05, 0.05}, &times));
    // Two frames cover 0.286 s. The waits fall due at 0.05, 0.10, 0.15 and 0.20 s: the first two
    // before the first frame's end at 0.143 s, the others in the second frame.
    for (int i = 0; i < 2; ++i) f.world->Tick(1.0 / 7);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[0], times[1]);  // both due within the first frame
}

TEST_F(SequenceFixture, AWaitEndsInTheFrameItIsDue) {
    std::vector<double> times;
    double start = f.world->Time();
    owner->StartSequence(Chain(*owner, {1.0}, &times));
    // 59 frames are 0.983 s, just short of the wait; the 60th reaches 1 s. The tolerance below
    // covers only rounding, so ending a frame late would fail.
    f.Frames(59);
    EXPECT_TRUE(times.empty());
    f.Frames(1);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - start, 1.0, 1e-9);
}

struct EndCase {
    const char* what;
    // Takes the whole fixture because some cases act on the owner and others on the world.
    std::function<void(SequenceFixture&)> act;
    bool stillRunning;
};

class SequenceEnds : public SequenceFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SequenceEnds, EndsOnlyWithItsObject) {
    std::vector<double> times;
    // The name is what the two stop-by-name cases match or miss.
    owner->StartSequence(Chain(*owner, {0.5}, &times), "waiting");
    GetParam().act(*this);
    // Twice the length of the wait, so an empty list means that the sequence ended and not that it
    // is still waiting.
    f.Seconds(1);
    EXPECT_EQ(times.size(), GetParam().stillRunning ? 1u : 0u) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceEnds,
    ::testing::Values(
        EndCase{"disabling only the component keeps it", [](SequenceFixture& s) { s.owner->SetEnabled(false); }, true},
        EndCase{"deactivating the object ends it", [](SequenceFixture& s) { s.owner->Object().SetActive(false); },
                false},
        EndCase{"deactivating a parent ends it",
                [](SequenceFixture& s) { s.f.world->FindByPath("Stage")->SetActive(false); }, false},
        EndCase{"deactivating and at once reactivating still ends it",
                [](SequenceFixture& s) {
                    // The object is active again when the wait falls due, so looking at its state
                    // only then would miss this; the sequence has to end at the deactivation
                    // itself.
                    s.owner->Object().SetActive(false);
                    s.owner->Object().SetActive(true);
                },
                false},
        EndCase{"destroying the object ends it", [](SequenceFixture& s) { s.f.world->Destroy(&s.owner->Object()); },
                false},
        EndCase{"a scene load ends a scene object's sequence", [](SequenceFixture& s) { s.f.world->LoadScene("B"); },
                false},
        EndCase{"stopping it by name", [](SequenceFixture& s) { s.owner->StopSequences("waiting"); }, false},
        EndCase{"stopping another name leaves it", [](SequenceFixture& s) { s.owner->StopSequences("other"); },
                true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SequenceFixture, ASurvivorsSequenceSurvivesSceneLoads) {
    auto* keeper = f.world->FindByPath("Keeper")->Get<Recorder>();
    // Must come before the load, or the sequence would end with its scene object as in the case
    // above.
    f.world->DontDestroyOnLoad(&keeper->Object());
    std::vector<double> times;
    keeper->StartSequence(Chain(*keeper, {0.5, 0.5}, &times));
    f.world->LoadScene("B");
    f.Seconds(1.1);
    EXPECT_EQ(f.world->SceneName(), "B");
    EXPECT_EQ(times.size(), 2u);
}

TEST_F(SequenceFixture, ASequenceThatDeactivatesItsOwnObjectRunsToItsNextWait) {
    std::vector<std::string> steps;
    owner->StartSequence([](Recorder& r, std::vector<std::string>* s) -> Sequence {
        co_await Wait(0.1);
        // The coroutine is executing here, so it cannot be dropped on the spot: it goes on to its
        // next co_await and is not resumed from there.
        r.Object().SetActive(false);
        s->push_back("after deactivate");
        co_await Wait(0.1);
        s->push_back("never");
    }(*owner, &steps));
    f.Seconds(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(f.world->Sequences().Running(), 0u);
}

TEST_F(SequenceFixture, WaitUntilResumesInTheFrameTheConditionHolds) {
    bool ready = false, resumed = false;
    owner->StartSequence([](bool* r, bool* done) -> Sequence {
        // The predicate holds a copy of the pointer, so it sees the flag the test sets between
        // frames.
        co_await WaitUntil([r] { return *r; });
        *done = true;
    }(&ready, &resumed));
    f.Frames(5);
    EXPECT_FALSE(resumed);
    ready = true;
    f.Frames(1);
    EXPECT_TRUE(resumed);
}

// Destroyed in its Update, an object's sequences and due calls do not run
// later in that frame, though the object is freed only at its end.
TEST_F(SequenceFixture, NothingOfAnObjectDestroyedInUpdateRunsLaterInThatFrame) {
    int steps = 0;
    owner->StartSequence([](int* n) -> Sequence {
        for (;;) {
            co_await NextFrame();
            ++*n;
        }
    }(&steps));
    owner->Invoke("Poke", 0);
    Calls().clear();
    // The step after NextFrame and the zero-delay call are both waiting when this Update destroys
    // their object. The second frame shows that nothing runs after the object is freed either.
    owner->onUpdate = [](Recorder& r) { r.GetWorld().Destroy(&r.Object()); };
    f.Frames(2);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Owner.Poke"), 0);
}

TEST_F(SequenceFixture, InvokeCallsTheNamedOperationOnceAfterTheDelay) {
    Calls().clear();
    owner->Invoke("Poke", 0.5);
    owner->Object().SetActive(false);  // only destruction cancels a delayed call
    // The delay of 0.5 s lies between the two checks, at 0.45 s and 0.55 s; the further second
    // shows that the call does not repeat.
    f.Seconds(0.45);
    EXPECT_TRUE(Calls().empty() || Calls().back() != "Owner.Poke");
    f.Seconds(0.1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Owner.Poke"), 1);
    f.Seconds(1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Owner.Poke"), 1);
    owner->Invoke("Poke", 0.5);
    // The count stays at 1 from the first call, which shows that the second one was cancelled.
    f.world->Destroy(&owner->Object());
    f.Seconds(1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Owner.Poke"), 1);
}

}  // namespace
}  // namespace snip::test
