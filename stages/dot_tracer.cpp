/*
 * Moves one dress's tracing tool with the pointer and counts the dots it touches. The dress colour
 * selects a table row with the dots' tag, the counter in PintingMaager and the moment the dots
 * hint goes. Start records the home position, a drag dims the tool and moves it, and the end of
 * the drag undoes the dimming and returns it home. Touching a dot shows the dot's image and turns
 * off the tool's own image and collider, so the count is kept in PintingMaager rather than in the
 * tracer.
 */
#include "stages/dot_tracer.h"

#include <array>

#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/image.h"
#include "shell/bank_clip.h"
#include "stages/pinting_maager.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

struct TracerRow {
    std::string_view dotTag;
    int PintingMaager::*counter;
    bool hintHiddenOnEveryDrag;  // false: once, at drag begin
    // The number closing each list is how many entries it holds: seven for blue, which has no
    // CessorSound slot, and eight for the others.
    TracerFields fields;
};

using S = TracerSlot;

// By DressColour.
constexpr std::array<TracerRow, kDressCount> kTracers{{
    {"bluecollission", &PintingMaager::bluepoint, false,
     {{{"canvas", S::Canvas}, {"startpositin", S::StartPosition}, {"recttransfrom", S::Rect},
       {"canvasgroup", S::Group}, {"allsounds", S::Sounds}, {"blueindicator", S::DotsHint},
       {"cessorindicator", S::ScissorsHint}},
      7}},
    {"PointCollission", &PintingMaager::Greenpoint, true,
     {{{"canvas", S::Canvas}, {"recttransfrom", S::Rect}, {"canvasgroup", S::Group},
       {"startpositin", S::StartPosition}, {"allsounds", S::Sounds}, {"cessorsound", S::CessorSound},
       {"cessorindicator", S::ScissorsHint}, {"Greenindicator", S::DotsHint}},
      8}},
    {"pinkcollission", &PintingMaager::Pinkpoint, true,
     {{{"canvas", S::Canvas}, {"startpositin", S::StartPosition}, {"recttransfrom", S::Rect},
       {"canvasgroup", S::Group}, {"allsounds", S::Sounds}, {"cessorsound", S::CessorSound},
       {"pinkindicator", S::DotsHint}, {"indicatorcessor", S::ScissorsHint}},
      8}},
    {"purplecollission", &PintingMaager::Purplepoint, true,
     {{{"canvas", S::Canvas}, {"startpositin", S::StartPosition}, {"recttransfrom", S::Rect},
       {"canvasgroup", S::Group}, {"purpleindicator", S::DotsHint}, {"cessorindicator", S::ScissorsHint},
       {"allsounds", S::Sounds}, {"cessorsound", S::CessorSound}},
      8}},
    {"RedPoint", &PintingMaager::Redpoint, true,
     {{{"canvas", S::Canvas}, {"startpositin", S::StartPosition}, {"recttransfrom", S::Rect},
       {"canvasgroup", S::Group}, {"RedCessorindicator", S::ScissorsHint}, {"Reddotsindicator", S::DotsHint},
       {"allsounds", S::Sounds}, {"cessorsound", S::CessorSound}},
      8}},
}};

constexpr int kStartClip = 0;
constexpr int kDotClip = 48;
constexpr int kDotsPerLine = 11;
constexpr float kHeldAlpha = 0.8f;

const TracerRow& RowOf(DressColour c) { return kTracers[Index(c)]; }

template <class T>
void Enable(T* c, bool on) {
    if (c) c->SetEnabled(on);
}

}  // namespace

const TracerFields& TracerFieldsOf(DressColour colour) { return RowOf(colour).fields; }

void DotTracer::Awake() {
    allsounds = FindBank<SoundManager>(*this);
    // Without a rect this stays null, and OnDrag then leaves the tool where it is.
    recttransfrom = Object().HasRect() ? &Object() : nullptr;
    canvasgroup = GetComponent<CanvasGroup>();
}

void DotTracer::Start() {
    // Taken once, before any drag, because OnEndDrag sends the tool back to this position.
    const Vec3 p = Object().LocalPosition();
    startpositin = {p.x, p.y};
    StartSequence(soundplay(), "soundplay");
}

Sequence DotTracer::soundplay() {
    co_await Wait(1);
    ClipPlay(allsounds, kStartClip);
}

void DotTracer::OnBeginDrag(const PointerEvent&) {
    if (!RowOf(colour_).hintHiddenOnEveryDrag) SetActive(dotsHint, false);
    if (canvasgroup) {
        canvasgroup->alpha = kHeldAlpha;
        // While this is false the pointer can reach what lies under the held tool. OnEndDrag has
        // to set it back, or the tool could not be picked up again.
        canvasgroup->blocksRaycasts = false;
    }
}

void DotTracer::OnDrag(const PointerEvent& ev) {
    // Repeating this on each move also hides a hint that is shown again in the middle of a drag.
    if (RowOf(colour_).hintHiddenOnEveryDrag) SetActive(dotsHint, false);
    if (!recttransfrom) return;
    // A missing canvas reference falls back to the canvas the tracer is drawn on.
    const Canvas* c = canvas ? canvas : CanvasOf(Object());
    // Pointer movement is in screen pixels and the anchored position in canvas units, so a delta
    // of 30 at a scale factor of 1.5 moves the tool by 20. A missing canvas or a factor that is
    // not positive counts as 1, which avoids dividing by zero.
    const float scale = c && c->scaleFactor > 0 ? c->scaleFactor : 1;
    recttransfrom->SetAnchoredPosition(recttransfrom->AnchoredPosition() + ev.delta / scale);
}

void DotTracer::OnEndDrag(const PointerEvent&) {
    if (canvasgroup) {
        canvasgroup->alpha = 1;
        canvasgroup->blocksRaycasts = true;
    }
    Object().SetLocalPosition({startpositin.x, startpositin.y, 0});
}

void DotTracer::OnTriggerEnter2D(SceneObject& other) {
    const TracerRow& row = RowOf(colour_);
    if (other.Tag() != row.dotTag) return;
    auto* dotCollider = other.Get<CircleCollider2D>();
    // Two colliders of the tracer can enter one dot in the same physics step;
    // the dot counts on the first contact only.
    if (dotCollider && !dotCollider->Enabled()) return;
    ClipPlay(allsounds, kDotClip);
    PintingMaager* counts = PintingMaager::Instance;
    if (counts) ++(counts->*row.counter);
    Enable(other.Get<Image>(), true);
    Enable(GetComponent<Image>(), false);
    Enable(GetComponent<CircleCollider2D>(), false);
    // Switching the dot's collider off is what makes the check above turn away a second contact.
    Enable(dotCollider, false);
    // The tenth dot leaves the counter at 10; the eleventh resets it to 0 for the next line and
    // shows the scissors hint.
    if (counts && counts->*row.counter == kDotsPerLine) {
        counts->*row.counter = 0;
        SetActive(scissorsHint, true);
    }
}

}  // namespace snip
