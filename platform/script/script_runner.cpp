/*
 * Carries out the parsed commands of a script in order against the running game. Run hands each
 * one to Execute, which picks a handler by the first word; the handler checks its words, looks up
 * what it needs, then acts or compares. A failure goes through Fail, which logs the script line
 * and returns false, and that false travels back to Run and becomes status 1. The game advances
 * through host_.frame, while two flags steer the rest: quit_ ends the loop, and quiet_ mutes Fail
 * while WaitFor tries its expectation.
 */
#include "platform/script/script_runner.h"

#include <chrono>
#include <cmath>
#include <fstream>

#include "platform/audio/audio_service.h"
#include "platform/core/world.h"
#include "platform/device/bounded_read.h"
#include "platform/device/log.h"
#include "platform/script/script_targets.h"
#include "platform/script/script_words.h"
#include "platform/script/world_dump.h"

namespace snip {
namespace {

// Must equal the step that one host_.frame call runs; script_pointer.cpp has its own copy for
// glides, so the two change together.
constexpr double kFrame = 1.0 / 60;

// Sets fields the way the scene loader does, with the running world's objects.
class LiveFieldContext : public FieldContext {
public:
    explicit LiveFieldContext(World& w) : world_(w) {}
    SceneObject* ResolveObject(const std::string& path) override {
        SceneObject* o = world_.FindByPath(path);
        if (!o) Error("no object \"" + path + "\"");
        return o;
    }
    AssetCatalog* Assets() override { return world_.Assets(); }
    // Messages are collected, so a load that reports two gives "A; B". Set takes any text here as
    // a failure.
    void Error(const std::string& message) override { errors += (errors.empty() ? "" : "; ") + message; }
    std::string errors;

private:
    World& world_;
};

}  // namespace

ScriptRunner::ScriptRunner(ScriptHost host, std::string file, std::vector<ScriptCommand> commands)
    : host_(std::move(host)), file_(std::move(file)), commands_(std::move(commands)) {}

int ScriptRunner::Run() {
    for (const ScriptCommand& c : commands_) {
        // Once the game has asked to end, what it left can still be checked,
        // but nothing that needs another frame runs.
        const std::string& verb = c.words[0];
        // A new verb that needs no frame belongs in this list; left out, it would end the script
        // once the game has asked to quit.
        bool inspects = verb == "expect" || verb == "dump" || verb == "screenshot" || verb == "mark" || verb == "quit";
        if (!inspects && host_.quitRequested && host_.quitRequested()) {
            LogLine(file_ + ":" + std::to_string(c.line) + ": the game quit; the script ends here");
            break;
        }
        if (!Execute(c)) return 1;
        if (quit_) break;
    }
    return 0;
}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    if (!quiet_) LogLine(file_ + ":" + std::to_string(c.line) + ": " + message);
    return false;
}

// The counts include the verb, so `quit` allows 1 to 1: `quit now` has n = 2 and shows "now" as
// the surplus. kRest, the largest size_t, turns the upper check off.
bool ScriptRunner::Words(const ScriptCommand& c, size_t least, size_t most, const char* usage) {
    const size_t n = c.words.size();
    if (n < least) return Fail(c, std::string("expected \"") + usage + "\", found \"" + Joined(c.words, 0) + "\"");
    if (n > most)
        return Fail(c, std::string("expected \"") + usage + "\" and nothing more, found \"" + Joined(c.words, most) +
                           "\" after it");
    return true;
}

// `out` gets the fallback first, so it is set even when the word is missing. Commands that require
// the time, such as `wait`, have already checked their word count and never use the fallback.
bool ScriptRunner::Seconds(const ScriptCommand& c, size_t at, double fallback, double& out) {
    out = fallback;
    if (at >= c.words.size()) return true;
    // Over a hundred days of game time: a bound that keeps the frame count a whole int.
    if (!ParseNumber(c.words[at], out) || out < 0 || out > 1e7)
        return Fail(c, "expected SECONDS as a number from 0 to 10000000, found \"" + c.words[at] + "\"");
    return true;
}

SceneObject* ScriptRunner::Target(const ScriptCommand& c, const std::string& spec) {
    std::string error;
    SceneObject* o = FindTarget(*host_.world, spec, error);
    if (!o) Fail(c, error);
    return o;
}

// A game that asks to quit (or is stopped) gets no more frames.
void ScriptRunner::Frames(int n) {
    // The request is tested before each frame, so a `wait` can end early and still succeed; Run
    // then decides at the next command.
    for (int i = 0; i < n && !(host_.quitRequested && host_.quitRequested()); ++i) host_.frame();
}

bool ScriptRunner::Call(const ScriptCommand& c) {
    const auto& w = c.words;
    if (!Words(c, 3, kRest, "call TARGET OPERATION [ARG]")) return false;
    SceneObject* o = Target(c, w[1]);
    if (!o) return false;
    // The first component with the operation settles the call: if the argument is wrong the
    // command fails, and later components are not tried.
    for (auto& comp : o->Components()) {
        const OperationInfo* op = comp->Class().Operation(w[2]);
        if (!op) continue;
        int i = 0;
        std::string s;
        // The argument is checked in full before op->call, so a bad line never starts the
        // operation.
        switch (op->arg) {
            case ArgKind::None:
                if (!Words(c, 3, 3, "call TARGET OPERATION")) return false;
                break;
            case ArgKind::Int:
                if (!Words(c, 4, 4, "call TARGET OPERATION INTEGER")) return false;
                if (!ParseInt(w[3], i))
                    return Fail(c, "expected an integer argument for " + w[2] + ", found \"" + w[3] + "\"");
                break;
            case ArgKind::String:
                if (!Words(c, 4, kRest, "call TARGET OPERATION TEXT")) return false;
                s = Joined(w, 3);
                break;
        }
        op->call(*comp, i, s);
        return true;
    }
    std::string ops;
    for (auto& comp : o->Components())
        ops += (ops.empty() ? "" : "; ") + comp->Class().name + ": " + comp->Class().OperationNames();
    return Fail(c, "expected an operation of " + o->Path() + " (" + (ops.empty() ? "no components" : ops) +
                       "), found \"" + w[2] + "\"");
}

bool ScriptRunner::Set(const ScriptCommand& c) {
    const auto& w = c.words;
    if (!Words(c, 4, kRest, "set TARGET CLASS.FIELD VALUE")) return false;
    SceneObject* o = Target(c, w[1]);
    if (!o) return false;
    Component* comp = nullptr;
    std::string error;
    const FieldInfo* f = FindField(*o, w[2], true, comp, error);
    if (!f) return Fail(c, error);
    std::string text = Joined(w, 3);
    // With exceptions off, bad JSON comes back as discarded. `5` becomes a number and `true` a
    // boolean, while `Hello` is not JSON and is loaded as the string "Hello".
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    LiveFieldContext ctx(*host_.world);
    f->load(*comp, value, ctx);
    if (!ctx.errors.empty()) return Fail(c, "cannot set " + w[2] + ": " + ctx.errors);
    return true;
}

// Frames run until the expectation holds; the limit is real time, as answers
// from a server come in real time however fast the frames run.
bool ScriptRunner::WaitFor(const ScriptCommand& c) {
    double limit;
    if (!Words(c, 3, kRest, "waitfor SECONDS EXPECTATION") || !Seconds(c, 1, 0, limit)) return false;
    // A copy is rewritten as an `expect`: `waitfor 5 scene Menu` becomes `expect scene Menu`. It
    // keeps `line` and `rest`, which Fail and ExpectLog read.
    ScriptCommand expect = c;
    expect.words.erase(expect.words.begin(), expect.words.begin() + 2);
    expect.words.insert(expect.words.begin(), "expect");
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    for (;;) {
        quiet_ = true;
        const bool holds = Expect(expect);
        quiet_ = false;
        if (holds) return true;
        // Tested after the try, so even a limit of 0 seconds gives the expectation one chance. No
        // frame runs between the quiet try and the repeated one.
        if (std::chrono::steady_clock::now() >= until || (host_.quitRequested && host_.quitRequested()))
            return Expect(expect);  // fails again, now with its message
        Frames(1);
    }
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    const auto& w = c.words;
    const std::string& verb = w[0];
    if (verb == "wait") {
        double s;
        if (!Words(c, 2, 2, "wait SECONDS") || !Seconds(c, 1, 0, s)) return false;
        // 0.5 s gives 30 frames; 0.01 s is 0.6 of a frame and rounds to 1, while 0.005 s is 0.3
        // and runs none.
        Frames(static_cast<int>(std::lround(s / kFrame)));
        return true;
    }
    if (verb == "frames") {
        int n;
        if (!Words(c, 2, 2, "frames N")) return false;
        if (!ParseInt(w[1], n) || n < 0)
            return Fail(c, "expected N as a whole number (0 or more), found \"" + w[1] + "\"");
        Frames(n);
        return true;
    }
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up" || verb == "drag") return Pointer(c);
    if (verb == "call") return Call(c);
    if (verb == "set") return Set(c);
    if (verb == "expect") return Expect(c);
    if (verb == "waitfor") return WaitFor(c);
    if (verb == "mark") {
        // The record restarts here, so a long script never piles it up.
        if (!Words(c, 1, 1, "mark")) return false;
        if (host_.audio) host_.audio->ClearEvents();
        return true;
    }
    if (verb == "dump") {
        if (!Words(c, 2, 2, "dump FILE")) return false;
        std::ofstream out(w[1]);
        out << DumpWorld(*host_.world, host_.pointer).dump(2) << "\n";
        // A file that cannot be opened leaves the stream failed and the write does nothing, so
        // this one test reports that too.
        if (!out) return Fail(c, "cannot write " + w[1]);
        return true;
    }
    if (verb == "screenshot") {
        if (!Words(c, 2, 2, "screenshot FILE")) return false;
        if (!host_.screenshot) return Fail(c, "nothing is rendered in this run");
        std::string err;
        if (!host_.screenshot(w[1], err)) return Fail(c, "screenshot " + w[1] + " failed: " + err);
        return true;
    }
    if (verb == "quit") {
        if (!Words(c, 1, 1, "quit")) return false;
        // Only a flag: Execute returns true, and Run then leaves its loop with status 0.
        quit_ = true;
        return true;
    }
    return Fail(c, "unknown command \"" + verb +
                       "\" (wait, frames, tap, down, move, up, drag, call, set, expect, waitfor, mark, dump, screenshot, quit)");
}

int RunScriptFile(const std::filesystem::path& file, const ScriptHost& host) {
    std::string text;
    if (ReadResult read = ReadFileBounded(file, kMaxScriptBytes, "a script", text); !read) {
        LogLine(file.string() + ": cannot read the script: " + read.error);
        return 1;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    // The whole script is parsed before the first command runs, so a line that does not parse near
    // the end stops it before the game is touched.
    if (!ParseScript(text, file.string(), commands, error)) {
        LogLine(error);
        return 1;
    }
    return ScriptRunner(host, file.string(), std::move(commands)).Run();
}

}  // namespace snip
