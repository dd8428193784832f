#pragma once
// The grown-up gate: stands in front of every button that leaves the game
// (the store page, the privacy policy, the promotion links). The button's
// binding names the gate ("gate": "GrownupGate", see
// platform/ui/button_gate.h); the click opens the gate's overlay with a new
// question instead of making the call, and only the right answer makes it,
// exactly as the binding says. A wrong number, the close button or a tap
// outside the panel ends the attempt: the overlay closes and nothing runs.
//
// The question is five numbers written in words, tapped in order on ten
// number keys that show digits (grownup_question.h). Why a child who cannot
// read does not pass by tapping around:
// - Such a child's taps do not depend on the words, so an attempt passes
//   only if its first five taps happen to be the five keys asked for. The
//   answer is drawn at random among 10 * 9 * 9 * 9 * 9 = 65,610 (no digit
//   repeats the one before; the next question differs from the last), so
//   whatever the child taps, one attempt passes with a chance of at most
//   1 in 65,609, well under 1 in 10,000.
// - That holds even if every tap lands on a number key. Taps on the close
//   button or around the panel end the attempt sooner, and drags press no
//   key at all; with the keys a quarter of the screen, the chance per
//   random tap is nearer 1 in 40 and per attempt 1 in 100 million.
// - Each attempt needs a new tap on the guarded button, and a new question
//   comes each time, so a child who watched a grown-up's taps cannot repeat
//   them. A window run draws a fresh seed every start (app/game_app.cpp).
// A grown-up reads five short words and taps five keys: a few seconds.
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/button_binding.h"
#include "platform/ui/button_gate.h"
#include "platform/ui/text.h"
#include "shell/grownup_question.h"
#include "shell/sound_manager.h"

namespace snip {

class GrownupGate : public Component, public ButtonGate {
public:
    static void Describe(ClassBuilder<GrownupGate>& c);
    void Awake() override;
    void OnDisable() override;

    // A guarded button was clicked: show the overlay with a new question and
    // keep the binding. A second binding of the same click joins the attempt.
    void Ask(const ButtonBinding& binding) override;
    // A number key: the next digit asked for moves the attempt on (the last
    // one runs the kept bindings, in order); any other ends it.
    void Press(int digit);
    // The close button and the shade around the panel: the attempt ends.
    void Close();

    bool Open() const { return !pending.empty(); }
    // The digits asked for now (for tests that answer like a grown-up).
    const GateAnswer& Answer() const { return answer; }
    int Typed() const { return typed; }

    SceneObject* Overlay = nullptr;            // shown while a question is open
    Text* Question = nullptr;                  // where the question is written
    std::vector<SceneObject*> Marks;           // one per digit, shown as it is tapped right

private:
    void End(const char* why);
    void ShowMarks();

    SoundManager* allsounds = nullptr;
    GateAnswer answer{};
    std::string shown;  // the answer as text, for dumps and scripts
    int typed = 0;
    std::vector<ButtonBinding> pending;
};

}  // namespace snip
