/*
 * Loads, saves and runs the calls that buttons make. Load resolves names step by step, target,
 * then component, then operation, then argument and gate, because each step needs the one before
 * it. What it stores is the object pointers and the class and operation names, not the component.
 * Press and Run therefore look the component or gate up again at click time and log a line if it
 * has gone since.
 */
#include "platform/ui/button_binding.h"

#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/ui/button_gate.h"

namespace snip {
namespace {

const char* kKnownKeys = "target, class, op, arg, gate";

// Keys that begin with "//" or "_" are notes in the scene data and are not reported as unknown.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0 || key.rfind("_", 0) == 0; }

std::string ClassesOf(const SceneObject& o) {
    std::string out;
    for (auto& c : o.Components()) out += (out.empty() ? "" : ", ") + std::string(c->ClassName());
    return out.empty() ? "(no components)" : out;
}

const char* ArgDescription(ArgKind k) {
    switch (k) {
        case ArgKind::Int: return "an integer";
        case ArgKind::String: return "a string";
        case ArgKind::None: break;
    }
    return "no argument";
}

bool ReadName(const nlohmann::json& j, const char* key, const char* what, std::string& out, FieldContext& c) {
    FieldContext::Scope s(c, key);
    // A missing key is treated as null, so it gets the same "expected" error as a value of the
    // wrong type.
    const nlohmann::json& v = j.contains(key) ? j[key] : nlohmann::json();
    if (!v.is_string() || v.get<std::string>().empty()) return c.Expected(what, v);
    out = v.get<std::string>();
    return true;
}

// `v.arg` must already hold the kind the operation takes; the JSON is checked against it.
bool ReadArg(const nlohmann::json& j, const std::string& opName, ButtonBinding& v, FieldContext& c) {
    // An explicit null counts as no argument, so it is fine for an operation that takes none and
    // an error for the others.
    const bool given = j.contains("arg") && !j["arg"].is_null();
    const std::string takes = opName + " takes " + ArgDescription(v.arg);
    if (v.arg == ArgKind::None) {
        if (!given) return true;
        FieldContext::Scope s(c, "arg");
        c.Error(takes + ", found " + JsonShort(j["arg"]));
        return false;
    }
    if (!given) {
        c.Error(takes + " as \"arg\"");
        return false;
    }
    FieldContext::Scope s(c, "arg");
    if (v.arg == ArgKind::Int) {
        // A number written with a fraction, such as 3.0, is refused here even though its value is
        // whole.
        if (!j["arg"].is_number_integer()) return c.Expected("an integer (" + takes + ")", j["arg"]);
        return FieldCodec<int>::Load(j["arg"], v.intArg, c);
    }
    if (!j["arg"].is_string()) return c.Expected("a string (" + takes + ")", j["arg"]);
    v.stringArg = j["arg"].get<std::string>();
    return true;
}

bool ReadGate(const nlohmann::json& j, ButtonBinding& v, FieldContext& c) {
    std::string path;
    if (!ReadName(j, "gate", "the path of an object that carries a gate", path, c)) return false;
    FieldContext::Scope s(c, "gate");
    v.gate = c.ResolveObject(path);
    if (!v.gate) return false;
    // Checked at load so that a path to an ordinary object is reported with the classes it does
    // carry, not discovered at the first click.
    if (!GateOf(*v.gate)) {
        c.Error("object \"" + path + "\" carries no gate to stand before the call; it carries: " + ClassesOf(*v.gate));
        return false;
    }
    return true;
}

}  // namespace

ButtonGate* GateOf(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<ButtonGate*>(c.get())) return g;
    return nullptr;
}

// Returns false on any error, but `v` may then already hold the fields read before it.
bool FieldCodec<ButtonBinding>::Load(const nlohmann::json& j, ButtonBinding& v, FieldContext& c) {
    if (!j.is_object())
        return c.Expected("a binding {\"target\": object path, \"class\": name, \"op\": name, \"arg\": value}", j);
    bool ok = true;
    // An unknown key does not end the load: the loop goes on so that one pass reports all of them
    // and the errors in the other fields, and `ok` makes the result false at the end.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "class" && key != "op" && key != "arg" && key != "gate" && !IsComment(key)) {
            FieldContext::Scope s(c, key);
            c.Error("unknown key \"" + key + "\" of a button binding; known keys: " + kKnownKeys);
            ok = false;
        }

    std::string path;
    if (!ReadName(j, "target", "an object path such as \"Canvas/Menu/Play\"", path, c)) return false;
    {
        FieldContext::Scope s(c, "target");
        v.target = c.ResolveObject(path);
        if (!v.target) return false;
    }
    if (!ReadName(j, "class", "a component class name", v.className, c)) return false;
    const Component* component = v.target->GetByClass(v.className);
    if (!component) {
        FieldContext::Scope s(c, "class");
        // Separates a class the registry does not know, probably a misspelling, from a real class
        // that this object lacks.
        const bool known = v.target->GetWorld().Registry().Find(v.className) != nullptr;
        c.Error((known ? "object \"" + path + "\" carries no " + v.className + " component"
                       : "unknown component class \"" + v.className + "\"") +
                "; \"" + path + "\" carries: " + ClassesOf(*v.target));
        return false;
    }
    if (!ReadName(j, "op", "an operation name", v.op, c)) return false;
    const OperationInfo* op = component->Class().Operation(v.op);
    if (!op) {
        FieldContext::Scope s(c, "op");
        c.Error(v.className + " has no operation \"" + v.op + "\"; its operations: " +
                component->Class().OperationNames());
        return false;
    }
    // The kind comes from the operation, not from the JSON, and has to be set before ReadArg.
    v.arg = op->arg;
    if (!ReadArg(j, v.className + "." + v.op, v, c)) return false;
    if (j.contains("gate") && !ReadGate(j, v, c)) return false;
    return ok;
}

nlohmann::json FieldCodec<ButtonBinding>::Dump(const ButtonBinding& v, const DumpContext& d) {
    nlohmann::json j{{"target", FieldCodec<SceneObject*>::Dump(v.target, d)}, {"class", v.className}, {"op", v.op}};
    // For an operation without an argument no "arg" is written, which ReadArg accepts on loading.
    if (v.arg == ArgKind::Int) j["arg"] = v.intArg;
    else if (v.arg == ArgKind::String) j["arg"] = v.stringArg;
    if (v.gate) j["gate"] = FieldCodec<SceneObject*>::Dump(v.gate, d);
    return j;
}

bool ButtonBinding::Press(const World& world) const {
    if (!gate) return Run(world);
    // World::Alive comes first, as the pointer may refer to an object already freed; only then may
    // Destroyed and GateOf read it.
    ButtonGate* g = world.Alive(gate) && !gate->Destroyed() ? GateOf(*gate) : nullptr;
    if (!g) {
        LogLine("Button: " + className + "." + op + " not called: its gate is gone");
        return false;
    }
    // True here means the binding was handed over, not that its operation has run.
    g->Ask(*this);
    return true;
}

bool ButtonBinding::Run(const World& world) const {
    // The order matters: null, then freed, then marked destroyed, and only the last test reads the
    // object.
    if (!target || !world.Alive(target) || target->Destroyed()) {
        LogLine("Button: " + className + "." + op + " not called: its target object is gone");
        return false;
    }
    Component* c = target->GetByClass(className);
    const OperationInfo* info = c ? c->Class().Operation(op) : nullptr;
    if (!info) {
        LogLine("Button: " + className + "." + op + " not called: \"" + target->Path() + "\" no longer carries it");
        return false;
    }
    // Both argument fields are passed whatever the kind; the one not loaded keeps its default of 0
    // or an empty string.
    info->call(*c, intArg, stringArg);
    return true;
}

}  // namespace snip
