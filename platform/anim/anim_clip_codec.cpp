/*
 * Turns JSON scene data into an AnimClip and back, checking everything that the samplers later
 * take for granted. The clip's length is read before its tracks and events, because their times
 * are checked against it. Most errors are reported through FieldContext, under the key or index of
 * the open Scopes, and loading goes on, so one pass can show several mistakes. Failure travels up
 * as a bool, and a clip whose load returned false may be partly filled.
 */
#include "platform/anim/anim_clip_codec.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace snip {

using nlohmann::json;

namespace {

// Such keys pass OnlyKnownKeys, so scene data can carry notes. They are not stored in the clip, so
// Dump does not write them back.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0 || key.rfind("_", 0) == 0; }

// Reports every key of `j` that is not in `known`; false if there was one.
bool OnlyKnownKeys(const json& j, const std::set<std::string>& known, const char* what, FieldContext& c) {
    bool ok = true;
    for (auto& [k, v] : j.items())
        if (!known.count(k) && !IsComment(k)) {
            // Opened before the error is reported, so the message belongs to the unknown key
            // itself and not to the object around it.
            FieldContext::Scope s(c, k);
            std::string names;
            for (auto& n : known) names += (names.empty() ? "" : ", ") + n;
            c.Error("unknown key \"" + k + "\" of " + what + "; known keys: " + names);
            ok = false;
        }
    return ok;
}

std::string Number(float x) {
    char buf[32];
    // %g drops trailing zeros, so a message reads 1.2 where std::to_string would give 1.200000.
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

// Within +-1e9, which keeps it well inside a float (a bigger double cast to float is undefined).
bool Finite(const json& j) {
    float f;
    // The converted value is dropped; callers read the number again with get<float>() once this
    // has said yes.
    return JsonFloat(j, f);
}

// What a key of the property looks like, for messages.
std::string KeyShape(AnimProperty p) {
    switch (p) {
        case AnimProperty::AnchoredPosition: return "a key [time, x, y]";
        case AnimProperty::LocalPosition: return "a key [time, x, y] or [time, x, y, z]";
        case AnimProperty::Rotation: return "a key [time, degrees]";
        case AnimProperty::Scale: return "a key [time, scale], [time, x, y] or [time, x, y, z]";
        case AnimProperty::Color: return "a key [time, colour] or [time, r, g, b(, a)] from 0 to 1";
        case AnimProperty::Alpha: return "a key [time, alpha] with the alpha from 0 to 1";
        case AnimProperty::Sprite: return "a key [time, sprite name]";
        case AnimProperty::Active: return "a key [time, true or false]";
    }
    return "a key";
}

// The value part of a key (everything after the time); sets dims.
bool LoadKeyValue(AnimProperty p, const json& k, AnimKey& key, int& dims, FieldContext& c) {
    // For [0.6, 1, 2] n is 2. LoadKeys has already turned away empty keys, for which the
    // subtraction would wrap around.
    const size_t n = k.size() - 1;
    // Takes between lo and hi numbers and sets dims to the count given: a scale key [0, 2] gives 1
    // and [0, 2, 3] gives 2. On failure key.value may be half written, which does no harm because
    // LoadKeys then drops the key.
    auto numbers = [&](size_t lo, size_t hi) {
        if (n < lo || n > hi) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!Finite(k[i + 1])) return false;
            key.value[i] = k[i + 1].get<float>();
        }
        dims = static_cast<int>(n);
        return true;
    };
    switch (p) {
        // These lines count on Expected returning false once it has reported the error.
        case AnimProperty::AnchoredPosition: return numbers(2, 2) || c.Expected(KeyShape(p), k);
        case AnimProperty::LocalPosition: return numbers(2, 3) || c.Expected(KeyShape(p), k);
        case AnimProperty::Rotation: return numbers(1, 1) || c.Expected(KeyShape(p), k);
        case AnimProperty::Scale: return numbers(1, 3) || c.Expected(KeyShape(p), k);
        case AnimProperty::Alpha:
            if (!numbers(1, 1) || key.value[0] < 0 || key.value[0] > 1) return c.Expected(KeyShape(p), k);
            return true;
        case AnimProperty::Color: {
            if (n == 3 || n == 4) {
                // Starting from ones gives [time, r, g, b] an alpha of 1, which also passes the
                // range check over all four values.
                key.value = {1, 1, 1, 1};
                if (!numbers(3, 4)) return c.Expected(KeyShape(p), k);
                for (float x : key.value)
                    if (x < 0 || x > 1) return c.Expected(KeyShape(p), k);
                // numbers() left 3 here for a key without alpha. Raising it to 4 lets keys with
                // and without alpha share a track and makes SampleTrack write the alpha too.
                dims = 4;
                return true;
            }
            if (n != 1) return c.Expected(KeyShape(p), k);
            // The colour codec reports its own errors, so this index makes them point at the value
            // within the key.
            FieldContext::Scope s(c, 1);
            Color col;
            if (!FieldCodec<Color>::Load(k[1], col, c)) return false;
            key.value = {col.r, col.g, col.b, col.a};
            dims = 4;
            return true;
        }
        case AnimProperty::Sprite: {
            if (n != 1) return c.Expected(KeyShape(p), k);
            FieldContext::Scope s(c, 1);
            // A sprite key holds no numbers; the same 0 for each key satisfies the equal-count
            // check in LoadKeys.
            dims = 0;
            return FieldCodec<SpriteRef>::Load(k[1], key.sprite, c);
        }
        case AnimProperty::Active:
            if (n != 1 || !k[1].is_boolean()) return c.Expected(KeyShape(p), k);
            key.value[0] = k[1].get<bool>() ? 1.0f : 0.0f;
            dims = 1;
            return true;
    }
    return false;
}

// A bad key is reported and left out while the rest are still checked, so on failure t.keys holds
// just the good ones.
bool LoadKeys(const json& keys, AnimTrack& t, float length, FieldContext& c) {
    if (!keys.is_array() || keys.empty()) return c.Expected("an array of keys [time, value...]", keys);
    bool ok = true;
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        FieldContext::Scope s(c, i);
        const json& k = keys[i];
        AnimKey key;
        int dims = 0;
        if (!k.is_array() || k.empty() || !Finite(k[0])) {
            ok = c.Expected(KeyShape(t.property), k);
            continue;
        }
        key.time = k[0].get<float>();
        // Both ends are allowed: in a clip of length 1.2 a key at 1.2 passes and one at 1.3 does
        // not.
        if (key.time < 0 || key.time > length) {
            FieldContext::Scope ts(c, 0);
            ok = c.Expected("a time from 0 to the clip's length " + Number(length), k[0]);
            continue;
        }
        // The binary search in the samplers needs this order. Equal times are accepted and make
        // the value jump at that moment.
        if (i > 0 && key.time < last) {
            FieldContext::Scope ts(c, 0);
            c.Error("keys are listed in time order: " + Number(key.time) + " comes after " + Number(last));
            ok = false;
            continue;
        }
        // Set before the value is read, so a key with a bad value still counts for the order of
        // the next one, while a key rejected for its time does not.
        last = key.time;
        if (!LoadKeyValue(t.property, k, key, dims, c)) {
            ok = false;
            continue;
        }
        // Tests t.keys and not i, because key 0 may have been rejected; the first key accepted
        // sets the count. SampleTrack blends the same number of values from both neighbours, so
        // uneven keys would blend with zeros that the data never gave.
        if (!t.keys.empty() && dims != t.dims) {
            c.Error("every key of a track gives the same number of values: this one gives " + std::to_string(dims) +
                    ", the first gave " + std::to_string(t.dims));
            ok = false;
            continue;
        }
        t.dims = dims;
        t.keys.push_back(std::move(key));
    }
    return ok;
}

bool LoadTrack(const json& j, AnimTrack& t, float length, FieldContext& c) {
    if (!j.is_object()) return c.Expected("a track object with \"property\" and \"keys\"", j);
    bool ok = OnlyKnownKeys(j, {"path", "property", "keys"}, "a track", c);
    if (j.contains("path")) {
        FieldContext::Scope s(c, "path");
        // Load stands to the left of && so that it runs, and reports its errors, even when ok is
        // already false.
        ok = FieldCodec<std::string>::Load(j["path"], t.path, c) && ok;
    }
    {
        FieldContext::Scope s(c, "property");
        // A missing property becomes null and fails the string test below with the same message as
        // a wrong type. The contains() test is needed because [] on a const object must not be
        // given an absent key.
        const json& p = j.contains("property") ? j["property"] : json();
        if (!p.is_string()) return c.Expected("a track property (" + AnimPropertyNames() + ")", p);
        // Without a known property the shape of the keys is unknown too, so loading the track ends
        // here and the keys are not checked.
        if (!ParseAnimProperty(p.get<std::string>(), t.property)) {
            c.Error("unknown track property \"" + p.get<std::string>() + "\"; known properties: " +
                    AnimPropertyNames());
            return false;
        }
    }
    FieldContext::Scope s(c, "keys");
    return LoadKeys(j.contains("keys") ? j["keys"] : json(), t, length, c) && ok;
}

bool LoadEvent(const json& j, AnimEvent& e, float length, FieldContext& c) {
    if (!j.is_object()) return c.Expected("an event object with \"time\" and \"op\"", j);
    bool ok = OnlyKnownKeys(j, {"time", "op", "arg"}, "an event", c);
    {
        FieldContext::Scope s(c, "time");
        const json& t = j.contains("time") ? j["time"] : json();
        // Only the range is checked: unlike keys, events may be listed in any order and are kept
        // as written.
        if (!Finite(t) || t.get<float>() < 0 || t.get<float>() > length)
            ok = c.Expected("a time from 0 to the clip's length " + Number(length), t);
        else e.time = t.get<float>();
    }
    {
        FieldContext::Scope s(c, "op");
        const json& op = j.contains("op") ? j["op"] : json();
        if (!op.is_string() || op.get<std::string>().empty()) ok = c.Expected("the name of an operation", op);
        else e.op = op.get<std::string>();
    }
    if (j.contains("arg")) {
        FieldContext::Scope s(c, "arg");
        const json& a = j["arg"];
        // e.arg is set only along with a value that was read, so it stays None when "arg" is
        // absent or bad. A number such as 1.5 is caught before the int codec, and its message
        // names both accepted forms.
        if (a.is_string()) e.arg = ArgKind::String, e.stringArg = a.get<std::string>();
        else if (!a.is_number_integer()) ok = c.Expected("a whole number or a string", a);
        else if (FieldCodec<int>::Load(a, e.intArg, c)) e.arg = ArgKind::Int;
        else ok = false;
    }
    return ok;
}

template <class T, class F>
bool LoadList(const json& j, const char* key, std::vector<T>& out, FieldContext& c, F&& load) {
    // An absent list is valid and adds nothing. Otherwise good items are appended to `out` in
    // their order and bad ones are left out, with false as the result.
    if (!j.contains(key)) return true;
    FieldContext::Scope s(c, key);
    const json& list = j[key];
    if (!list.is_array()) return c.Expected("an array", list);
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        FieldContext::Scope is(c, i);
        T item;
        if (load(list[i], item)) out.push_back(std::move(item));
        else ok = false;
    }
    return ok;
}

// Writes the forms that LoadKeyValue reads. A colour goes out as one value from the colour codec
// even if it was read as [time, r, g, b], while a scale keeps the one, two or three numbers it
// came with, thanks to dims.
json DumpKey(const AnimTrack& t, const AnimKey& k, const DumpContext& d) {
    json a = json::array({k.time});
    if (t.property == AnimProperty::Sprite) a.push_back(FieldCodec<SpriteRef>::Dump(k.sprite, d));
    else if (t.property == AnimProperty::Active) a.push_back(k.value[0] != 0);
    else if (t.property == AnimProperty::Color)
        a.push_back(FieldCodec<Color>::Dump({k.value[0], k.value[1], k.value[2], k.value[3]}, d));
    else
        for (int i = 0; i < t.dims; ++i) a.push_back(k.value[i]);
    return a;
}

}  // namespace

bool FieldCodec<AnimClip>::Load(const json& j, AnimClip& clip, FieldContext& c) {
    if (!j.is_object()) return c.Expected("a clip object with \"name\" and \"length\"", j);
    bool ok = OnlyKnownKeys(j, {"name", "length", "loop", "tracks", "events"}, "a clip", c);
    {
        FieldContext::Scope s(c, "name");
        const json& n = j.contains("name") ? j["name"] : json();
        if (!n.is_string() || n.get<std::string>().empty()) ok = c.Expected("a clip name", n);
        else clip.name = n.get<std::string>();
    }
    {
        FieldContext::Scope s(c, "length");
        const json& l = j.contains("length") ? j["length"] : json();
        // Finite comes first because get<float>() throws on null, which is what a missing length
        // yields. A bad length ends the load at once, since no key or event time could be checked
        // without it.
        if (!Finite(l) || !(l.get<float>() >= kMinClipLength))
            return c.Expected("a length in seconds of at least " + Number(kMinClipLength), l);
        clip.length = l.get<float>();
    }
    if (j.contains("loop")) {
        FieldContext::Scope s(c, "loop");
        ok = FieldCodec<bool>::Load(j["loop"], clip.loop, c) && ok;
    }
    // The list is loaded before ok is looked at, so an earlier error such as a bad name does not
    // hide those in the tracks.
    ok = LoadList(j, "tracks", clip.tracks, c,
                  [&](const json& t, AnimTrack& out) { return LoadTrack(t, out, clip.length, c); }) && ok;
    ok = LoadList(j, "events", clip.events, c,
                  [&](const json& e, AnimEvent& out) { return LoadEvent(e, out, clip.length, c); }) && ok;
    return ok;
}

json FieldCodec<AnimClip>::Dump(const AnimClip& clip, const DumpContext& d) {
    json tracks = json::array();
    for (const AnimTrack& t : clip.tracks) {
        json keys = json::array();
        for (const AnimKey& k : t.keys) keys.push_back(DumpKey(t, k, d));
        // A brace list made up of name and value pairs becomes a JSON object, here one track.
        tracks.push_back({{"path", t.path}, {"property", AnimPropertyName(t.property)}, {"keys", keys}});
    }
    json events = json::array();
    for (const AnimEvent& e : clip.events) {
        json ev = {{"time", e.time}, {"op", e.op}};
        // "arg" is written only when the event has one, so an event without it loads back as
        // ArgKind::None.
        if (e.arg == ArgKind::Int) ev["arg"] = e.intArg;
        else if (e.arg == ArgKind::String) ev["arg"] = e.stringArg;
        events.push_back(ev);
    }
    return {{"name", clip.name}, {"length", clip.length}, {"loop", clip.loop}, {"tracks", tracks}, {"events", events}};
}

}  // namespace snip
