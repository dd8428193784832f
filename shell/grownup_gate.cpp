/*
 * Holds back the calls of guarded buttons until a question is answered. Ask stores the binding and
 * opens the overlay, Press compares one digit at a time, and End closes every attempt, passed or
 * failed. A non-empty pending list is what marks the gate as open, and typed returns to 0 whenever
 * that list is cleared.
 */
#include "shell/grownup_gate.h"

#include "platform/core/world.h"
#include "platform/device/log.h"
#include "shell/bank_clip.h"
#include "shell/required_ref.h"

namespace snip {

void GrownupGate::Describe(ClassBuilder<GrownupGate>& c) {
    c.Field("Overlay", &GrownupGate::Overlay)
        .Field("Question", &GrownupGate::Question)
        .Field("Marks", &GrownupGate::Marks)
        .State("answer", &GrownupGate::shown)
        .State("typed", &GrownupGate::typed)
        .State("allsounds", &GrownupGate::allsounds)
        .Op("Press", &GrownupGate::Press)
        .Op("Close", &GrownupGate::Close);
}

void GrownupGate::Awake() {
    allsounds = FindBank<SoundManager>(*this);
    if (Overlay) Overlay->SetActive(false);
}

// Leaving the scene, or switching the gate off, forgets the attempt.
void GrownupGate::OnDisable() {
    pending.clear();
    typed = 0;
}

void GrownupGate::Ask(const ButtonBinding& binding) {
    if (!IsActiveAndEnabled() || !RequiredRef(*this, Overlay, "Overlay")) {
        LogLine("GrownupGate: " + binding.className + "." + binding.op + " not called: the gate cannot open");
        return;
    }
    // A further binding joins the open attempt and leaves the question and progress as they are.
    const bool fresh = pending.empty();
    pending.push_back(binding);
    if (!fresh) return;
    // The previous answer goes in so that the new one can differ from it.
    answer = NewGateAnswer(GetWorld().Random(), answer);
    shown.assign(answer.begin(), answer.end());
    typed = 0;
    if (RequiredRef(*this, Question, "Question")) Question->text = GateQuestionText(answer);
    ShowMarks();
    Overlay->SetActive(true);
    ClipPlay(allsounds, 19);
}

void GrownupGate::Press(int digit) {
    // This also keeps the index below in range, since typed stays under kGateDigits while an
    // attempt is open.
    if (pending.empty()) return;
    OneShot(allsounds, 47);
    if (digit != answer[typed] - '0') return End("a wrong number");
    ++typed;
    ShowMarks();
    if (typed < kGateDigits) return;
    std::vector<ButtonBinding> pass;
    // Taken out before End, which clears the list and reads an empty one as success.
    pass.swap(pending);
    End("the right answer");
    // A call may load another scene and free this gate at once: keep nothing of it after.
    const World& w = GetWorld();
    for (const ButtonBinding& b : pass) {
        b.Run(w);
        // Once the gate is gone the remaining bindings are dropped.
        if (!w.Alive(static_cast<const Component*>(this))) return;
    }
}

void GrownupGate::Close() {
    if (!pending.empty()) End("closing it");
}

void GrownupGate::End(const char* why) {
    const std::string what =
        pending.empty() ? "opens the way" : "ends the attempt; " + pending.front().className + "." + pending.front().op + " not called";
    LogLine(std::string("GrownupGate: ") + why + " " + what);
    pending.clear();
    typed = 0;
    if (Overlay) Overlay->SetActive(false);
}

void GrownupGate::ShowMarks() {
    // With typed at 2, marks 0 and 1 show and the rest are hidden.
    for (size_t i = 0; i < Marks.size(); ++i)
        if (Marks[i]) Marks[i]->SetActive(static_cast<int>(i) < typed);
}

}  // namespace snip
