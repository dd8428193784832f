/*
 * Converts tween definitions between JSON and TweenDef. Load rejects unknown keys, then reads the
 * property before the values, because the property decides which shapes "to" and "from" may have,
 * and last checks loops against duration. It carries on after a problem, so one load can report
 * several. Dump writes the values back in shapes that Load accepts.
 */
#include "platform/tween/tween_def_codec.h"

#include <cmath>
#include <set>

namespace snip {

using nlohmann::json;

namespace {

// Serves both the unknown-key check and its message. A key that Load learns to read must be added
// here too, or it is reported as unknown.
const std::set<std::string>& Keys() {
    static const std::set<std::string> keys{"id",    "property", "from",     "to",       "relative",    "duration",
                                            "delay", "ease",     "loops",    "loopType", "playOnEnable"};
    return keys;
}

std::string KeyNames() {
    std::string out;
    for (auto& k : Keys()) out += (out.empty() ? "" : ", ") + k;
    return out;
}

// Keys starting with "//" or "_" are ignored as notes. Searching backwards from position 0 tests
// only the start of the key.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0 || key.rfind("_", 0) == 0; }

// Reads an array of minCount to maxCount numbers, or a lone number when allowed.
bool LoadNumbers(const json& j, TweenValue& out, size_t minCount, size_t maxCount, bool allowNumber,
                 FieldContext& c, const std::string& what) {
    // JsonFloat keeps each within +-1e9: a bigger double cast to float is undefined.
    if (allowNumber && j.is_number()) {
        out.count = 1;
        return JsonFloat(j, out.v[0]) || c.Expected(what, j);
    }
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return c.Expected(what, j);
    for (size_t i = 0; i < j.size(); ++i)
        if (!JsonFloat(j[i], out.v[i])) return c.Expected(what, j);
    // The count records how many numbers were written, so that playback can keep the property's
    // own value for the others, such as z after [x, y].
    out.count = static_cast<int>(j.size());
    return true;
}

bool LoadValue(TweenProperty p, const json& j, TweenValue& out, FieldContext& c) {
    switch (p) {
        case TweenProperty::AnchoredPosition:
            return LoadNumbers(j, out, 2, 2, false, c, "a position [x, y]");
        case TweenProperty::LocalPosition:
        case TweenProperty::Position:
            return LoadNumbers(j, out, 2, 3, false, c, "a position [x, y] or [x, y, z]");
        case TweenProperty::Scale:
            if (!LoadNumbers(j, out, 2, 3, true, c, "a scale: a number, [x, y] or [x, y, z]")) return false;
            // A lone number scales x and y alike: 0.8 becomes {0.8, 0.8} with count 2. The count
            // stays below 3, so z is not overwritten.
            if (out.count == 1) out = {{out.v[0], out.v[0], 0, 0}, 2};
            return true;
        case TweenProperty::Rotation:
            out = {{0, 0, 0, 0}, 1};
            return JsonFloat(j, out.v[0]) || c.Expected("a number of degrees", j);
        case TweenProperty::Color: {
            Color col;
            if (!FieldCodec<Color>::Load(j, col, c)) return false;
            out = {{col.r, col.g, col.b, col.a}, 4};
            return true;
        }
        case TweenProperty::Alpha:
            out = {{0, 0, 0, 0}, 1};
            if (!JsonFloat(j, out.v[0], 1) || out.v[0] < 0) return c.Expected("an alpha from 0 to 1", j);
            return true;
    }
    return false;
}

// Rotation and alpha have count 1 and are written as bare numbers, the only form LoadValue takes
// for them. A scale read from 0.8 comes out as [0.8, 0.8], because loading has already expanded
// it.
json DumpValue(TweenProperty p, const TweenValue& v, const DumpContext& d) {
    if (p == TweenProperty::Color) return FieldCodec<Color>::Dump({v.v[0], v.v[1], v.v[2], v.v[3]}, d);
    if (v.count == 1) return v.v[0];
    json a = json::array();
    for (int i = 0; i < v.count; ++i) a.push_back(v.v[i]);
    return a;
}

bool LoadNonNegative(const json& j, float& out, FieldContext& c) {
    if (!JsonFloat(j, out) || !(out >= 0)) return c.Expected("a number of seconds, 0 or more", j);
    return true;
}

}  // namespace

// Keys that are absent leave the matching members of `d` as they were, which is how defaults
// apply. A failed load may have filled some members already, so use `d` only when the result is
// true.
bool FieldCodec<TweenDef>::Load(const json& j, TweenDef& d, FieldContext& c) {
    if (!j.is_object()) return c.Expected("a tween object with \"property\", \"to\" and \"duration\"", j);
    bool ok = true;
    for (auto& [k, v] : j.items())
        if (!Keys().count(k) && !IsComment(k)) {
            FieldContext::Scope s(c, k);
            c.Error("unknown key \"" + k + "\" of a tween; known keys: " + KeyNames());
            ok = false;
        }
    // Reads an optional key, or reports a required one that is missing.
    auto field = [&](const char* key, bool required, const std::string& what, auto&& load) {
        // The scope lasts for the whole call, so errors raised inside `load` are reported at this
        // key as well as a missing one.
        FieldContext::Scope s(c, key);
        if (!j.contains(key)) {
            if (required) ok = c.Expected(what, json());
            return;
        }
        // Success never sets `ok` back to true, so a later good key cannot hide an earlier error.
        if (!load(j[key])) ok = false;
    };

    bool propertyKnown = false;
    field("property", true, "a tween property (" + TweenPropertyNames() + ")", [&](const json& v) {
        if (!v.is_string()) return c.Expected("a tween property (" + TweenPropertyNames() + ")", v);
        if (!ParseTweenProperty(v.get<std::string>(), d.property)) {
            c.Error("unknown tween property \"" + v.get<std::string>() + "\"; known properties: " +
                    TweenPropertyNames());
            return false;
        }
        // The assignment also supplies the success result, and it lets the "to" and "from" values
        // be read below.
        return propertyKnown = true;
    });
    field("id", false, "", [&](const json& v) { return FieldCodec<std::string>::Load(v, d.id, c); });
    // Without a valid property there is no shape to check the values against. They are skipped to
    // avoid misleading follow-up errors, and the load has already failed by then.
    if (propertyKnown) {
        field("to", true, "the value the tween ends at", [&](const json& v) { return LoadValue(d.property, v, d.to, c); });
        field("from", false, "", [&](const json& v) {
            // Filled separately so that `d.from` is set only by a complete value; an empty
            // optional means the tween starts from the property's current value.
            TweenValue from;
            if (!LoadValue(d.property, v, from, c)) return false;
            d.from = from;
            return true;
        });
    }
    field("relative", false, "", [&](const json& v) { return FieldCodec<bool>::Load(v, d.relative, c); });
    field("duration", true, "a number of seconds, 0 or more",
          [&](const json& v) { return LoadNonNegative(v, d.duration, c); });
    field("delay", false, "", [&](const json& v) { return LoadNonNegative(v, d.delay, c); });
    field("ease", false, "", [&](const json& v) {
        if (v.is_string() && ParseEase(v.get<std::string>(), d.ease)) return true;
        if (!v.is_string()) return c.Expected("an ease name (" + EaseNames() + ")", v);
        c.Error("unknown ease \"" + v.get<std::string>() + "\"; known eases: " + EaseNames());
        return false;
    });
    field("loops", false, "", [&](const json& v) {
        // The range is tested on the wide type before narrowing to int. A number written as 2.0 is
        // refused, because the JSON library stores it as floating point.
        if (!v.is_number_integer() || v.get<long long>() < -1 || v.get<long long>() > 1000000)
            return c.Expected("a number of extra passes (0 plays once, -1 forever)", v);
        d.loops = v.get<int>();
        return true;
    });
    field("loopType", false, "", [&](const json& v) {
        // Comparing a JSON value of another type with a string is simply false, so a number or
        // null ends in the same error as a wrong word.
        if (v == "restart") d.loopType = LoopType::Restart;
        else if (v == "yoyo") d.loopType = LoopType::Yoyo;
        else return c.Expected("\"restart\" or \"yoyo\"", v);
        return true;
    });
    field("playOnEnable", false, "", [&](const json& v) { return FieldCodec<bool>::Load(v, d.playOnEnable, c); });
    // With a duration of 0 the player finishes in a single step, which contradicts looping
    // forever. The check waits for `ok`, so a missing or invalid duration is not reported a second
    // time here.
    if (ok && d.loops < 0 && d.duration <= 0) {
        FieldContext::Scope s(c, "duration");
        c.Error("a tween that loops forever needs a duration above 0");
        ok = false;
    }
    return ok;
}

json FieldCodec<TweenDef>::Dump(const TweenDef& d, const DumpContext& ctx) {
    json j = {{"id", d.id},
              {"property", TweenPropertyName(d.property)},
              {"to", DumpValue(d.property, d.to, ctx)},
              {"relative", d.relative},
              {"duration", d.duration},
              {"delay", d.delay},
              {"ease", EaseName(d.ease)},
              {"loops", d.loops},
              {"loopType", d.loopType == LoopType::Yoyo ? "yoyo" : "restart"},
              {"playOnEnable", d.playOnEnable}};
    // Left out when unset, since writing a value would pin a start that is meant to be taken from
    // the object.
    if (d.from) j["from"] = DumpValue(d.property, *d.from, ctx);
    return j;
}

}  // namespace snip
