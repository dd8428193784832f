#pragma once
// One call a button makes when clicked, written in scene data as
//   {"target": "Canvas/Menu", "class": "GotoScene", "op": "SceneName", "arg": "Level2Selection"}
// ("arg" is left out, an integer or a string, as the operation takes). The
// whole binding is checked when the scene loads: the target exists, carries
// a component of that class, and the class has that operation taking that
// kind of argument. An optional "gate": "Canvas/Gate" (an object path) hands
// the call to that object's gate (button_gate.h) instead of making it; the
// gate object must carry a gate.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/field_codec.h"

namespace snip {

struct ButtonBinding {
    SceneObject* target = nullptr;
    std::string className;
    std::string op;
    ArgKind arg = ArgKind::None;
    int intArg = 0;
    std::string stringArg;
    SceneObject* gate = nullptr;  // null: the click calls at once

    // What a click does: calls now, or hands the binding to its gate. With a
    // gate that is gone (or no longer a gate) nothing is called, with a log line.
    bool Press(const World& world) const;
    // Calls the operation on the target's component now. False, with a log
    // line, when the target or its component is gone.
    bool Run(const World& world) const;
};

template <>
struct FieldCodec<ButtonBinding> {
    static std::string TypeName() { return "button binding"; }
    static bool Load(const nlohmann::json& j, ButtonBinding& v, FieldContext& c);
    static nlohmann::json Dump(const ButtonBinding& v, const DumpContext& d);
};

}  // namespace snip
