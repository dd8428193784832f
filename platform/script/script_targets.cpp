/*
 * Turns the target words of a script into scene objects and class fields. FindTargets picks the
 * look-up from the shape of the text: a leading # means a tag, a leading @ a class, otherwise a
 * slash means a path, and the rest is a bare name. FindTarget runs the same look-up and keeps the
 * first result. The functions that take `error` write it only when they fail.
 */
#include "platform/script/script_targets.h"

#include "platform/core/world.h"

namespace snip {
namespace {

std::string Paths(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (SceneObject* o : objects) out += (out.empty() ? "" : ", ") + o->Path();
    return out;
}

// Which step of a slash path has no object, for the message.
std::string MissingStep(const World& w, const std::string& path) {
    size_t slash = path.find('/');
    if (!w.FindByPath(path.substr(0, slash))) return "no scene root is named \"" + path.substr(0, slash) + "\"";
    // For "Root/A/B" the prefixes tried are "Root", "Root/A" and the full path, so the first one
    // without an object gives the missing step. At the last step `next` is npos, and substr clamps
    // the oversized length to the end of the text.
    while (slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        if (!w.FindByPath(path.substr(0, next)))
            return path.substr(0, slash) + " has no child \"" + path.substr(slash + 1, next - slash - 1) + "\"";
        slash = next;
    }
    return "";
}

// Active objects decide first: one active and three inactive matches give the active one. Inactive
// matches count only when no active object has the name, and two or more in the deciding group are
// an error instead of a guess.
SceneObject* ByName(const World& w, const std::string& name, std::string& error) {
    std::vector<SceneObject*> active, inactive;
    w.VisitPresent([&](SceneObject& o) {
        if (o.Name() == name) (o.ActiveInHierarchy() ? active : inactive).push_back(&o);
    });
    if (active.size() == 1) return active.front();
    if (active.size() > 1) {
        error = "target \"" + name + "\" is ambiguous: " + std::to_string(active.size()) +
                " active objects have that name (" + Paths(active) + "); write its path";
        return nullptr;
    }
    if (inactive.size() == 1) return inactive.front();
    if (inactive.size() > 1) {
        error = "target \"" + name + "\" is ambiguous: none is active and " + std::to_string(inactive.size()) +
                " inactive objects have that name (" + Paths(inactive) + "); write its path";
        return nullptr;
    }
    error = "target \"" + name + "\" not found";
    return nullptr;
}

}  // namespace

void TaggedObjects(const World& w, std::string_view tag, std::vector<SceneObject*>& out) {
    w.VisitPresent([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && o.Tag() == tag) out.push_back(&o);
    });
}

Component* FirstOfClass(const World& w, std::string_view cls) {
    Component* c = w.FindFirstByClass(cls);
    return c ? c : w.FindFirstByClass(cls, true);
}

bool FindTargets(const World& w, const std::string& spec, std::vector<SceneObject*>& out, std::string& error) {
    if (spec.empty()) {
        error = "a target is missing";
        return false;
    }
    if (spec == "@" || spec == "#") {
        error = "target \"" + spec + "\" names no " + (spec == "@" ? "class" : "tag");
        return false;
    }
    if (spec[0] == '#') {
        // `out` may already hold objects from the caller, so success is judged by growth, not by
        // being non-empty.
        const size_t before = out.size();
        TaggedObjects(w, std::string_view(spec).substr(1), out);
        if (out.size() == before)
            error = "target \"" + spec + "\" not found: no active object has the tag \"" + spec.substr(1) + "\"";
        return out.size() > before;
    }
    SceneObject* found = nullptr;
    // The prefix is tested before the slash, so "@A/B" is looked up as a class and not as a path.
    if (spec[0] == '@') {
        if (Component* c = FirstOfClass(w, std::string_view(spec).substr(1))) found = &c->Object();
        else error = "target \"" + spec + "\" not found: no object carries a " + spec.substr(1);
    } else if (spec.find('/') != std::string::npos) {
        found = w.FindByPath(spec);
        if (!found) error = "target \"" + spec + "\" not found: " + MissingStep(w, spec);
    } else {
        found = ByName(w, spec, error);
    }
    if (found) out.push_back(found);
    return found != nullptr;
}

SceneObject* FindTarget(const World& w, const std::string& spec, std::string& error) {
    std::vector<SceneObject*> all;
    // FindTargets returns true only after appending, so front() has an element.
    return FindTargets(w, spec, all, error) ? all.front() : nullptr;
}

// `component` can be non-null even when the result is null, because it is set before the field is
// checked; go by the returned pointer.
const FieldInfo* FindField(SceneObject& o, const std::string& classField, bool settable, Component*& component,
                           std::string& error) {
    // Splits at the first dot, so "A.b.c" asks class A for field "b.c"; "A", ".b" and "A." are
    // refused.
    const size_t dot = classField.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == classField.size()) {
        error = "expected CLASS.FIELD, found \"" + classField + "\"";
        return nullptr;
    }
    const std::string cls = classField.substr(0, dot);
    component = o.GetByClass(cls);
    if (!component) {
        std::string classes;
        for (auto& c : o.Components()) classes += (classes.empty() ? "" : ", ") + c->Class().name;
        error = "expected a " + cls + " on " + o.Path() + ", found " + (classes.empty() ? "no components" : classes);
        return nullptr;
    }
    const ClassInfo& info = component->Class();
    const FieldInfo* f = info.Field(classField.substr(dot + 1));
    // A field that exists but is not settable falls through to the same message as an unknown one,
    // which then lists just the settable names.
    if (f && (f->settable || !settable)) return f;
    std::string names;
    for (const FieldInfo& each : info.fields)
        if (each.settable || !settable) names += (names.empty() ? "" : ", ") + each.name;
    error = "expected a " + std::string(settable ? "settable " : "") + "field of " + info.name + " (" +
            (names.empty() ? "none" : names) + "), found \"" + classField.substr(dot + 1) + "\"";
    return nullptr;
}

}  // namespace snip
