#pragma once
// Hints that come back: when a child has done nothing for a while on a
// stage, the reminder of the step the stage waits for shows, and the next
// touch hides it again. One component on a stage's root; the scene data
// lists its steps, in the order a child meets them:
//   {"class": "IdleHints", "idleSeconds": 6, "steps": [
//     {"hint": "Canvas/Stage/TraceAgain",          the reminder this component shows
//      "when": ["Canvas/Stage/Tracer"],            all active: the step can be taken now
//      "quiet": ["Canvas/Stage/Tracer/DotsHint"],  any active: the stage's own hint is up,
//                                                  so the reminder waits
//      "doneOnce": ["Canvas/Stage/ScissorsHint"]}  any seen active once: the step is over
//   ]}
// The current step is the first one not over whose "when" objects are all
// active. The reminders are this component's own objects: it never shows or
// hides the hints the stage's other components look after, it only looks at
// them. Idle time counts only while a step is current and nothing is quiet;
// a press, a finger held down, or a new current step starts it again.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"

namespace snip {

struct HintStep {
    SceneObject* hint = nullptr;
    std::vector<SceneObject*> when;
    std::vector<SceneObject*> quiet;
    std::vector<SceneObject*> doneOnce;
};

template <>
struct FieldCodec<HintStep> {
    static std::string TypeName() { return "hint step"; }
    static bool Load(const nlohmann::json& j, HintStep& v, FieldContext& c);
    static nlohmann::json Dump(const HintStep& v, const DumpContext& d);
};

class IdleHints : public Component {
public:
    static void Describe(ClassBuilder<IdleHints>& c);
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    float idleSeconds = 6;
    std::vector<HintStep> steps;

private:
    int CurrentStep() const;
    void Hide();

    std::vector<bool> over_;  // per step: a "doneOnce" object has been seen active
    int current = -1;         // the step the stage waits for; -1: none
    float idle = 0;           // seconds without a touch on the current step
    bool showing = false;
    uint64_t presses_ = 0;
};

}  // namespace snip
