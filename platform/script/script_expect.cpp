// The expectations of a play script: `expect ...`.
#include <algorithm>
#include <cmath>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/script_runner.h"
#include "platform/script/script_targets.h"
#include "platform/script/script_words.h"

namespace snip {
namespace {

// A value as the dump writes it: strings bare, everything else as JSON.
std::string AsWritten(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Compares the written forms first, then numbers within 1e-4, so the digits of a float do not
// matter. A float 0.3 held as a double dumps as 0.30000001192092896: not the text "0.3", but only
// about 1e-8 away, so it passes, while 0.3002 against 0.3 fails. Values that are not numbers must
// match as written.
bool SameValue(const nlohmann::json& found, const std::string& expected) {
    if (AsWritten(found) == expected) return true;
    double want;
    if (found.is_number() && ParseNumber(expected, want)) return std::fabs(found.get<double>() - want) < 1e-4;
    return false;
}

// A clip bank as its registered fields show it: the clips by index and the
// source that plays them.
struct Bank {
    // These are names as written, not assets: ExpectSound compares them with the source's clip
    // name and with the recorded events, so two indices that share a name count as the same clip.
    std::vector<std::string> clips;
    AudioSource* source = nullptr;
};

// Goes from the class name to the component, from its two dumped fields to a clip list and an
// object path, and from that path to the AudioSource. On false, `error` holds the text for Fail
// and `bank` may be half filled, so it must not be used.
bool FindBank(const World& w, const std::string& cls, Bank& bank, std::string& error) {
    Component* c = FirstOfClass(w, cls);
    if (!c) {
        error = "expected a " + cls + " in the loaded scenes, found none";
        return false;
    }
    const FieldInfo* sounds = c->Class().Field("sounds");
    const FieldInfo* source = c->Class().Field("audiosource");
    // A class without the field gives a JSON null, which is neither an array nor a string, so a
    // missing field takes the same error path as one of the wrong kind.
    const nlohmann::json list = sounds ? sounds->dump(*c, w) : nlohmann::json();
    const nlohmann::json path = source ? source->dump(*c, w) : nlohmann::json();
    if (!list.is_array()) {
        error = "expected " + cls + " to be a clip bank with \"sounds\" and \"audiosource\" fields, found " +
                c->Class().FieldNames();
        return false;
    }
    // Every entry takes a place, even one that is not a string (a JSON null becomes "null"), so
    // positions stay equal to the INDEX written in the script.
    for (const auto& clip : list) bank.clips.push_back(AsWritten(clip));
    SceneObject* holder = path.is_string() ? w.FindByPath(path.get<std::string>()) : nullptr;
    bank.source = holder ? holder->Get<AudioSource>() : nullptr;
    if (!bank.source) {
        error = "expected " + cls + " on " + c->Object().Path() + " to have an audio source, found " +
                (path.is_string() ? path.get<std::string>() : "none");
        return false;
    }
    return true;
}

}  // namespace

// Picks the check by the second word, and tests the word count before w[2] or w[3] is read.
// WaitFor calls this again after every frame, so a check must only look at the game and must
// report through Fail, which stays quiet during those tries.
bool ScriptRunner::Expect(const ScriptCommand& c) {
    const auto& w = c.words;
    World& world = *host_.world;
    if (!Words(c, 2, kRest, "expect WHAT ...")) return false;
    const std::string& what = w[1];
    if (what == "scene") {
        if (!Words(c, 3, 3, "expect scene NAME")) return false;
        if (world.SceneName() != w[2]) return Fail(c, "expected scene " + w[2] + ", found " + world.SceneName());
        return true;
    }
    if (what == "active" || what == "inactive") {
        if (!Words(c, 3, 3, what == "active" ? "expect active TARGET" : "expect inactive TARGET")) return false;
        SceneObject* o = Target(c, w[2]);
        if (!o) return false;
        const bool want = what == "active";
        if (o->ActiveInHierarchy() != want)
            return Fail(c, "expected " + w[2] + " " + what + ", found it " + (want ? "inactive" : "active"));
        return true;
    }
    if (what == "count") {
        int want = 0;
        if (!Words(c, 4, 4, "expect count #TAG N")) return false;
        // A lone "#" names no tag, so the word needs at least two characters.
        if (w[2].size() < 2 || w[2][0] != '#') return Fail(c, "expected #TAG, found \"" + w[2] + "\"");
        if (!ParseInt(w[3], want)) return Fail(c, "expected N as a whole number, found \"" + w[3] + "\"");
        std::vector<SceneObject*> tagged;
        TaggedObjects(world, std::string_view(w[2]).substr(1), tagged);
        if (static_cast<int>(tagged.size()) != want)
            return Fail(c, "expected " + w[3] + " active objects tagged " + w[2].substr(1) + ", found " +
                               std::to_string(tagged.size()));
        return true;
    }
    if (what == "enabled" || what == "disabled") {
        if (!Words(c, 4, 4, what == "enabled" ? "expect enabled TARGET CLASS" : "expect disabled TARGET CLASS"))
            return false;
        SceneObject* o = Target(c, w[2]);
        if (!o) return false;
        const Component* comp = nullptr;
        // Stops at the first component of the class; a second one of the same class on this object
        // is not checked.
        for (const auto& each : o->Components())
            if (each->Class().name == w[3]) {
                comp = each.get();
                break;
            }
        if (!comp) return Fail(c, "expected a " + w[3] + " on " + w[2] + ", found none");
        const bool want = what == "enabled";
        if (comp->Enabled() != want)
            return Fail(c, "expected " + w[3] + " on " + w[2] + " " + what + ", found it " +
                               (want ? "disabled" : "enabled"));
        return true;
    }
    if (what == "playing" || what == "stopped") {
        if (!Words(c, 3, 3, what == "playing" ? "expect playing TARGET" : "expect stopped TARGET")) return false;
        SceneObject* o = Target(c, w[2]);
        if (!o) return false;
        const AudioSource* source = o->Get<AudioSource>();
        if (!source) return Fail(c, "expected an AudioSource on " + w[2] + ", found none");
        const bool want = what == "playing";
        if (source->IsPlaying() != want)
            return Fail(c, "expected " + w[2] + " " + what + ", found it " + (want ? "stopped" : "playing"));
        return true;
    }
    if (what == "log" || what == "nolog") return ExpectLog(c);
    if (what == "pref") return ExpectPref(c);
    if (what == "field") return ExpectField(c);
    if (what == "clip" || what == "silent" || what == "played" || what == "notplayed") return ExpectSound(c);
    return Fail(c, "unknown expectation \"" + what +
                       "\" (scene, active, inactive, enabled, disabled, playing, stopped, count, log, nolog, pref, field, clip, "
                       "silent, played, notplayed)");
}

bool ScriptRunner::ExpectLog(const ScriptCommand& c) {
    const bool wanted = c.words[1] == "log";
    // An empty text would be found in every line, so `nolog` could not hold once anything was
    // logged.
    if (c.rest.empty()) return Fail(c, wanted ? "expected \"expect log TEXT\"" : "expected \"expect nolog TEXT\"");
    if (!host_.log) return Fail(c, "no log capture in this run");
    const std::string* part = nullptr;  // the last line holding the text
    // Serves both forms: for `nolog` a hit is the failure, for `log` it only supplies the near
    // miss for the message. With "Saved 3 coins" logged, `expect log Saved` fails showing that
    // line, and `expect nolog Saved` fails too.
    for (const std::string& line : host_.log->Lines())
        if (line.find(c.rest) != std::string::npos) part = &line;
    if (wanted && !host_.log->Contains(c.rest))
        return Fail(c, "expected the log line \"" + c.rest + "\", found " +
                           (part ? "only \"" + *part + "\"" : std::string("no such line")));
    if (!wanted && part) return Fail(c, "expected no log line containing \"" + c.rest + "\", found \"" + *part + "\"");
    return true;
}

// Compares text only, without the tolerance of ExpectField: a stored 3 matches "3" but not "3.0".
bool ScriptRunner::ExpectPref(const ScriptCommand& c) {
    const auto& w = c.words;
    if (!Words(c, 4, kRest, "expect pref KEY VALUE")) return false;
    if (!host_.prefs) return Fail(c, "no preferences in this run");
    std::string found = "(absent)";
    if (host_.prefs->HasKey(w[2])) {
        found = host_.prefs->GetString(w[2]);
        // When the string reading is empty the integer reading stands in, so an integer 3 that
        // gives no text is compared as "3". A key stored with an empty text takes this path too.
        if (found.empty()) found = std::to_string(host_.prefs->GetInt(w[2]));
    }
    const std::string want = Joined(w, 3);
    if (found != want) return Fail(c, "expected pref " + w[2] + " " + want + ", found " + found);
    return true;
}

bool ScriptRunner::ExpectField(const ScriptCommand& c) {
    const auto& w = c.words;
    if (!Words(c, 5, kRest, "expect field TARGET CLASS.FIELD VALUE")) return false;
    SceneObject* o = Target(c, w[2]);
    if (!o) return false;
    Component* comp = nullptr;
    std::string error;
    const FieldInfo* f = FindField(*o, w[3], false, comp, error);
    if (!f) return Fail(c, error);
    const nlohmann::json value = f->dump(*comp, *host_.world);
    const std::string want = Joined(w, 4);
    if (!SameValue(value, want)) return Fail(c, "expected " + w[3] + " " + want + ", found " + AsWritten(value));
    return true;
}

// Four checks share the bank lookup. `clip` and `silent` look at the source as it is now, while
// `played` and `notplayed` search the recorded events, so a sound that has already ended still
// counts for them.
bool ScriptRunner::ExpectSound(const ScriptCommand& c) {
    const auto& w = c.words;
    const std::string& what = w[1];
    const bool silent = what == "silent";
    const std::string usage = "expect " + what + (silent ? " BANK" : " BANK INDEX");
    if (!Words(c, silent ? 3 : 4, silent ? 3 : 4, usage.c_str())) return false;
    Bank bank;
    std::string error;
    if (!FindBank(*host_.world, w[2], bank, error)) return Fail(c, error);
    const std::string& holding = bank.source->Clip().name;
    if (silent) {
        if (bank.source->IsPlaying()) return Fail(c, "expected " + w[2] + " silent, found " + holding + " playing");
        // A one-shot does not show in IsPlaying, so the audio service is asked by source id.
        // Without a service, the source's own state decides alone.
        if (host_.audio && host_.audio->IsSounding(bank.source->Id()))
            return Fail(c, "expected " + w[2] + " silent, found a one-shot sounding");
        return true;
    }
    int index = 0;
    if (!ParseInt(w[3], index)) return Fail(c, "expected INDEX as a whole number, found \"" + w[3] + "\"");
    // Must come before clips[index], which has no bounds check of its own. With 3 clips, 0 to 2
    // pass; an empty bank rejects every index.
    if (index < 0 || index >= static_cast<int>(bank.clips.size()))
        return Fail(
            c, "expected a clip index of " + w[2] + " below " + std::to_string(bank.clips.size()) + ", found " + w[3]);
    const std::string& clip = bank.clips[index];
    const std::string named = w[2] + " clip " + w[3] + " (" + clip + ")";
    if (what == "clip") {
        // Both halves are needed: a source can hold the clip and be stopped, or be playing another
        // one.
        if (holding != clip || !bank.source->IsPlaying())
            return Fail(
                c, "expected " + named + " playing, found " +
                       (holding.empty() ? "no clip" : holding + (bank.source->IsPlaying() ? " playing" : " stopped")));
        return true;
    }
    if (!host_.audio) return Fail(c, "no audio record in this run");
    std::vector<std::string> started;  // each clip started on the source, once, for the message
    // Events Play "a", OneShot "b", Play "a" on this source leave started as "a", "b": clip "b"
    // then counts as played, and `played` for "c" fails listing both. Events of other sources are
    // passed over even when the clip name is the same.
    for (const AudioEvent& e : host_.audio->Events())
        if ((e.kind == AudioEvent::Play || e.kind == AudioEvent::OneShot) && e.source == bank.source->Id() &&
            std::find(started.begin(), started.end(), e.clip) == started.end())
            started.push_back(e.clip);
    const bool played = std::find(started.begin(), started.end(), clip) != started.end();
    if (what == "played" && !played)
        return Fail(c, "expected " + named + " played, found " + (started.empty() ? "nothing" : Joined(started, 0)) +
                           " played");
    if (what == "notplayed" && played) return Fail(c, "expected " + named + " not played, found it played");
    return true;
}

}  // namespace snip
