#pragma once
// Something that stands between a button and a call the button makes. A
// binding written with a "gate" (the path of an object that carries a gate)
// is not run when the button is clicked: it is handed to the gate, which
// runs it later, unchanged, or drops it. A gate that is gone by then lets
// nothing through.
namespace snip {

class SceneObject;
struct ButtonBinding;

class ButtonGate {
public:
    virtual ~ButtonGate() = default;
    // `binding` is the button's own; the gate keeps a copy if it wants one
    // and runs it with ButtonBinding::Run.
    virtual void Ask(const ButtonBinding& binding) = 0;
};

// The first component of `o` that is a gate, or null.
ButtonGate* GateOf(const SceneObject& o);

}  // namespace snip
