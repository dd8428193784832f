/*
 * Builds one small game world from an inline JSON scene and plays scripts against it, so tests can
 * look at the world afterwards. The constructor creates the world, ties the screen pointer to it
 * and loads the scene. Run parses a script, lends the world's services to a runner and gathers the
 * status, the frames played and the script's own log lines. World and log live as long as the
 * object, so a second Run starts from the state the first one left.
 */
#include "tests/platform/script/script_world.h"

#include "platform/script/script_runner.h"

namespace snip::test {
namespace {

GameWorldOptions ScriptOptions() {
    GameWorldOptions o;
    o.build = {"Script"};
    o.screen = {960, 540};
    o.play = true;
    return o;
}

// Some names repeat on purpose: "Only" exists once under the inactive Shelf and once active, "Dot"
// once inactive and twice active, and both "Spare" objects are inactive. Renaming or reordering
// objects changes the paths and order that tests compare.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"class": "Canvas"}], "children": [
    {"name": "Shelf", "active": false, "children": [
      {"name": "Spare"}, {"name": "Only"},
      {"name": "Hidden", "components": [{"class": "Tweens"}, {"class": "CanvasGroup", "enabled": false}]},
      {"name": "Dot", "tag": "dot", "rect": {"size": [50, 50]}}]},
    {"name": "Piece", "rect": {"pos": [-500, 0], "size": [200, 200]},
     "components": [{"class": "Image"}, {"class": "CanvasGroup"}, {"class": "CircleCollider2D", "radius": 90},
                    {"class": "SandboxPiece", "progress": "Canvas/Fill"}]},
    {"name": "Basket", "tag": "target", "rect": {"pos": [500, 0], "size": [300, 300]},
     "components": [{"class": "Image", "raycastTarget": false}, {"class": "BoxCollider2D"},
                    {"class": "AudioSource", "clip": "sounds/sparkle"}]},
    {"name": "Fill", "rect": {"pos": [0, -400], "size": [400, 40]},
     "components": [{"class": "Image", "type": 1, "fillAmount": 0, "raycastTarget": false}]},
    {"name": "Toggle", "rect": {"pos": [0, 400], "size": [200, 100]},
     "components": [{"class": "Image"},
                    {"class": "Button", "onClick": [{"target": "Canvas/Toggle", "class": "SandboxPanel", "op": "Toggle"}]},
                    {"class": "SandboxPanel", "panel": "Canvas/Fill"}]},
    {"name": "Left", "children": [{"name": "Dot", "tag": "dot", "rect": {"pos": [-200, 300], "size": [50, 50]}}]},
    {"name": "Right", "children": [{"name": "Dot", "tag": "dot", "rect": {"pos": [200, 300], "size": [50, 50]}}]},
    {"name": "Drawer", "active": false, "children": [{"name": "Spare"}]},
    {"name": "Only"}]},
  {"name": "Nav", "components": [{"class": "GotoScene"}]},
  {"name": "Manager", "components": [{"class": "GameManager"}]},
  {"name": "Bank", "components": [
    {"class": "AudioSource", "clip": "sounds/click"},
    {"class": "SoundManager", "audiosource": "Bank",
     "sounds": ["sounds/start", "sounds/pop", "sounds/tada", "sounds/click"]},
    {"class": "SoundsManager", "AllClips": ["sounds/tada"]}],
   "children": [{"name": "Music", "components": [{"class": "AudioSource"}]}]}
]})";

}  // namespace

// pointer_ keeps to the pointer and world of game, so game must stay declared before it. The scene
// loads last, once both exist.
ScriptWorld::ScriptWorld() : game(ScriptOptions()), pointer_(*game.pointer, *game.world) { game.Load(kScene); }

ScriptOutcome ScriptWorld::Run(const std::string& text) {
    ScriptOutcome out;
    std::vector<ScriptCommand> commands;
    std::string error;
    // A script that does not parse runs no command: the outcome has status -1, the parser's error
    // as its only line and zero frames.
    if (!ParseScript(text, "t.play", commands, error)) {
        out.status = -1;
        out.said.push_back(error);
        return out;
    }
    ScriptHost host;
    host.world = game.world.get();
    host.pointer = &pointer_;
    host.audio = game.audio.get();
    host.prefs = game.prefs.get();
    host.log = &log;
    // The callbacks capture out by reference, so the host must not outlive this call. Frames are
    // counted here because the script advances the game only through this hook.
    host.frame = [&] {
        ++out.frames;
        game.Frames(1);
    };
    host.quitRequested = [&] { return game.device->QuitRequested(); };
    // The log keeps growing across runs, so remembering its size leaves out lines from loading and
    // earlier scripts.
    const size_t before = log.Lines().size();
    out.status = ScriptRunner(host, "t.play", std::move(commands)).Run();
    for (size_t i = before; i < log.Lines().size(); ++i)
        if (log.Lines()[i].rfind("t.play:", 0) == 0) out.said.push_back(log.Lines()[i]);
    return out;
}

}  // namespace snip::test
