/*
 * Moves the piece with the pointer and counts its contacts with the basket. Awake records the
 * resting place that OnEndDrag restores, so a catch happens during the drag and does not keep the
 * piece there.
 */
#include "sandbox/sandbox_piece.h"

#include <algorithm>

#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/device/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace snip {

void SandboxPiece::Describe(ClassBuilder<SandboxPiece>& c) {
    c.Field("progress", &SandboxPiece::progress).State("caught", &SandboxPiece::caught);
}

void SandboxPiece::Awake() { start_ = Object().AnchoredPosition(); }

void SandboxPiece::OnDrag(const PointerEvent& e) {
    Canvas* canvas = CanvasOf(Object());
    // The canvas scale turns pointer distance into canvas units: a delta of 30 at scale 2 moves
    // the piece by 15.
    float scale = canvas ? canvas->scaleFactor : 1;
    Object().SetAnchoredPosition(Object().AnchoredPosition() + e.delta / scale);
}

void SandboxPiece::OnEndDrag(const PointerEvent&) { Object().SetAnchoredPosition(start_); }

void SandboxPiece::OnTriggerEnter2D(SceneObject& other) {
    if (other.Name() != "Basket") return;
    ++caught;
    if (auto* sound = other.Get<AudioSource>()) sound->Play();
    if (auto* sparkles = other.Get<ParticleSystem>()) sparkles->Play();
    // From an empty bar the fourth catch fills it; later ones still count but leave it at 1.
    if (progress) progress->fillAmount = std::min(1.0f, progress->fillAmount + 0.25f);
    LogLine("Sandbox: the piece reached the basket (" + std::to_string(caught) + ")");
}

}  // namespace snip
