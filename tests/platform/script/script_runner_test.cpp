// Play scripts run against a real game world (script_world.h shows its
// scene): each case is a script, whether it passes, the exact line it
// stops with, and for the pointer and timing commands how many frames ran.
#include <gtest/gtest.h>

#include "tests/platform/script/script_world.h"

namespace snip::test {
namespace {

// One script and how it must end. Its lines are parted by \n and counted from 1, which is the
// number after "t.play:" in an expected message.
struct RunCase {
    // Becomes the end of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* script;
    const char* stops = "";  // the one failure line; empty: the script passes
    int frames = -1;         // -1: not counted
};

// One test body serves the five tables below. Each table is its own suite instance, so a new case
// needs only a new row.
class ScriptRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScriptRun, PassesOrStopsWithItsMessage) {
    const RunCase& c = GetParam();
    // Each case builds its own world, so what a script changes, such as SandboxPiece.caught,
    // starts from 0 again in the next one.
    ScriptWorld w;
    const ScriptOutcome out = w.Run(c.script);
    // Looks at the first character, so stops must point to a string, if only an empty one; a null
    // pointer would be read through here.
    const bool passes = *c.stops == 0;
    EXPECT_EQ(out.status, passes ? 0 : 1);
    // The whole list is compared: a passing script must say nothing, and a failing one exactly one
    // line. This also shows that a script stops at its first failure instead of going on to report
    // more.
    EXPECT_EQ(out.said, passes ? std::vector<std::string>{} : std::vector<std::string>{c.stops});
    // Zero is a real expectation, as for a script that quits at once, so only a negative count
    // turns the check off.
    if (c.frames >= 0) {
        EXPECT_EQ(out.frames, c.frames);
    }
}

// Time and the pointer. A tap is two frames; a glide one move a frame (move
// 0.25 s, drag 0.5 s, through 0.5 s a point by default); a drag adds the
// frame of its press and of its release.
const RunCase kPointer[] = {
    {"WaitRoundsToFrames", "wait 0.5\nwait 0.005\nframes 3", "", 33},
    {"TapClicksTheButtonUnderIt", "tap Toggle\nexpect field Toggle SandboxPanel.open true", "", 2},
    {"DownAndMoveDragTheHeldObject",
     "down Piece\nmove Basket\nexpect log Sandbox: the piece reached the basket (1)\nup", "", 17},
    {"MoveTakesItsSeconds", "down Piece\nmove Basket 0.5\nup", "", 32},
    {"MoveBesideATarget", "down Piece\nmove Basket -300 0 0.5\nup\nexpect field Piece SandboxPiece.caught 0", "", 32},
    {"MoveByFromThePointer",
     "down Piece\nmove Basket -300 0\nmove by 300 0 0.5\nup\nexpect field Piece SandboxPiece.caught 1", "", 47},
    {"UpReleasesTheDraggedObject",
     "down Piece\nmove Basket\nup\ndown Piece\nmove Basket\nup\nexpect field Piece SandboxPiece.caught 2", "", 34},
    {"DragTo",
     "drag Piece to Basket\nexpect field Piece SandboxPiece.caught 1\nexpect field Fill Image.fillAmount 0.25", "", 32},
    {"DragToWithSeconds", "drag Piece to Basket 1\nexpect field Piece SandboxPiece.caught 1", "", 62},
    {"DragByIsInScreenPixels", "drag Piece by 500 0 0.25\nexpect field Piece SandboxPiece.caught 1", "", 17},
    {"DragByAShortWayMisses", "drag Piece by 250 0\nexpect field Piece SandboxPiece.caught 0", "", 32},
    {"DragThroughTargets", "drag Piece through Canvas/Left/Dot Basket 1\nexpect field Piece SandboxPiece.caught 1", "",
     62},
    {"DragThroughATagPassesEachTaggedObject",
     "drag Piece through #dot Basket\nexpect field Piece SandboxPiece.caught 1", "", 92},
    {"QuitEndsTheScript", "quit\ntap Nowhere", "", 0},
    {"WaitforThatHoldsRunsNoFrame", "waitfor 1 active Canvas/Only", "", 0},
    {"WaitforStopsWithTheExpectationsMessage", "waitfor 0 active Canvas/Shelf/Only",
     "t.play:1: expected Canvas/Shelf/Only active, found it inactive"},
    {"WaitforNeedsAnExpectation", "waitfor 1", "t.play:1: expected \"waitfor SECONDS EXPECTATION\", found \"waitfor 1\""},
};
// The counts follow from 60 frames a second. "wait 0.5" is 30 frames, "wait 0.005" is 0.3 of one
// and rounds to none, and "frames 3" makes 33. "down", a default move and "up" are 1 + 15 + 1 =
// 17. Seconds given to "through" cover the whole way: two points in 1 second take 60 + 2 = 62
// frames, not 122. Without them each point takes its own half second, so #dot, which stands for
// two objects, and Basket take 90 + 2 = 92. An "expect" line runs no frame, so it can be added
// without changing a count.
INSTANTIATE_TEST_SUITE_P(Pointer, ScriptRun, ::testing::ValuesIn(kPointer),
                         [](const auto& info) { return std::string(info.param.name); });

// How targets are named.
const RunCase kTargets[] = {
    {"PathFromASceneRoot", "expect inactive Canvas/Shelf/Only\nexpect active Canvas/Only"},
    {"BareNamePrefersTheOneActive", "expect active Only"},
    {"BareNameOfOneInactiveObject", "expect inactive Hidden"},
    {"ClassPrefersActiveObjects", "expect active @CanvasGroup\nexpect field @CanvasGroup CanvasGroup.alpha 1"},
    {"ClassOnInactiveObjectsOnly", "expect inactive @Tweens"},
    {"TagTakesTheFirstActive", "expect active #dot\ncall #dot Toggle",
     "t.play:2: expected an operation of Canvas/Left/Dot (no components), found \"Toggle\""},
    {"CountTagged", "expect count #dot 2\nexpect count #target 1\nexpect count #none 0"},
    {"CountTaggedWrong", "expect count #dot 3", "t.play:1: expected 3 active objects tagged dot, found 2"},
    {"AmbiguousActive", "tap Dot",
     "t.play:1: target \"Dot\" is ambiguous: 2 active objects have that name (Canvas/Left/Dot, Canvas/Right/Dot); "
     "write its path"},
    {"AmbiguousInactive", "expect inactive Spare",
     "t.play:1: target \"Spare\" is ambiguous: none is active and 2 inactive objects have that name "
     "(Canvas/Shelf/Spare, Canvas/Drawer/Spare); write its path"},
    {"NameNotFound", "wait 0\ntap Nowhere", "t.play:2: target \"Nowhere\" not found"},
    {"PathStepMissing", "tap Canvas/Nope/Piece",
     "t.play:1: target \"Canvas/Nope/Piece\" not found: Canvas has no child \"Nope\""},
    {"PathRootMissing", "tap Stage/Piece",
     "t.play:1: target \"Stage/Piece\" not found: no scene root is named \"Stage\""},
    {"ClassNotFound", "tap @Nothing", "t.play:1: target \"@Nothing\" not found: no object carries a Nothing"},
    {"TagNotFound", "tap #none", "t.play:1: target \"#none\" not found: no active object has the tag \"none\""},
    {"NoOverlayControl", "tap !close", "t.play:1: the screen overlay shows no \"close\""},
    {"NoPlaceOnTheScreen", "tap Nav", "t.play:1: target \"Nav\" has no place on the screen"},
};
// A bare name goes to the one active object that has it, or else to the only inactive one. Two
// candidates of the same standing are refused, with their paths in the message. A class also
// prefers active objects and falls back to inactive ones. A tag looks at active objects only and
// takes the first without complaint: "Dot" is ambiguous, while #dot is Canvas/Left/Dot. The "call
// #dot Toggle" line fails on purpose, because its message tells which object was taken. Counting a
// tag that nobody has gives 0 and passes, but using it as a target stops the script.
INSTANTIATE_TEST_SUITE_P(Targets, ScriptRun, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls, fields, the log and the preferences.
const RunCase kState[] = {
    {"CallWithoutArgument", "call Toggle Toggle\nexpect field Toggle SandboxPanel.open true", "", 0},
    {"CallWithString", "call Nav SceneName Level 2\nexpect field @GameManager GameManager.SceneName Level 2"},
    {"CallWithInteger", "call Bank PlaySound 0\nexpect played SoundManager 2"},
    {"CallUnknownOperation", "call Nav Fly",
     "t.play:1: expected an operation of Nav (GotoScene: SceneName, Goback), found \"Fly\""},
    {"CallExtraArgument", "call Toggle Toggle now",
     "t.play:1: expected \"call TARGET OPERATION\" and nothing more, found \"now\" after it"},
    {"CallMissingInteger", "call Bank PlaySound",
     "t.play:1: expected \"call TARGET OPERATION INTEGER\", found \"call Bank PlaySound\""},
    {"CallWrongInteger", "call Bank PlaySound x", "t.play:1: expected an integer argument for PlaySound, found \"x\""},
    {"SetThenExpect", "set Fill Image.fillAmount 0.5\nexpect field Fill Image.fillAmount 0.5"},
    {"SetAReference",
     "set Piece SandboxPiece.progress Canvas/Toggle\nexpect field Piece SandboxPiece.progress Canvas/Toggle"},
    {"SetAWrongReference", "set Piece SandboxPiece.progress Nav",
     "t.play:1: cannot set SandboxPiece.progress: object \"Nav\" carries no component of the referenced class"},
    {"SetState", "set Piece SandboxPiece.caught 3",
     "t.play:1: expected a settable field of SandboxPiece (progress), found \"caught\""},
    {"FieldReferenceAsPath",
     "expect field Piece SandboxPiece.progress Canvas/Fill\nexpect field Piece SandboxPiece.caught 0"},
    {"FieldWrong", "expect field Piece SandboxPiece.caught 1", "t.play:1: expected SandboxPiece.caught 1, found 0"},
    {"FieldUnknown", "expect field Piece SandboxPiece.nope 1",
     "t.play:1: expected a field of SandboxPiece (progress, caught), found \"nope\""},
    {"FieldOfMissingComponent", "expect field Nav GameManager.SceneName MainMenu",
     "t.play:1: expected a GameManager on Nav, found GotoScene"},
    {"FieldWithoutClass", "expect field Piece caught 0", "t.play:1: expected CLASS.FIELD, found \"caught\""},
    {"LogWholeLine", "drag Piece to Basket\nexpect log Sandbox: the piece reached the basket (1)"},
    {"LogPartOfALine", "drag Piece to Basket\nexpect log the piece reached the basket",
     "t.play:2: expected the log line \"the piece reached the basket\", found only "
     "\"Sandbox: the piece reached the basket (1)\""},
    {"LogAbsent", "expect log Sandbox: the piece reached the basket (1)",
     "t.play:1: expected the log line \"Sandbox: the piece reached the basket (1)\", found no such line"},
    {"NologBeforeIt", "expect nolog reached the basket\ndrag Piece to Basket"},
    {"NologMatchesPartOfALine", "drag Piece to Basket\nexpect nolog reached the basket",
     "t.play:2: expected no log line containing \"reached the basket\", found \"Sandbox: the piece reached the basket "
     "(1)\""},
    {"LogWithoutText", "expect log   ", "t.play:1: expected \"expect log TEXT\""},
    {"PrefAbsentThenStored", "expect pref SoundMute (absent)\ncall Bank AudioSettings\nexpect pref SoundMute True"},
    {"PrefWrong", "call Bank AudioSettings\nexpect pref SoundMute False",
     "t.play:2: expected pref SoundMute False, found True"},
    {"SceneWrong", "expect scene Script\nexpect scene MainMenu", "t.play:2: expected scene MainMenu, found Script"},
    {"ActiveWrong", "expect active Hidden", "t.play:1: expected Hidden active, found it inactive"},
    {"EnabledComponent", "expect enabled Fill Image"},
    {"DisabledWrong", "expect disabled Fill Image", "t.play:1: expected Image on Fill disabled, found it enabled"},
    {"EnabledOfMissingComponent", "expect enabled Fill Button", "t.play:1: expected a Button on Fill, found none"},
    {"PlayingThenStopped", "expect stopped Bank\ncall Bank Play\nexpect playing Bank\ncall Bank Stop\nexpect stopped Bank"},
    {"PlayingWrong", "expect playing Bank", "t.play:1: expected Bank playing, found it stopped"},
    {"PlayingWithoutASource", "expect playing Fill", "t.play:1: expected an AudioSource on Fill, found none"},
};
// "expect log" wants the whole line, while "expect nolog" is tripped by any part of one. So "the
// piece reached the basket" is not found as a log line, yet "reached the basket" is enough to fail
// a nolog. A nolog judges only what was logged before it, which is why it passes ahead of the
// drag. The operation decides what a call takes: SceneName reads "Level 2" as one string without
// quotes, PlaySound needs an integer, and Toggle refuses any further word. A field can be readable
// and still not settable, as caught is.
INSTANTIATE_TEST_SUITE_P(State, ScriptRun, ::testing::ValuesIn(kState),
                         [](const auto& info) { return std::string(info.param.name); });

// Sounds of the bank (Bank's SoundManager: 0 start, 1 pop, 2 tada, 3 click).
const RunCase kSound[] = {
    {"SilentAtStart", "expect silent SoundManager\nexpect notplayed SoundManager 0"},
    {"ClipPlaying",
     "call Bank Play\nexpect clip SoundManager 3\nexpect played SoundManager 3\n"
     "expect notplayed SoundManager 1"},
    {"NotSilentWhilePlaying", "call Bank Play\nexpect silent SoundManager",
     "t.play:2: expected SoundManager silent, found sounds/click playing"},
    {"NotSilentWhileAOneShotSounds", "call Bank PlaySound 0\nexpect silent SoundManager",
     "t.play:2: expected SoundManager silent, found a one-shot sounding"},
    {"SilentOnceTheClipEnds", "call Bank Play\nwait 3\nexpect silent SoundManager"},
    {"AOneShotIsNotTheClip", "call Bank PlaySound 0\nexpect clip SoundManager 2",
     "t.play:2: expected SoundManager clip 2 (sounds/tada) playing, found sounds/click stopped"},
    {"ClipStopped", "expect clip SoundManager 3",
     "t.play:1: expected SoundManager clip 3 (sounds/click) playing, found sounds/click stopped"},
    {"PlayedNothing", "expect played SoundManager 1",
     "t.play:1: expected SoundManager clip 1 (sounds/pop) played, found nothing played"},
    {"PlayedSomethingElse", "call Bank PlaySound 0\nexpect played SoundManager 1",
     "t.play:2: expected SoundManager clip 1 (sounds/pop) played, found sounds/tada played"},
    {"NotplayedButPlayed", "call Bank PlaySound 0\nexpect notplayed SoundManager 2",
     "t.play:2: expected SoundManager clip 2 (sounds/tada) not played, found it played"},
    {"MarkStartsANewSpan",
     "call Bank PlaySound 0\nmark\nexpect notplayed SoundManager 2\ncall Bank PlaySound 0\n"
     "expect played SoundManager 2"},
    {"IndexOutOfTheBank", "expect played SoundManager 4",
     "t.play:1: expected a clip index of SoundManager below 4, found 4"},
    {"IndexNotANumber", "expect clip SoundManager x", "t.play:1: expected INDEX as a whole number, found \"x\""},
    {"NoSuchBank", "expect clip SoundManager2 0",
     "t.play:1: expected a SoundManager2 in the loaded scenes, found none"},
    {"NotABank", "expect silent SandboxPiece",
     "t.play:1: expected SandboxPiece to be a clip bank with \"sounds\" and \"audiosource\" fields, found progress"},
};
// PlaySound's argument is not an index into the bank: "PlaySound 0" sounds clip 2, tada, as a
// one-shot. "clip" asks about the source's own clip, here 3, click, so a one-shot never satisfies
// it, and the message still names click as stopped. "silent" needs both to be quiet, the clip and
// the one-shots. "played" and "notplayed" look back over all that has sounded since the start or
// the last "mark", whether or not it still sounds. That is why tada counts as not played right
// after a mark, and as played once it is called again.
INSTANTIATE_TEST_SUITE_P(Sound, ScriptRun, ::testing::ValuesIn(kSound),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines the runner refuses.
const RunCase kMistakes[] = {
    {"UnknownCommand", "jump Piece",
     "t.play:1: unknown command \"jump\" (wait, frames, tap, down, move, up, drag, call, set, expect, waitfor, mark, "
     "dump, screenshot, quit)"},
    {"UnknownExpectation", "expect nothing",
     "t.play:1: unknown expectation \"nothing\" (scene, active, inactive, enabled, disabled, playing, stopped, count, "
     "log, nolog, pref, field, clip, silent, played, notplayed)"},
    {"SecondsNotANumber", "move Piece xyz", "t.play:1: expected SECONDS as a number from 0 to 10000000, found \"xyz\""},
    {"SecondsNegative", "wait -1", "t.play:1: expected SECONDS as a number from 0 to 10000000, found \"-1\""},
    {"SecondsPastTheBound", "wait 1e8", "t.play:1: expected SECONDS as a number from 0 to 10000000, found \"1e8\""},
    {"DragSecondsNotANumber", "drag Piece to Basket 1s",
     "t.play:1: expected SECONDS as a number from 0 to 10000000, found \"1s\""},
    {"FramesNotWhole", "frames 1.5", "t.play:1: expected N as a whole number (0 or more), found \"1.5\""},
    {"WordMissing", "wait", "t.play:1: expected \"wait SECONDS\", found \"wait\""},
    {"ExtraWordAfterTarget", "expect active Only extra",
     "t.play:1: expected \"expect active TARGET\" and nothing more, found \"extra\" after it"},
    {"ExtraWordsAfterTap", "tap Piece now please",
     "t.play:1: expected \"tap TARGET\" and nothing more, found \"now please\" after it"},
    {"ExtraWordAfterUp", "up now", "t.play:1: expected \"up\" and nothing more, found \"now\" after it"},
    {"ExtraWordAfterMark", "mark all", "t.play:1: expected \"mark\" and nothing more, found \"all\" after it"},
    {"ExtraWordAfterSilent", "expect silent SoundManager 1",
     "t.play:1: expected \"expect silent BANK\" and nothing more, found \"1\" after it"},
    {"DragWithoutAWay", "drag Piece sideways Basket",
     "t.play:1: expected \"to\", \"by\" or \"through\" after the target, found \"sideways\""},
    {"MoveByNotNumbers", "move by x 0", "t.play:1: expected DX DY as numbers of pixels, found \"x 0\""},
    {"MoveTooManyWords", "move Piece 1 2 3 4",
     "t.play:1: expected \"move TARGET [DX DY] [SECONDS] | move by DX DY [SECONDS]\" and nothing more, found \"4\" "
     "after it"},
    {"DragByNotNumbers", "drag Piece by x 0", "t.play:1: expected DX DY as numbers of pixels, found \"x 0\""},
    {"DragThroughNothing", "drag Piece through 2",
     "t.play:1: expected \"drag TARGET through TARGET... [SECONDS]\" with a target after \"through\""},
    {"DragToMissingTarget", "drag Piece to",
     "t.play:1: expected \"drag TARGET to TARGET [SECONDS]\", found \"drag Piece to\""},
    {"CountWithoutTag", "expect count dot 2", "t.play:1: expected #TAG, found \"dot\""},
    {"DumpWithoutFile", "dump", "t.play:1: expected \"dump FILE\", found \"dump\""},
    {"NothingRendered", "screenshot shot.png", "t.play:1: nothing is rendered in this run"},
};
// A number must be the whole word, so "1s" is refused although it starts with a digit, and "1e8"
// is read as a number but lies past the bound of 10000000. A missing word is answered with the
// usage of the command, a surplus one by quoting all that is left over. In "drag Piece through 2"
// the last number is taken as the seconds, which leaves no target. In "move Piece 1 2 3 4" the
// first three numbers are DX, DY and SECONDS, so only "4" is extra. The lists of commands and
// expectations are matched in full, so a new command must be added here too.
INSTANTIATE_TEST_SUITE_P(Mistakes, ScriptRun, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

// A mistake in a drag line is found before the press, so nothing stays held.
TEST(ScriptRunDrag, AMistakeLeavesThePointerUp) {
    // The mistake sits in a different place each time: the only target, a later point after a good
    // one, and a number. The second script shows that all points are looked up before the drag
    // starts, not one by one on the way.
    for (const char* script : {"drag Piece to Nowhere", "drag Piece through Basket Nowhere", "drag Piece by 1 x"}) {
        SCOPED_TRACE(script);
        // A fresh world for each script, so a pointer left down or a frame run by one cannot be
        // blamed on the next.
        ScriptWorld w;
        EXPECT_EQ(w.Run(script).status, 1);
        EXPECT_FALSE(w.game.pointer->IsDown());
        // The press takes a frame of its own, so a count of 0 shows that it was never begun.
        // IsDown alone would also be false after a press that was released again.
        EXPECT_EQ(w.game.world->FrameCount(), 0u);
    }
}

}  // namespace
}  // namespace snip::test
