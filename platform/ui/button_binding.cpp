#include "platform/ui/button_binding.h"

#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {
namespace {

const char* kKnownKeys = "target, class, op, arg";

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
    const nlohmann::json& v = j.contains(key) ? j[key] : nlohmann::json();
    if (!v.is_string() || v.get<std::string>().empty()) return c.Expected(what, v);
    out = v.get<std::string>();
    return true;
}

bool ReadArg(const nlohmann::json& j, const std::string& opName, ButtonBinding& v, FieldContext& c) {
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
        if (!j["arg"].is_number_integer()) return c.Expected("an integer (" + takes + ")", j["arg"]);
        return FieldCodec<int>::Load(j["arg"], v.intArg, c);
    }
    if (!j["arg"].is_string()) return c.Expected("a string (" + takes + ")", j["arg"]);
    v.stringArg = j["arg"].get<std::string>();
    return true;
}

}  // namespace

bool FieldCodec<ButtonBinding>::Load(const nlohmann::json& j, ButtonBinding& v, FieldContext& c) {
    if (!j.is_object())
        return c.Expected("a binding {\"target\": object path, \"class\": name, \"op\": name, \"arg\": value}", j);
    bool ok = true;
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "class" && key != "op" && key != "arg" && !IsComment(key)) {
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
    v.arg = op->arg;
    return ReadArg(j, v.className + "." + v.op, v, c) && ok;
}

nlohmann::json FieldCodec<ButtonBinding>::Dump(const ButtonBinding& v, const DumpContext& d) {
    nlohmann::json j{{"target", FieldCodec<SceneObject*>::Dump(v.target, d)}, {"class", v.className}, {"op", v.op}};
    if (v.arg == ArgKind::Int) j["arg"] = v.intArg;
    else if (v.arg == ArgKind::String) j["arg"] = v.stringArg;
    return j;
}

bool ButtonBinding::Run(const World& world) const {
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
    info->call(*c, intArg, stringArg);
    return true;
}

}  // namespace snip
