/*
 * Turns scene JSON into numbers, colours, object references and asset references, and turns
 * colours and object references back into JSON for dumps. Loaders return false on a bad value,
 * reporting most mismatches through the FieldContext, which knows the current place as a JSON
 * pointer. Scope objects lengthen that pointer while a nested value is read, so messages name the
 * exact element.
 */
#include "platform/core/field_codec.h"

#include <cstdio>

namespace snip {

std::string JsonPointerEscape(const std::string& key) {
    std::string out;
    // Going character by character keeps an inserted "~" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string JsonShort(const nlohmann::json& j) {
    if (j.is_null()) return "nothing";
    std::string s = j.dump();
    // 57 bytes plus the three dots make exactly the 60 allowed.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

bool FieldContext::Expected(const std::string& what, const nlohmann::json& found) {
    Error("expected " + what + ", found " + JsonShort(found));
    return false;
}

FieldContext::Scope::Scope(FieldContext& c, const std::string& key) : ctx_(c), oldSize_(c.pointer_.size()) {
    c.pointer_ += "/" + JsonPointerEscape(key);
}

FieldContext::Scope::Scope(FieldContext& c, size_t index) : ctx_(c), oldSize_(c.pointer_.size()) {
    c.pointer_ += "/" + std::to_string(index);
}

// Cuts the pointer back to its length before this scope, so nested scopes must end in reverse
// order of their creation.
FieldContext::Scope::~Scope() { ctx_.pointer_.resize(oldSize_); }

bool JsonFloat(const nlohmann::json& j, float& out, double maxAbs) {
    // Written as a negated "<=" so that NaN, which fails every comparison, is refused too.
    if (!j.is_number() || !(std::abs(j.get<double>()) <= maxAbs)) return false;
    out = static_cast<float>(j.get<double>());
    return true;
}

bool LoadFloat(const nlohmann::json& j, float& out, FieldContext& c, const char* what, double maxAbs) {
    return JsonFloat(j, out, maxAbs) || c.Expected(what, j);
}

bool LoadFloats(const nlohmann::json& j, float* out, size_t n, FieldContext& c, const char* what, double maxAbs) {
    if (!j.is_array() || j.size() != n) return c.Expected(what, j);
    // A bad element stops the loop with earlier ones already written to out, so callers should
    // pass a temporary array.
    for (size_t i = 0; i < n; ++i)
        if (!JsonFloat(j[i], out[i], maxAbs)) return c.Expected(what, j);
    return true;
}

bool FieldCodec<Color>::Load(const nlohmann::json& j, Color& v, FieldContext& c) {
    const char* what = "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r, g, b, a = 255;
        bool ok = s.size() == 7 || s.size() == 9;
        // Checks every digit first, because sscanf's %x would also accept spaces and signs.
        ok = ok && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (ok && s.size() == 7) ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        else if (ok) ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!ok) return c.Expected(what, j);
        // "#ff8000" gives 1, about 0.502, 0 and the default alpha 1.
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return c.Expected(what, j);
    // With three numbers the alpha stays 1.
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!JsonFloat(j[i], f[i], 1) || f[i] < 0) return c.Expected(what, j);
    }
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

nlohmann::json FieldCodec<Color>::Dump(Color v, const DumpContext&) {
    // Clamping first keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128
    // and prints as "80".
    auto b = [](float x) { return static_cast<unsigned>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(v.r), b(v.g), b(v.b), b(v.a));
    return std::string(buf);
}

bool FieldCodec<SceneObject*>::Load(const nlohmann::json& j, SceneObject*& v, FieldContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_string()) return c.Expected("an object path", j);
    v = c.ResolveObject(j.get<std::string>());
    // An empty path may resolve to null and still counts as loaded, as no reference.
    return v != nullptr || j.get<std::string>().empty();
}

nlohmann::json FieldCodec<SceneObject*>::Dump(const SceneObject* v, const DumpContext& d) {
    if (!v) return nullptr;
    // Must come before Path(), which would otherwise be called on a destroyed object.
    if (!d.Alive(v)) return "(destroyed)";
    return v->Path();
}

bool FieldCodec<SpriteRef>::Load(const nlohmann::json& j, SpriteRef& v, FieldContext& c) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) return c.Expected("a sprite name such as \"sprites/dress_blue\"", j);
    v.name = j.get<std::string>();
    // Without a catalogue the name is accepted unchecked and the file is not resolved.
    if (AssetCatalog* a = c.Assets()) {
        std::string why;
        if (!a->ResolveSprite(v.name, v, why)) {
            c.Error("sprite \"" + v.name + "\": " + why);
            return false;
        }
    }
    return true;
}

bool FieldCodec<ClipRef>::Load(const nlohmann::json& j, ClipRef& v, FieldContext& c) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) return c.Expected("an audio clip name such as \"sounds/click\"", j);
    v.name = j.get<std::string>();
    // Without a catalogue only the name is set, so a fresh ClipRef still tests false after a
    // successful load.
    if (AssetCatalog* a = c.Assets()) {
        std::string why;
        if (!a->ResolveClip(v.name, v, why)) {
            c.Error("audio clip \"" + v.name + "\": " + why);
            return false;
        }
    }
    return true;
}

}  // namespace snip
