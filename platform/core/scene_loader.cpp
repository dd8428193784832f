/*
 * Turns scene JSON into objects of a world in two stages. SceneDrafter expands templates, repeats
 * and stage files into a SceneDraft of plain data and notes each problem with its file and place.
 * SceneStaging then has SceneBuilder make the object tree with its components, and after that set
 * their fields, in one go or in timed steps. Problems of both stages end up in one list, and
 * Finish hands over the roots only when that list is empty. Limits on depth, object count,
 * expansion and component cost hold for the scene as a whole, and file stamps tell whether a draft
 * still matches the disk.
 */
#include "platform/core/scene_loader.h"

#include <chrono>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/core/class_registry.h"
#include "platform/core/stage_file.h"
#include "platform/core/world.h"
#include "platform/device/bounded_read.h"

namespace snip {

using nlohmann::json;

// Counts brackets without parsing, so deep text is refused before a document is made of it;
// JsonWeight and Substitute recurse once per level. {"a":[1]} gives 2. It stops at the first level
// past `cap`, so a result above `cap` means only "too deep", not the full depth. Malformed text is
// left for the parser to report.
int JsonNestingDepth(const std::string& text, int cap) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > cap) return deepest;
        } else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

namespace {
// rfind from position 0 can match only at the start, so this is a prefix test.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0 || key.rfind("_", 0) == 0; }

// About the bytes a value takes as JSON text; an object's "children" are left
// out when `ownOnly`, as they are counted when they are built themselves.
size_t JsonWeight(const json& j, bool ownOnly = false) {
    // Escapes are not counted, only the characters and two quotes. For example {"a":"xy"} weighs 2
    // + (1 + 4) + 4 = 11.
    if (j.is_string()) return j.get_ref<const std::string&>().size() + 2;
    if (j.is_object()) {
        size_t w = 2;
        // `ownOnly` is not passed down: it leaves out the "children" of this object alone, and a
        // "children" key deeper inside a value is still counted.
        for (auto& [k, v] : j.items())
            if (!ownOnly || k != "children") w += k.size() + 4 + JsonWeight(v);
        return w;
    }
    if (j.is_array()) {
        size_t w = 2;
        for (auto& v : j) w += JsonWeight(v) + 1;
        return w;
    }
    // Numbers, booleans and null are charged a flat 8.
    return 8;
}

// What templates and vars may still expand to in this scene (maxExpandedBytes).
struct ExpansionBudget {
    size_t left;
    // An overrun empties the budget, so any later spend of a byte or more fails as well and
    // BuildObject stops making objects, even where a smaller piece would still have fitted.
    bool Spend(size_t bytes) {
        if (bytes > left) {
            left = 0;
            return false;
        }
        left -= bytes;
        return true;
    }
};

// One pass over the text: a var's value goes in as it is and is never read
// again for tokens, so a value that names a var (even itself) cannot loop.
// What it grows by is spent from `budget`; false once that runs out.
// A token of no var is left as it stands.
bool Substitute(json& j, const json& vars, ExpansionBudget& budget) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find("${") == std::string::npos) return true;
        // A string that is exactly one token takes the var's own type.
        if (s.starts_with("${") && s.find('}') == s.size() - 1) {
            // With n = 3, "${n}" becomes the number 3, which a numeric field can load, while "Seat
            // ${n}" becomes the string "Seat 3".
            if (auto it = vars.find(s.substr(2, s.size() - 3)); it != vars.end()) {
                if (!budget.Spend(JsonWeight(*it))) return false;
                // `s` refers to the string inside `j`, so it must not be used after this
                // assignment. The same holds for the assignment from `out` at the end of this
                // branch.
                j = *it;
                return true;
            }
        }
        std::string out;
        size_t at = 0;
        for (size_t open; (open = s.find("${", at)) != std::string::npos;) {
            const size_t close = s.find('}', open + 2);
            // An opening with no closing brace is plain text; the append after the loop copies it
            // with the rest of the string.
            if (close == std::string::npos) break;
            out.append(s, at, open - at);
            if (auto it = vars.find(s.substr(open + 2, close - open - 2)); it != vars.end()) {
                // Inside longer text a var that is not a string goes in as its JSON text, such as
                // true or 2.5. The whole value is charged, with nothing taken off for the token it
                // replaces.
                const std::string value = it->is_string() ? it->get<std::string>() : it->dump();
                if (!budget.Spend(value.size())) return false;
                out += value;
            } else {
                out.append(s, open, close + 1 - open);
            }
            at = close + 1;
        }
        out.append(s, at);
        j = std::move(out);
    } else if (j.is_array() || j.is_object()) {
        // Iterating an object gives its values, so tokens in keys are not replaced.
        for (auto& item : j)
            if (!Substitute(item, vars, budget)) return false;
    }
    return true;
}

// Counts stage files that stand inside one another, not how many a scene places side by side.
constexpr size_t kMaxOpenStageFiles = 8;

// Both the check in BuildObject and its message use this set. "repeat" and "file" are missing
// because BuildList takes such entries before BuildObject sees them; Expand has removed "template"
// and "vars" by the time keys are checked.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"name", "tag", "active", "rect", "position", "euler", "rotation",
                                            "scale", "components", "children", "template", "vars"};
    return keys;
}
// Only the error message uses this set. The chain of tests in ReadRect decides what is accepted,
// so a new key goes into both.
const std::set<std::string>& RectKeys() {
    static const std::set<std::string> keys{"anchorMin", "anchorMax", "anchor", "stretch", "pivot", "pos", "size"};
    return keys;
}
std::string Join(const std::set<std::string>& s) {
    std::string out;
    for (auto& k : s) out += (out.empty() ? "" : ", ") + k;
    return out;
}
}  // namespace

// Lays out a scene file as drafts: templates, repeats and stage files
// expanded, every key checked, the classes looked up. Touches no world.
class SceneDrafter : public FieldContext {
public:
    // `templates` and `draft` are held by address and must outlive the drafter. The scene file
    // itself is the first entry of openFiles_.
    SceneDrafter(const ClassRegistry& registry, std::string file, const json& templates, SceneDraft& draft,
                 const SceneLimits& limits)
        : registry_(registry), file_(std::move(file)), templates_(&templates), draft_(draft), errors_(draft.errors),
          limits_(limits), budget_{limits.maxExpandedBytes} {
        sceneFolder_ = std::filesystem::path(file_).parent_path();
        openFiles_.push_back(file_);
    }

    // Uses the file and pointer being read at this moment, which is why BuildStageFile switches
    // both while it is inside another file.
    void Error(const std::string& message) override { errors_.push_back({file_, pointer_, message}); }
    // Drafting reads only plain values (names, tags, rects, positions); assets
    // and references are fields, resolved when the objects are made.
    AssetCatalog* Assets() override { return nullptr; }
    SceneObject* ResolveObject(const std::string&) override { return nullptr; }

    // An entry that fails is reported and left out, and the loop goes on, so one load can list
    // problems from many objects. "repeat" is tested before "file", so an entry with both is a
    // repeat.
    void BuildList(const json& list, int depth, std::vector<ObjectDraft>& out) {
        if (!list.is_array()) {
            Expected("an array of objects", list);
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Scope s(*this, i);
            const json& entry = list[i];
            if (entry.is_object() && entry.contains("repeat")) BuildRepeat(entry, depth, out);
            else if (entry.is_object() && entry.contains("file")) BuildStageFile(entry, depth, out);
            else if (auto o = BuildObject(entry, depth)) out.push_back(std::move(*o));
        }
    }

private:
    // Spends expansion budget; the first overrun is reported where it happened.
    bool Spend(size_t bytes) {
        if (budget_.Spend(bytes)) return true;
        ReportExpansion();
        return false;
    }
    void ReportExpansion() {
        // Once the budget is empty many later spends fail too; the flag keeps that to one message.
        if (expansionReported_) return;
        expansionReported_ = true;
        Error("templates and vars expand to more than " + std::to_string(limits_.maxExpandedBytes) +
              " bytes; a scene may expand to at most that");
    }

    // Resolves "template" (up to a few levels) and substitutes vars.
    bool Expand(const json& in, json& out) {
        // Children are left out of the charge because each goes through Expand itself when it is
        // built.
        if (!Spend(JsonWeight(in, true))) return false;
        out = in;
        json vars = in.contains("vars") ? in["vars"] : json::object();
        // Each round lays the instance over its template, and the result may name a further
        // template. Eight rounds are allowed; a ninth template is the error.
        for (int level = 0; out.is_object() && out.contains("template"); ++level) {
            if (level == 8) {
                Error("templates nest more than 8 deep");
                return false;
            }
            const json& t = out["template"];
            if (!t.is_string() || !templates_->contains(t.get<std::string>())) {
                Scope s(*this, "template");
                std::string known;
                for (auto& [k, v] : templates_->items()) known += (known.empty() ? "" : ", ") + k;
                Expected("the name of a template (" + (known.empty() ? std::string("none defined") : known) + ")", t);
                return false;
            }
            json base = (*templates_)[t.get<std::string>()];
            if (!Spend(JsonWeight(base, true))) return false;
            // "template" is removed from the instance first, so a "template" found after the merge
            // is the one the base itself names, and the loop moves on to that.
            json inst = out;
            inst.erase("template");
            Merge(base, inst);
            out = std::move(base);
            if (out.contains("vars") && out["vars"].is_object())
                for (auto& [k, v] : out["vars"].items())
                    if (!vars.contains(k)) vars[k] = v;
        }
        if (!vars.is_object()) {
            Scope s(*this, "vars");
            Expected("an object of names and values", vars);
            return false;
        }
        // The names are already copied into `vars`. Removing the key here keeps the values from
        // being searched for tokens themselves.
        out.erase("vars");
        // Runs after the last merge, so tokens written in a template are filled from the instance.
        // It reaches into "children" too, so an object's vars also fill the text of its children
        // before they are built.
        if (!Substitute(out, vars, budget_)) {
            ReportExpansion();
            return false;
        }
        return true;
    }

    // The instance wins. Rects merge key by key and components by class; anything else, "children"
    // included, replaces the template's value whole. A template with components A and B and an
    // instance with only A keeps B and changes just the fields of A that the instance writes.
    static void Merge(json& base, const json& inst) {
        for (auto& [k, v] : inst.items()) {
            if (k == "rect" && base.contains("rect") && base["rect"].is_object() && v.is_object()) {
                for (auto& [rk, rv] : v.items()) base["rect"][rk] = rv;
            } else if (k == "components" && base.contains("components") && base["components"].is_array() &&
                       v.is_array()) {
                for (auto& c : v) {
                    bool merged = false;
                    if (c.is_object() && c.contains("class"))
                        for (auto& bc : base["components"])
                            if (bc.is_object() && bc.value("class", json()) == c["class"]) {
                                // Goes into the first component of that class; the break leaves a
                                // further one of the same class in the template as it was.
                                for (auto& [fk, fv] : c.items()) bc[fk] = fv;
                                merged = true;
                                break;
                            }
                    if (!merged) base["components"].push_back(c);
                }
            } else {
                base[k] = v;
            }
        }
    }

    // Lays out `count` copies of a template along a path by making a small instance for each and
    // sending it through BuildObject, so copies count against the same limits as objects written
    // by hand.
    void BuildRepeat(const json& entry, int depth, std::vector<ObjectDraft>& out) {
        Scope s(*this, "repeat");
        const json& r = entry["repeat"];
        if (!r.is_object()) {
            Expected("an object with template, count and path", r);
            return;
        }
        int count = 0;
        {
            Scope c(*this, "count");
            // Read as long long, so a count too big for int is compared with the limit before it
            // is narrowed.
            if (!r.contains("count") || !r["count"].is_number_integer() || r["count"].get<long long>() < 1 ||
                r["count"].get<long long>() > limits_.maxRepeat) {
                Expected("a whole number from 1 to " + std::to_string(limits_.maxRepeat), r.value("count", json()));
                return;
            }
            count = r["count"].get<int>();
        }
        std::vector<Vec2> path;
        {
            Scope p(*this, "path");
            // value() returns a copy, which this reference keeps alive to the end of the block.
            const json& pj = r.value("path", json());
            if (!pj.is_array() || pj.empty()) {
                Expected("an array of [x, y] points", pj);
                return;
            }
            for (size_t i = 0; i < pj.size(); ++i) {
                Scope pi(*this, i);
                float f[2];
                if (!LoadFloats(pj[i], f, 2, *this, "a point [x, y]")) return;
                path.push_back({f[0], f[1]});
            }
        }
        if (!r.contains("template")) {
            Scope t(*this, "template");
            Expected("the name of a template", json());
            return;
        }
        std::vector<Vec2> at = Spread(path, count);
        json vars = r.contains("vars") ? r["vars"] : json::object();
        if (!vars.is_object()) vars = json::object();
        for (int i = 0; i < count; ++i) {
            json inst = json::object();
            inst["template"] = r["template"];
            // Set over any "i" or "n" in the entry's own vars. A count of 3 gives i = 0, 1, 2 and
            // n = 1, 2, 3, so the name "Seat ${n}" gives Seat 1 to Seat 3.
            vars["i"] = i;
            vars["n"] = i + 1;
            inst["vars"] = vars;
            if (r.contains("name")) inst["name"] = r["name"];
            auto o = BuildObject(inst, depth);
            // The copies share one template, so the first failure ends the repeat instead of
            // repeating its message.
            if (!o) return;
            // The place on the path replaces the one from the template: the anchored position for
            // an object with a rect, otherwise x and y with the template's z kept.
            if (o->rect) o->rect->anchoredPosition = at[i];
            else o->position = {at[i].x, at[i].y, o->position.z};
            out.push_back(std::move(*o));
        }
    }

    // Spaces `count` points evenly by distance along the path, both ends included. For (0,0),
    // (10,0), (10,10) and a count of 5 the targets are 0, 5, 10, 15 and 20, so the second point is
    // (5,0) and the fourth (10,5). `path` must not be empty; BuildRepeat has checked that.
    static std::vector<Vec2> Spread(const std::vector<Vec2>& path, int count) {
        std::vector<float> lengths{0};
        for (size_t i = 1; i < path.size(); ++i) {
            Vec2 d = path[i] - path[i - 1];
            lengths.push_back(lengths.back() + std::sqrt(d.x * d.x + d.y * d.y));
        }
        std::vector<Vec2> out;
        for (int i = 0; i < count; ++i) {
            // A single object sits at the start, which also avoids dividing by count - 1 = 0.
            float target = count == 1 ? 0 : lengths.back() * i / (count - 1);
            size_t seg = 1;
            while (seg < path.size() - 1 && lengths[seg] < target) ++seg;
            // One point has no segment, so this must come before lengths[seg] is read; the whole
            // repeat lands on that point.
            if (path.size() == 1) {
                out.push_back(path[0]);
                continue;
            }
            float segLen = lengths[seg] - lengths[seg - 1];
            // Two equal points in a row make a segment of length 0, which would otherwise divide
            // by zero.
            float t = segLen > 0 ? (target - lengths[seg - 1]) / segLen : 0;
            out.push_back(Lerp(path[seg - 1], path[seg], std::clamp(t, 0.0f, 1.0f)));
        }
        return out;
    }

    // Gives nothing when the entry is no object, breaks a limit, fails to expand or has no usable
    // name. Other problems are reported and the default stays in place, so the remaining keys are
    // still checked.
    std::optional<ObjectDraft> BuildObject(const json& raw, int depth) {
        if (!raw.is_object()) {
            Expected("an object", raw);
            return std::nullopt;
        }
        if (budget_.left == 0) return std::nullopt;  // reported once, where it ran out
        // Root objects have depth 0, so a limit of 3 allows a root and three levels below it.
        if (depth > limits_.maxDepth) {
            Error("objects nest more than " + std::to_string(limits_.maxDepth) + " deep");
            return std::nullopt;
        }
        // Counted before the rest is checked, so entries that fail later count too. With a limit
        // of 100, the 101st reports and those after it are dropped silently.
        if (++objectCount_ > limits_.maxObjects) {
            if (objectCount_ == limits_.maxObjects + 1)
                Error("more than " + std::to_string(limits_.maxObjects) + " objects in one scene");
            return std::nullopt;
        }
        json j;
        if (!Expand(raw, j)) return std::nullopt;
        // Checked after expansion, so a wrong key in a template is reported at the object that
        // uses it.
        for (auto& [k, v] : j.items())
            if (!ObjectKeys().count(k) && !IsComment(k)) {
                Scope s(*this, k);
                Error("unknown key \"" + k + "\" of an object; known keys: " + Join(ObjectKeys()));
            }
        std::string name;
        {
            Scope s(*this, "name");
            // Object paths join names with '/', and FindStaged splits on it, so a name holding one
            // could not be found.
            if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty() ||
                j["name"].get<std::string>().find('/') != std::string::npos) {
                Expected("a non-empty name without '/'", j.value("name", json()));
                return std::nullopt;
            }
            name = j["name"].get<std::string>();
        }
        std::optional<ObjectDraft> o(std::in_place);
        o->name = std::move(name);
        if (j.contains("tag")) {
            Scope s(*this, "tag");
            std::string tag;
            if (FieldCodec<std::string>::Load(j["tag"], tag, *this)) o->tag = std::move(tag);
        }
        if (j.contains("active")) {
            Scope s(*this, "active");
            bool a = true;
            if (FieldCodec<bool>::Load(j["active"], a, *this)) o->active = a;
        }
        if (j.contains("rect")) ReadRect(j["rect"], *o);
        if (j.contains("position")) {
            Scope s(*this, "position");
            const json& p = j["position"];
            float f[3] = {0, 0, 0};
            // Two numbers leave z at the 0 set above; only an array of exactly three is read as x,
            // y, z.
            if (LoadFloats(p, f, p.is_array() && p.size() == 3 ? 3 : 2, *this, "[x, y] or [x, y, z]"))
                o->position = {f[0], f[1], f[2]};
        }
        if (j.contains("euler")) {
            Scope s(*this, "euler");
            FieldCodec<Vec3>::Load(j["euler"], o->euler, *this);
        }
        if (j.contains("rotation")) {
            Scope s(*this, "rotation");
            float r = 0;
            // Read after "euler" and replaces only z: euler [10, 20, 30] with rotation 45 gives
            // (10, 20, 45).
            if (FieldCodec<float>::Load(j["rotation"], r, *this)) o->euler.z = r;
        }
        if (j.contains("scale")) {
            Scope s(*this, "scale");
            const json& sc = j["scale"];
            const std::string limit = std::to_string(static_cast<long>(limits_.maxScale));
            const std::string what = "a number or [x, y], each from -" + limit + " to " + limit;
            float f[2];
            // A single number scales x and y alike, and z stays 1. `f` has no starting value, so
            // it may be read only when `ok` is true.
            const bool ok = sc.is_number() ? LoadFloat(sc, f[0], *this, what.c_str(), limits_.maxScale)
                                           : LoadFloats(sc, f, 2, *this, what.c_str(), limits_.maxScale);
            if (ok) o->scale = {f[0], sc.is_number() ? f[0] : f[1], 1};
        }
        if (j.contains("components")) {
            Scope s(*this, "components");
            json& list = j["components"];
            if (!list.is_array()) Expected("an array of components", list);
            else
                for (size_t i = 0; i < list.size(); ++i) {
                    Scope ci(*this, i);
                    AddComponent(list[i], *o);
                }
        }
        if (j.contains("children")) {
            Scope s(*this, "children");
            // Children go one level deeper. Their text already has this object's vars filled in,
            // and they expand their own templates from there.
            BuildList(j["children"], depth + 1, o->children);
        }
        return o;
    }

    void ReadRect(const json& r, ObjectDraft& o) {
        Scope s(*this, "rect");
        if (!r.is_object()) {
            Expected("an object with anchors, pivot, pos and size", r);
            return;
        }
        RectTransform rt;
        // The JSON library keeps object keys sorted, so they arrive as anchor, anchorMax,
        // anchorMin, pivot, pos, size, stretch, whatever the file's order. A written anchorMin or
        // anchorMax therefore overrides "anchor", and "stretch" overrides all three.
        for (auto& [k, v] : r.items()) {
            Scope ks(*this, k);
            if (k == "anchorMin") FieldCodec<Vec2>::Load(v, rt.anchorMin, *this);
            else if (k == "anchorMax") FieldCodec<Vec2>::Load(v, rt.anchorMax, *this);
            else if (k == "anchor") {
                if (FieldCodec<Vec2>::Load(v, rt.anchorMin, *this)) rt.anchorMax = rt.anchorMin;
            } else if (k == "stretch") {
                bool on = false;
                if (FieldCodec<bool>::Load(v, on, *this) && on) {
                    rt.anchorMin = {0, 0};
                    rt.anchorMax = {1, 1};
                    // "stretch" is read after "size", so without this test it would wipe out a
                    // size the scene wrote.
                    if (!r.contains("size")) rt.sizeDelta = {0, 0};
                }
            } else if (k == "pivot") FieldCodec<Vec2>::Load(v, rt.pivot, *this);
            else if (k == "pos") FieldCodec<Vec2>::Load(v, rt.anchoredPosition, *this);
            else if (k == "size") {
                float f[2];
                const std::string limit = std::to_string(static_cast<long>(limits_.maxRectSize));
                const std::string what = "[width, height], each from -" + limit + " to " + limit;
                if (LoadFloats(v, f, 2, *this, what.c_str(), limits_.maxRectSize)) rt.sizeDelta = {f[0], f[1]};
            }
            else if (!IsComment(k)) Error("unknown key \"" + k + "\" of a rect; known keys: " + Join(RectKeys()));
        }
        o.rect = rt;
    }

    // The component's object moves into the draft: `j` is this object's own expanded copy.
    void AddComponent(json& c, ObjectDraft& o) {
        if (!c.is_object()) {
            Expected("a component object with a \"class\"", c);
            return;
        }
        const ClassInfo* cls = nullptr;
        {
            Scope s(*this, "class");
            if (!c.contains("class") || !c["class"].is_string()) {
                Expected("a component class name", c.value("class", json()));
                return;
            }
            // Looked up while drafting, so an unknown class is reported here and the builder can
            // call cls->make() without a test.
            cls = registry_.Find(c["class"].get<std::string>());
            if (!cls) {
                Error("unknown component class \"" + c["class"].get<std::string>() + "\"; known classes: " +
                      registry_.Names());
                return;
            }
        }
        ComponentDraft d;
        d.cls = cls;
        if (c.contains("enabled")) {
            Scope s(*this, "enabled");
            bool on = true;
            if (FieldCodec<bool>::Load(c["enabled"], on, *this)) d.enabled = on;
        }
        // Empties `c`, so "class" and "enabled" must have been read before it. Both keys stay in
        // the fields, and ApplyFields skips them.
        d.fields = std::move(c);
        d.file = file_;
        // The "class" and "enabled" scopes have closed, so this is the component's own place. It
        // is copied because the fields are loaded after the drafter is gone.
        d.pointer = pointer_;
        o.components.push_back(std::move(d));
    }

    // Builds a stage file's objects where its entry stands, with the scene's
    // templates and the file's own (the file's win on a clash). Problems
    // inside it are placed in that file; the entry's own in the file naming it.
    void BuildStageFile(const json& entry, int depth, std::vector<ObjectDraft>& out) {
        // An extra key is an error, yet the file is still placed, so its own problems show up in
        // the same load.
        for (auto& [k, v] : entry.items())
            if (k != "file" && !IsComment(k)) {
                Scope s(*this, k);
                Error("unknown key \"" + k + "\" beside \"file\"; an entry that places a stage file holds only "
                      "\"file\"");
            }
        Scope s(*this, "file");
        const json& written = entry["file"];
        if (!written.is_string()) {
            Expected("the path of a stage file, such as \"Level2Selection/Stitching.json\"", written);
            return;
        }
        std::filesystem::path path;
        std::string error;
        // sceneFolder_ is set once from the scene file, so a stage file named inside another stage
        // file is also resolved from the scene's folder.
        if (!ResolveStageFile(sceneFolder_, written.get<std::string>(), path, error)) {
            Error(error);
            return;
        }
        const std::string name = path.string();
        // Holds the files being laid out right now, not those already finished: a file may be
        // placed twice side by side, but not within itself.
        if (std::find(openFiles_.begin(), openFiles_.end(), name) != openFiles_.end()) {
            Error("\"" + name + "\" is already being placed here: a stage file cannot place itself");
            return;
        }
        // The scene is an entry too, so with eight stage files open the size is 9 and a ninth
        // level is refused.
        if (openFiles_.size() > kMaxOpenStageFiles) {
            Error("stage files place each other more than " + std::to_string(kMaxOpenStageFiles) + " deep");
            return;
        }
        json doc;
        // Stamped before reading and also when the read fails, so a file that is missing now and
        // appears later makes the draft stale.
        draft_.files.push_back(FileStamp::Of(path));
        if (!ReadStageFile(path, limits_, doc, error)) {
            errors_.push_back({name, "", error + " (placed by " + file_ + ":" + pointer_ + ")"});
            return;
        }
        // Each placing copies the file and the templates: a file placed many times is a big expansion.
        if (!Spend(JsonWeight(doc) + JsonWeight(*templates_))) return;
        // A copy, so templates of this file are known only while its objects are laid out.
        json templates = *templates_;
        if (doc.contains("templates"))
            for (auto& [k, v] : doc["templates"].items()) templates[k] = v;

        const std::string outerFile = file_, outerPointer = pointer_;
        const json* outerTemplates = templates_;
        file_ = name;
        pointer_.clear();
        // Points at a local, so templates_ must be set back before this function returns.
        templates_ = &templates;
        openFiles_.push_back(name);
        {
            Scope o(*this, "objects");
            // Same `depth` and same `out`: the objects become siblings at the place of the entry,
            // and nesting goes on counting from there.
            BuildList(doc["objects"], depth, out);
        }
        openFiles_.pop_back();
        templates_ = outerTemplates;
        file_ = outerFile;
        pointer_ = outerPointer;
    }

    const ClassRegistry& registry_;
    std::string file_;
    std::filesystem::path sceneFolder_;
    std::vector<std::string> openFiles_;
    // The set in force now: the scene's own, or the merged copy of the stage file being laid out.
    const json* templates_;
    SceneDraft& draft_;
    std::vector<SceneError>& errors_;
    SceneLimits limits_;
    // The budgets count everything this drafter lays out, so a subtree brought
    // in from another file counts against the same scene's limits.
    size_t objectCount_ = 0;
    ExpansionBudget budget_;
    bool expansionReported_ = false;
};

// Makes a draft's objects in two passes: the tree with its components first,
// then the fields, so that references may point anywhere in the scene.
class SceneBuilder : public FieldContext {
public:
    SceneBuilder(World& w, std::vector<SceneError>& errors, const SceneLimits& limits)
        : world_(w), errors_(errors), limits_(limits) {}

    void Error(const std::string& message) override { errors_.push_back({file_, pointer_, message}); }
    AssetCatalog* Assets() override { return world_.Assets(); }
    SceneObject* ResolveObject(const std::string& path) override {
        // An empty path means no object and is not an error.
        if (path.empty()) return nullptr;
        // Objects of the scene being built come first. An object already in the world is accepted
        // only if its root is persistent_; one under any other root is reported as not found.
        if (SceneObject* o = FindStaged(path)) return o;
        if (SceneObject* o = world_.FindByPath(path); o && o->Root()->persistent_) return o;
        Error("no object \"" + path + "\" in this scene (an object path from a root, names joined by '/')");
        return nullptr;
    }

    // Objects in the order a scene lays them out, parents first, each with its components.
    void Make(std::vector<ObjectDraft>& drafts, SceneObject* parent, std::vector<std::unique_ptr<SceneObject>>& out) {
        out.reserve(out.size() + drafts.size());
        for (ObjectDraft& d : drafts) {
            // The name and tag are moved out of the draft, so one draft can be made into objects
            // only once.
            auto o = std::make_unique<SceneObject>(world_, std::move(d.name));
            o->parent_ = parent;
            if (d.tag) o->tag_ = std::move(*d.tag);
            o->activeSelf_ = d.active;
            o->rect_ = d.rect;
            o->position_ = d.position;
            o->euler_ = d.euler;
            o->scale_ = d.scale;
            o->components_.reserve(d.components.size());
            for (ComponentDraft& c : d.components) {
                std::unique_ptr<Component> comp = c.cls->make();
                // The object and class are set before the component is registered with the world;
                // its fields are still unset at that point.
                comp->object_ = o.get();
                comp->class_ = c.cls;
                if (c.enabled) comp->enabled_ = *c.enabled;
                world_.RegisterComponent(comp.get());
                // Keeps pointers to the component and into the draft. The draft's component lists
                // must stay in place until ApplyFields is done; moving the owning unique_ptr does
                // not move the component.
                pending_.push_back({comp.get(), &c});
                o->components_.push_back(std::move(comp));
            }
            // Children follow their parent's components, so pending_ and the problems found in it
            // keep the order of the scene. `o` can move afterwards, as the object itself stays at
            // its address.
            Make(d.children, o.get(), o->children_);
            out.push_back(std::move(o));
        }
    }

    // Sets the fields of the components from `next` on until `deadline`
    // (checked between components); true once every component's are set.
    bool ApplyFields(size_t& next, std::chrono::steady_clock::time_point deadline) {
        for (; next < pending_.size(); ++next) {
            // `next` stays on the component not yet done, so the following call resumes there. One
            // component's fields are set in a single call, however long they take.
            if (std::chrono::steady_clock::now() >= deadline) return false;
            const Pending& p = pending_[next];
            // Errors raised by the field loaders then point at the file and place where the
            // component was written, stage files included.
            file_ = p.draft->file;
            pointer_ = p.draft->pointer;
            for (auto& [key, value] : p.draft->fields.items()) {
                // A comment key, unless the class has a field of that name ("_links").
                if (key == "class" || key == "enabled" || (IsComment(key) && !p.component->Class().Field(key)))
                    continue;
                Scope s(*this, key);
                const FieldInfo* f = p.component->Class().Field(key);
                if (!f) {
                    Error("unknown field \"" + key + "\" of " + p.component->Class().name + "; known fields: " +
                          p.component->Class().FieldNames());
                } else if (!f->settable) {
                    Error("\"" + key + "\" is the component's own state and is not set from scene data");
                } else {
                    f->load(*p.component, value, *this);
                }
            }
            // Asked only after the component's fields are set, since the cost is taken from the
            // component itself.
            if (p.component->Class().cost) CheckCost(p.component->Class().cost(*p.component));
        }
        return true;
    }

    // Must be set before the first ResolveObject, as FindStaged reads through it;
    // SceneStaging::Impl does so before making objects.
    std::vector<std::unique_ptr<SceneObject>>* roots = nullptr;

private:
    // The scene-wide budgets of what its components hold (scene_loader.h).
    void CheckCost(const SceneCost& cost) {
        if (cost.textBytes > limits_.maxTextBytes)
            Error("the text is " + std::to_string(cost.textBytes) + " bytes; a label may hold at most " +
                  std::to_string(limits_.maxTextBytes));
        // Remembers whether the total was within the limit before adding, so only the component
        // that crosses it reports. With a limit of 1000 and three systems of 600, the second
        // reports 1200 and the third says nothing.
        const bool particlesWereIn = particles_ <= limits_.maxParticles;
        const bool textWasIn = textBytes_ <= limits_.maxSceneTextBytes;
        particles_ += cost.particles;
        textBytes_ += cost.textBytes;
        if (particlesWereIn && particles_ > limits_.maxParticles)
            Error("the scene's particle systems hold " + std::to_string(particles_) +
                  " particles up to here; a scene may hold at most " + std::to_string(limits_.maxParticles));
        if (textWasIn && textBytes_ > limits_.maxSceneTextBytes)
            Error("the scene's labels hold " + std::to_string(textBytes_) +
                  " bytes of text up to here; a scene may hold at most " + std::to_string(limits_.maxSceneTextBytes));
    }

    struct Pending {
        Component* component;
        const ComponentDraft* draft;
    };

    SceneObject* FindStaged(const std::string& path) {
        // For "A/B/C" the head is "A", and the loop below then looks up "B" and "C" as children.
        // Without a slash the whole path is the head. Where roots share a name, the first is
        // taken.
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        SceneObject* cur = nullptr;
        for (auto& r : *roots)
            if (r->Name() == head) {
                cur = r.get();
                break;
            }
        // Ends when the last name is used up or a name is not found; in the second case `cur` is
        // null and so is the result.
        while (cur && slash != std::string::npos) {
            size_t next = path.find('/', slash + 1);
            cur = cur->FindChild(path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
            slash = next;
        }
        return cur;
    }

    World& world_;
    std::string file_;
    std::vector<SceneError>& errors_;
    SceneLimits limits_;
    std::vector<Pending> pending_;
    size_t particles_ = 0;
    size_t textBytes_ = 0;
};

SceneLoader::SceneLoader(World& world, SceneLimits limits) : world_(world), limits_(limits) {}

bool SceneLoader::Load(const std::filesystem::path& file, std::vector<std::unique_ptr<SceneObject>>& roots,
                       std::vector<SceneError>& errors) {
    // A draft with errors is built all the same, so the caller also gets the problems of the
    // fields in one go.
    SceneDraft draft = Draft(file, world_.Registry(), limits_);
    return Build(draft, roots, errors);
}

bool SceneLoader::LoadText(const std::string& text, const std::string& file,
                           std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<SceneError>& errors) {
    SceneDraft draft = DraftText(text, file, world_.Registry(), limits_);
    return Build(draft, roots, errors);
}

SceneDraft SceneLoader::Draft(const std::filesystem::path& file, const ClassRegistry& registry,
                              const SceneLimits& limits) {
    // Stamped before it is read: a change while it is read makes the draft stale, never wrongly current.
    FileStamp stamp = FileStamp::Of(file);
    std::string text;
    if (ReadResult read = ReadFileBounded(file, limits.maxFileBytes, "a scene file", text); !read) {
        SceneDraft draft;
        draft.file = file.string();
        draft.files.push_back(std::move(stamp));
        draft.errors.push_back({file.string(), "", "cannot read the scene file: " + read.error});
        return draft;
    }
    SceneDraft draft = DraftText(text, file.string(), registry, limits);
    // DraftText has already added the stage files it met, so the scene's stamp is put in front.
    draft.files.insert(draft.files.begin(), std::move(stamp));
    return draft;
}

SceneDraft SceneLoader::DraftText(const std::string& text, const std::string& file, const ClassRegistry& registry,
                                  const SceneLimits& limits) {
    SceneDraft draft;
    draft.file = file;
    std::vector<SceneError>& errors = draft.errors;
    // Tested here as well because LoadText brings text that ReadFileBounded has not limited.
    if (text.size() > limits.maxFileBytes) {
        errors.push_back({file, "", "the file is " + std::to_string(text.size()) + " bytes; a scene may hold at most " +
                                        std::to_string(limits.maxFileBytes)});
        return draft;
    }
    // An object level takes at least two JSON levels, the object and its "children" array; the
    // rest leaves room for components and nested field values. A maxDepth of 32 gives 144.
    const int jsonDepthCap = limits.maxDepth * 4 + 16;
    if (JsonNestingDepth(text, jsonDepthCap) > jsonDepthCap) {
        errors.push_back({file, "", "the JSON nests more than " + std::to_string(jsonDepthCap) + " levels deep"});
        return draft;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // out_of_range too: a number such as 1e400
        errors.push_back({file, "", std::string("not valid JSON: ") + e.what()});
        return draft;
    }
    if (!doc.is_object() || !doc.contains("objects")) {
        errors.push_back({file, "", "expected an object with \"objects\" (and optional \"templates\")"});
        return draft;
    }
    static const json kNoTemplates = json::object();
    // Refers to an existing object either way and copies nothing. The drafter keeps its address,
    // so `doc` must live until BuildList returns.
    const json& templates = doc.contains("templates") ? doc["templates"] : kNoTemplates;
    if (!templates.is_object()) {
        errors.push_back({file, "/templates", "expected an object of named object templates"});
        return draft;
    }
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "templates" && !IsComment(k))
            errors.push_back({file, "/" + JsonPointerEscape(k), "unknown key; a scene holds \"objects\" and \"templates\""});

    SceneDrafter d(registry, file, templates, draft, limits);
    FieldContext::Scope s(d, "objects");
    d.BuildList(doc["objects"], 0, draft.roots);
    return draft;
}

struct SceneStaging::Impl {
    // Makes the whole object tree at once; only the setting of fields is split into steps.
    // `errors` is declared before `builder`, which keeps a reference to it.
    Impl(World& w, SceneDraft d, SceneLimits l) : world(w), draft(std::move(d)), limits(l), builder(w, errors, limits) {
        // A copy, so field problems are added to the staging's list and the draft keeps only its
        // own.
        errors = draft.errors;
        builder.roots = &built;
        builder.Make(draft.roots, nullptr, built);
    }
    World& world;
    SceneDraft draft;
    SceneLimits limits;
    std::vector<SceneError> errors;
    SceneBuilder builder;
    std::vector<std::unique_ptr<SceneObject>> built;
    size_t next = 0;
    bool done = false;
};

SceneStaging::SceneStaging(World& world, SceneDraft draft, SceneLimits limits)
    : impl_(std::make_unique<Impl>(world, std::move(draft), limits)) {}

SceneStaging::~SceneStaging() {
    // Objects not handed over go back through the world, where their components were registered.
    // After a successful Finish the list is empty and nothing is freed.
    for (auto& o : impl_->built) impl_->world.FreeObject(std::move(o));
}

const SceneDraft& SceneStaging::Draft() const { return impl_->draft; }

// Call it only once Done is true: until then ApplyFields still reads the component drafts through
// its stored pointers.
SceneDraft SceneStaging::TakeDraft() { return std::move(impl_->draft); }

bool SceneStaging::Step(std::chrono::steady_clock::duration budget) {
    // A budget of zero sets no fields, as the deadline has passed at the first check. Once done,
    // further calls do nothing.
    if (!impl_->done) impl_->done = impl_->builder.ApplyFields(impl_->next, std::chrono::steady_clock::now() + budget);
    return impl_->done;
}

bool SceneStaging::Done() const { return impl_->done; }

bool SceneStaging::Finish(std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<SceneError>& errors) {
    // Half the maximum is as good as no deadline, and adding it to the current time does not
    // overflow as the full maximum would.
    Step(std::chrono::steady_clock::duration::max() / 2);
    errors.insert(errors.end(), impl_->errors.begin(), impl_->errors.end());
    if (!impl_->errors.empty()) return false;  // the objects go with the staging
    for (auto& o : impl_->built) roots.push_back(std::move(o));
    // The moved-from entries are dropped, so the destructor does not pass empty pointers to
    // FreeObject.
    impl_->built.clear();
    return true;
}

bool SceneLoader::Build(SceneDraft& draft, std::vector<std::unique_ptr<SceneObject>>& roots,
                        std::vector<SceneError>& errors) {
    SceneStaging staging(world_, std::move(draft), limits_);
    const bool built = staging.Finish(roots, errors);
    // Taken back after Finish, when the fields have been loaded from it, and before the staging is
    // destroyed.
    draft = staging.TakeDraft();
    return built;
}

FileStamp FileStamp::Of(const std::filesystem::path& file) {
    FileStamp s;
    s.file = file;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A status that cannot be read is treated as a missing file. The error_code forms are used so
    // that neither case throws.
    if (ec || !std::filesystem::exists(status)) return s;
    s.exists = true;
    // Something that exists but is not a regular file, such as a folder, keeps size 0 and the
    // default time.
    if (std::filesystem::is_regular_file(status)) {
        s.size = std::filesystem::file_size(file, ec);
        s.modified = std::filesystem::last_write_time(file, ec);
    }
    return s;
}

bool SceneDraft::Current() const {
    // A file that was missing and still is compares equal. A draft made from text has no stamp for
    // the scene itself, so only its stage files count, and with none it stays current.
    for (const FileStamp& f : files)
        if (FileStamp::Of(f.file) != f) return false;
    return true;
}

}  // namespace snip
