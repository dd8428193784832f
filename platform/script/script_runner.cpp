#include "platform/script/script_runner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/world_dump.h"

namespace snip {
namespace {

constexpr double kFrame = 1.0 / 60;

bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    double d;
    if (!ParseNumber(s, d) || d != std::floor(d) || std::fabs(d) > 2e9) return false;
    out = static_cast<int>(d);
    return true;
}

std::string Joined(const std::vector<std::string>& w, size_t from) {
    std::string out;
    for (size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
    return out;
}

// The value as a dump writes it: strings bare, everything else as JSON.
std::string AsWritten(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

bool SameValue(const nlohmann::json& found, const std::string& expected) {
    if (AsWritten(found) == expected) return true;
    double want;
    if (found.is_number() && ParseNumber(expected, want)) return std::fabs(found.get<double>() - want) < 1e-4;
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptHost host, std::string file, std::vector<ScriptCommand> commands)
    : host_(std::move(host)), file_(std::move(file)), commands_(std::move(commands)) {}

int ScriptRunner::Run() {
    for (const ScriptCommand& c : commands_) {
        // Once the game has asked to end, what it left can still be checked,
        // but nothing that needs another frame runs.
        const std::string& verb = c.words[0];
        bool inspects = verb == "expect" || verb == "dump" || verb == "screenshot" || verb == "mark" || verb == "quit";
        if (!inspects && host_.quitRequested && host_.quitRequested()) {
            LogLine(file_ + ":" + std::to_string(c.line) + ": the game quit; the script ends here");
            break;
        }
        if (!Execute(c)) {
            LogLine(failure_);
            return 1;
        }
        if (quit_) break;
    }
    return 0;
}

namespace {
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
    void Error(const std::string& message) override { errors += (errors.empty() ? "" : "; ") + message; }
    std::string errors;

private:
    World& world_;
};
}  // namespace

bool ScriptRunner::Set(const ScriptCommand& c) {
    const auto& w = c.words;
    if (w.size() < 4) return Fail(c, "expected \"set TARGET CLASS.FIELD VALUE\"");
    SceneObject* o = Target(c, w[1]);
    if (!o) return false;
    size_t dot = w[2].find('.');
    if (dot == std::string::npos) return Fail(c, "expected CLASS.FIELD, found " + w[2]);
    Component* comp = o->GetByClass(w[2].substr(0, dot));
    if (!comp) return Fail(c, "expected a " + w[2].substr(0, dot) + " on " + w[1] + ", found none");
    const FieldInfo* f = comp->Class().Field(w[2].substr(dot + 1));
    if (!f || !f->settable)
        return Fail(c, "expected a field of " + comp->Class().name + " (" + comp->Class().FieldNames() + "), found " + w[2]);
    std::string text = Joined(w, 3);
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    LiveFieldContext ctx(*host_.world);
    f->load(*comp, value, ctx);
    if (!ctx.errors.empty()) return Fail(c, "cannot set " + w[2] + ": " + ctx.errors);
    return true;
}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    failure_ = file_ + ":" + std::to_string(c.line) + ": " + message;
    return false;
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) host_.frame();
}

SceneObject* ScriptRunner::Target(const ScriptCommand& c, const std::string& spec) {
    World& w = *host_.world;
    SceneObject* found = nullptr;
    if (spec.empty()) {
        Fail(c, "a target is missing");
        return nullptr;
    }
    if (spec[0] == '@') {
        Component* comp = w.FindFirstByClass(spec.substr(1));
        if (!comp) comp = w.FindFirstByClass(spec.substr(1), true);
        if (comp) found = &comp->Object();
    } else if (spec[0] == '#') {
        w.VisitPresent([&](SceneObject& o) {
            if (!found && o.ActiveInHierarchy() && o.Tag() == spec.substr(1)) found = &o;
        });
    } else if (spec.find('/') != std::string::npos) {
        found = w.FindByPath(spec);
    } else {
        int active = 0;
        SceneObject* firstAny = nullptr;
        w.VisitPresent([&](SceneObject& o) {
            if (o.Name() != spec) return;
            if (!firstAny) firstAny = &o;
            if (o.ActiveInHierarchy() && active++ == 0) found = &o;
        });
        if (active > 1) {
            Fail(c, "target \"" + spec + "\" names " + std::to_string(active) + " active objects; write its path");
            return nullptr;
        }
        if (!found) found = firstAny;
    }
    if (!found) Fail(c, "target \"" + spec + "\" not found");
    return found;
}

bool ScriptRunner::Targets(const ScriptCommand& c, const std::string& spec, std::vector<SceneObject*>& out) {
    if (spec.size() > 1 && spec[0] == '#') {
        host_.world->VisitPresent([&](SceneObject& o) {
            if (o.ActiveInHierarchy() && o.Tag() == spec.substr(1)) out.push_back(&o);
        });
        if (out.empty()) return Fail(c, "no active object has the tag \"" + spec.substr(1) + "\"");
        return true;
    }
    SceneObject* o = Target(c, spec);
    if (o) out.push_back(o);
    return o != nullptr;
}

bool ScriptRunner::Centre(const ScriptCommand& c, const std::string& spec, Vec2& out) {
    SceneObject* o = Target(c, spec);
    if (!o) return false;
    Rect r;
    if (!host_.pointer || !host_.pointer->ScreenRect(*o, r))
        return Fail(c, "target \"" + spec + "\" has no place on the screen");
    out = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
}

void ScriptRunner::Glide(Vec2 to, double seconds) {
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    Vec2 from = pointerAt_;
    for (int i = 1; i <= steps; ++i) {
        pointerAt_ = Lerp(from, to, static_cast<float>(i) / steps);
        host_.pointer->Move(pointerAt_);
        host_.frame();
    }
}

bool ScriptRunner::Pointer(const ScriptCommand& c) {
    const auto& w = c.words;
    const std::string& verb = w[0];
    if (!host_.pointer) return Fail(c, "no pointer in this run");
    auto seconds = [&](size_t at, double fallback) {
        double s = fallback;
        if (at < w.size()) ParseNumber(w[at], s);
        return s;
    };
    if (verb == "up") {
        host_.pointer->Up();
        host_.frame();
        return true;
    }
    if (w.size() < 2) return Fail(c, "expected a target after \"" + verb + "\"");
    Vec2 at;
    if (!Centre(c, w[1], at)) return false;
    if (verb == "tap") {
        pointerAt_ = at;
        host_.pointer->Down(at);
        host_.frame();
        host_.pointer->Up();
        host_.frame();
        return true;
    }
    if (verb == "down") {
        pointerAt_ = at;
        host_.pointer->Down(at);
        host_.frame();
        return true;
    }
    if (verb == "move") {
        Glide(at, seconds(2, 0.25));
        return true;
    }
    // drag
    if (w.size() < 4) return Fail(c, "expected \"drag TARGET to TARGET\", \"by DX DY\" or \"through TARGET...\"");
    pointerAt_ = at;
    host_.pointer->Down(at);
    host_.frame();
    if (w[2] == "to") {
        Vec2 to;
        if (!Centre(c, w[3], to)) return false;
        Glide(to, seconds(4, 0.5));
    } else if (w[2] == "by") {
        double dx, dy;
        if (w.size() < 5 || !ParseNumber(w[3], dx) || !ParseNumber(w[4], dy))
            return Fail(c, "expected \"drag TARGET by DX DY [SECONDS]\" with numbers");
        Glide({at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)}, seconds(5, 0.5));
    } else if (w[2] == "through") {
        size_t end = w.size();
        double total = 0.5 * (end - 3);
        double s;
        if (ParseNumber(w.back(), s)) {
            total = s;
            --end;
        }
        if (end <= 3) return Fail(c, "expected at least one target after \"through\"");
        std::vector<Vec2> points;
        for (size_t i = 3; i < end; ++i) {
            // "#TAG" passes through every active object with that tag, in scene order.
            std::vector<SceneObject*> all;
            if (!Targets(c, w[i], all)) return false;
            for (SceneObject* o : all) {
                Rect r;
                if (!host_.pointer->ScreenRect(*o, r))
                    return Fail(c, "target \"" + o->Path() + "\" has no place on the screen");
                points.push_back({r.x + r.w / 2, r.y + r.h / 2});
            }
        }
        for (Vec2 p : points) Glide(p, total / points.size());
    } else {
        return Fail(c, "expected \"to\", \"by\" or \"through\" after the target, found \"" + w[2] + "\"");
    }
    host_.pointer->Up();
    host_.frame();
    return true;
}

bool ScriptRunner::BankSource(const ScriptCommand& c, const std::string& bank, int index, std::string& clip,
                              AudioSource*& source) {
    World& w = *host_.world;
    Component* b = w.FindFirstByClass(bank, true);
    if (!b) return Fail(c, "expected a " + bank + " in the loaded scenes, found none");
    nlohmann::json d = DumpComponent(w, *b)["fields"];
    if (!d.contains("sounds") || !d["sounds"].is_array() || !d.contains("audiosource"))
        return Fail(c, bank + " has no \"sounds\" and \"audiosource\" fields");
    if (index < 0 || index >= static_cast<int>(d["sounds"].size()))
        return Fail(c, "expected a clip index below " + std::to_string(d["sounds"].size()) + ", found " +
                           std::to_string(index));
    clip = AsWritten(d["sounds"][index]);
    SceneObject* src = d["audiosource"].is_string() ? w.FindByPath(d["audiosource"].get<std::string>()) : nullptr;
    source = src ? src->Get<AudioSource>() : nullptr;
    if (!source) return Fail(c, bank + " has no audio source");
    return true;
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
    const auto& w = c.words;
    World& world = *host_.world;
    if (w.size() < 2) return Fail(c, "expected what to expect after \"expect\"");
    const std::string& what = w[1];
    if (what == "scene") {
        if (w.size() < 3) return Fail(c, "expected a scene name");
        if (world.SceneName() != w[2])
            return Fail(c, "expected scene " + w[2] + ", found " + world.SceneName());
        return true;
    }
    if (what == "active" || what == "inactive") {
        if (w.size() < 3) return Fail(c, "expected a target");
        SceneObject* o = Target(c, w[2]);
        if (!o) return false;
        bool want = what == "active";
        if (o->ActiveInHierarchy() != want)
            return Fail(c, "expected " + w[2] + " " + what + ", found it " + (want ? "inactive" : "active"));
        return true;
    }
    if (what == "count") {
        // expect count #TAG N: how many active objects carry the tag.
        int want = 0;
        if (w.size() < 4 || w[2].size() < 2 || w[2][0] != '#' || !ParseInt(w[3], want))
            return Fail(c, "expected \"expect count #TAG N\"");
        int found = 0;
        world.VisitPresent([&](SceneObject& o) { found += o.ActiveInHierarchy() && o.Tag() == w[2].substr(1); });
        if (found != want)
            return Fail(c, "expected " + std::to_string(want) + " active objects tagged " + w[2].substr(1) + ", found " +
                               std::to_string(found));
        return true;
    }
    if (what == "log" || what == "nolog") {
        if (!host_.log) return Fail(c, "no log capture in this run");
        bool seen = host_.log->ContainsSubstring(c.rest);
        if (what == "log" && !seen) return Fail(c, "expected log \"" + c.rest + "\", found no such line");
        if (what == "nolog" && seen) return Fail(c, "expected no log \"" + c.rest + "\", found it");
        return true;
    }
    if (what == "pref") {
        if (w.size() < 4 || !host_.prefs) return Fail(c, "expected \"expect pref KEY VALUE\"");
        std::string found = "(absent)";
        if (host_.prefs->HasKey(w[2])) {
            found = host_.prefs->GetString(w[2]);
            if (found.empty()) found = std::to_string(host_.prefs->GetInt(w[2]));
        }
        std::string want = Joined(w, 3);
        if (found != want) return Fail(c, "expected pref " + w[2] + " " + want + ", found " + found);
        return true;
    }
    if (what == "field") {
        if (w.size() < 5) return Fail(c, "expected \"expect field TARGET CLASS.FIELD VALUE\"");
        SceneObject* o = Target(c, w[2]);
        if (!o) return false;
        size_t dot = w[3].find('.');
        if (dot == std::string::npos) return Fail(c, "expected CLASS.FIELD, found " + w[3]);
        Component* comp = o->GetByClass(w[3].substr(0, dot));
        if (!comp) return Fail(c, "expected a " + w[3].substr(0, dot) + " on " + w[2] + ", found none");
        const FieldInfo* f = comp->Class().Field(w[3].substr(dot + 1));
        if (!f) return Fail(c, "expected a field of " + comp->Class().name + " (" + comp->Class().FieldNames() + "), found " + w[3]);
        nlohmann::json value = f->dump(*comp, world);
        std::string want = Joined(w, 4);
        if (!SameValue(value, want)) return Fail(c, "expected " + w[3] + " " + want + ", found " + AsWritten(value));
        return true;
    }
    if (what == "clip" || what == "played" || what == "notplayed" || what == "silent") {
        int index = -1;
        if (w.size() < 3 || (what != "silent" && (w.size() < 4 || !ParseInt(w[3], index))))
            return Fail(c, "expected \"expect " + what + " BANK" + (what == "silent" ? "" : " INDEX") + "\"");
        std::string clip;
        AudioSource* src = nullptr;
        if (!BankSource(c, w[2], what == "silent" ? 0 : index, clip, src)) return false;
        if (what == "silent") {
            if (src->IsPlaying()) return Fail(c, "expected " + w[2] + " silent, found " + src->Clip().name + " playing");
            return true;
        }
        if (what == "clip") {
            if (src->Clip().name != clip || !src->IsPlaying())
                return Fail(c, "expected " + w[2] + " playing clip " + w[3] + " (" + clip + "), found " +
                                   (src->Clip().name.empty() ? "no clip" : src->Clip().name) +
                                   (src->IsPlaying() ? " playing" : " stopped"));
            return true;
        }
        bool played = false;
        if (host_.audio) {
            const auto& events = host_.audio->Events();
            for (size_t i = audioMark_; i < events.size(); ++i)
                if ((events[i].kind == AudioEvent::Play || events[i].kind == AudioEvent::OneShot) &&
                    events[i].source == src->Id() && events[i].clip == clip)
                    played = true;
        }
        if (what == "played" && !played)
            return Fail(c, "expected " + w[2] + " clip " + w[3] + " (" + clip + ") played, found it not played");
        if (what == "notplayed" && played)
            return Fail(c, "expected " + w[2] + " clip " + w[3] + " (" + clip + ") not played, found it played");
        return true;
    }
    return Fail(c, "unknown expectation \"" + what + "\"");
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    const auto& w = c.words;
    const std::string& verb = w[0];
    if (verb == "wait") {
        double s;
        if (w.size() < 2 || !ParseNumber(w[1], s) || s < 0) return Fail(c, "expected \"wait SECONDS\"");
        Frames(static_cast<int>(std::lround(s / kFrame)));
        return true;
    }
    if (verb == "frames") {
        int n;
        if (w.size() < 2 || !ParseInt(w[1], n) || n < 0) return Fail(c, "expected \"frames N\"");
        Frames(n);
        return true;
    }
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up" || verb == "drag") return Pointer(c);
    if (verb == "call") {
        if (w.size() < 3) return Fail(c, "expected \"call TARGET OPERATION [ARG]\"");
        SceneObject* o = Target(c, w[1]);
        if (!o) return false;
        for (auto& comp : o->Components()) {
            const OperationInfo* op = comp->Class().Operation(w[2]);
            if (!op) continue;
            int i = 0;
            std::string s;
            if (op->arg == ArgKind::Int && (w.size() < 4 || !ParseInt(w[3], i)))
                return Fail(c, "expected an integer argument for " + w[2]);
            if (op->arg == ArgKind::String) {
                if (w.size() < 4) return Fail(c, "expected a string argument for " + w[2]);
                s = Joined(w, 3);
            }
            op->call(*comp, i, s);
            return true;
        }
        std::string ops;
        for (auto& comp : o->Components()) ops += " " + comp->Class().name + ": " + comp->Class().OperationNames() + ";";
        return Fail(c, "expected an operation of " + w[1] + " (" + ops + " ), found " + w[2]);
    }
    if (verb == "expect") return Expect(c);
    if (verb == "set") return Set(c);
    if (verb == "mark") {
        if (host_.audio) audioMark_ = host_.audio->Events().size();
        return true;
    }
    if (verb == "dump") {
        if (w.size() < 2) return Fail(c, "expected \"dump FILE\"");
        std::ofstream out(w[1]);
        out << DumpWorld(*host_.world, host_.pointer).dump(2) << "\n";
        if (!out) return Fail(c, "cannot write " + w[1]);
        return true;
    }
    if (verb == "screenshot") {
        if (w.size() < 2) return Fail(c, "expected \"screenshot FILE\"");
        if (!host_.screenshot) return Fail(c, "nothing is rendered in this run");
        std::string err;
        if (!host_.screenshot(w[1], err)) return Fail(c, "screenshot " + w[1] + " failed: " + err);
        return true;
    }
    if (verb == "quit") {
        quit_ = true;
        return true;
    }
    return Fail(c, "unknown command \"" + verb +
                       "\" (wait, frames, tap, down, move, up, drag, call, set, expect, mark, dump, screenshot, quit)");
}

int RunScriptFile(const std::filesystem::path& file, const ScriptHost& host) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogLine(file.string() + ": cannot open the script");
        return 1;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(buf.str(), file.string(), commands, error)) {
        LogLine(error);
        return 1;
    }
    return ScriptRunner(host, file.string(), std::move(commands)).Run();
}

}  // namespace snip
