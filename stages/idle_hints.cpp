/*
 * Loads the hint steps from scene data and shows the current step's reminder once the child has
 * been idle long enough. Each Update first marks finished steps, then picks the current one, then
 * either hides the reminder or adds to the idle time. Hide is the shared way back to a zero timer,
 * used on a touch, a quiet object, a change of step and disabling. The over_ flags run parallel to
 * steps, so the list must not grow while the component is enabled.
 */
#include "stages/idle_hints.h"

#include <algorithm>
#include <iterator>

#include "platform/core/world.h"
#include "platform/ui/pointer_input.h"

namespace snip {
namespace {

// An empty list counts as all active, so a step without "when" can be taken at once; a null entry
// makes the answer false.
bool AllActive(const std::vector<SceneObject*>& objects) {
    for (const SceneObject* o : objects)
        if (!o || !o->ActiveInHierarchy()) return false;
    return true;
}

// An empty list gives false: without "quiet" nothing holds the reminder back, and without
// "doneOnce" the step is never over.
bool AnyActive(const std::vector<SceneObject*>& objects) {
    for (const SceneObject* o : objects)
        if (o && o->ActiveInHierarchy()) return true;
    return false;
}

const char* const kStepKeys[] = {"hint", "when", "quiet", "doneOnce"};

}  // namespace

bool FieldCodec<HintStep>::Load(const nlohmann::json& j, HintStep& v, FieldContext& c) {
    if (!j.is_object()) return c.Expected("a hint step {\"hint\", \"when\", \"quiet\", \"doneOnce\"}", j);
    bool ok = true;
    // An unknown key does not end the loop, so one load reports them all.
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kStepKeys), std::end(kStepKeys), key) != std::end(kStepKeys)) continue;
        FieldContext::Scope s(c, key);
        c.Error("unknown key \"" + key + "\" of a hint step (hint, when, quiet, doneOnce)");
        ok = false;
    }
    if (!j.contains("hint")) {
        c.Error("a hint step needs \"hint\", the object it shows");
        return false;
    }
    {
        FieldContext::Scope s(c, "hint");
        ok = FieldCodec<SceneObject*>::Load(j["hint"], v.hint, c) && ok;
        // A reference that loads without an error but comes out null is refused too.
        if (ok && !v.hint) return c.Expected("the path of the reminder object", j["hint"]);
    }
    const std::pair<const char*, std::vector<SceneObject*>*> lists[] = {
        {"when", &v.when}, {"quiet", &v.quiet}, {"doneOnce", &v.doneOnce}};
    for (const auto& [key, list] : lists) {
        if (!j.contains(key)) continue;
        FieldContext::Scope s(c, key);
        ok = FieldCodec<std::vector<SceneObject*>>::Load(j[key], *list, c) && ok;
    }
    return ok;
}

nlohmann::json FieldCodec<HintStep>::Dump(const HintStep& v, const DumpContext& d) {
    using Objects = FieldCodec<std::vector<SceneObject*>>;
    return {{"hint", FieldCodec<SceneObject*>::Dump(v.hint, d)},
            {"when", Objects::Dump(v.when, d)},
            {"quiet", Objects::Dump(v.quiet, d)},
            {"doneOnce", Objects::Dump(v.doneOnce, d)}};
}

void IdleHints::Describe(ClassBuilder<IdleHints>& c) {
    c.Field("idleSeconds", &IdleHints::idleSeconds)
        .Field("steps", &IdleHints::steps)
        .State("current", &IdleHints::current)
        .State("idle", &IdleHints::idle)
        .State("showing", &IdleHints::showing);
}

void IdleHints::OnEnable() {
    // Enabling again forgets which steps were over.
    over_.assign(steps.size(), false);
    current = -1;
    idle = 0;
    showing = false;
    const PointerInput* input = GetWorld().Service<PointerInput>();
    // Starting from the present count keeps earlier presses from passing for a new touch.
    presses_ = input ? input->PressCount() : 0;
    for (HintStep& s : steps)
        if (s.hint) s.hint->SetActive(false);
}

void IdleHints::OnDisable() { Hide(); }

int IdleHints::CurrentStep() const {
    for (size_t i = 0; i < steps.size(); ++i)
        if (!over_[i] && AllActive(steps[i].when)) return static_cast<int>(i);
    return -1;
}

void IdleHints::Hide() {
    // Relies on current still naming the step whose reminder is up, so Update calls Hide before it
    // changes current.
    if (showing && current >= 0 && steps[current].hint) steps[current].hint->SetActive(false);
    showing = false;
    idle = 0;
}

void IdleHints::Update() {
    // The flag stays set after the object hides again, and setting it first lets CurrentStep skip
    // the step in this same update.
    for (size_t i = 0; i < steps.size(); ++i)
        if (!over_[i] && AnyActive(steps[i].doneOnce)) over_[i] = true;

    const int step = CurrentStep();
    if (step != current) {
        Hide();
        current = step;
    }
    const PointerInput* input = GetWorld().Service<PointerInput>();
    // The count catches a tap that began and ended between two updates, when IsDown is already
    // false.
    const bool touched = input && (input->IsDown() || input->PressCount() != presses_);
    if (input) presses_ = input->PressCount();
    if (touched || current < 0 || AnyActive(steps[current].quiet)) {
        Hide();
        return;
    }
    // With idleSeconds at 6 and updates of 0.5 s, the reminder shows on the twelfth untouched
    // update.
    idle += static_cast<float>(GetWorld().DeltaTime());
    if (!showing && idle >= idleSeconds && steps[current].hint) {
        steps[current].hint->SetActive(true);
        showing = true;
    }
}

}  // namespace snip
