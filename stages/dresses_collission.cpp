/*
 * Matches the object's own name and the touched object's name against a table with one row per
 * dress colour, and runs the whole placing within the single trigger call when both fit one row.
 * Start finds the sound bank and disables the item buttons, which wait for a placing to enable
 * them through buttonTrue. The same two button operations are registered by name in Describe, so
 * they can also be called from outside this class.
 */
#include "stages/dresses_collission.h"

#include <array>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/bank_clip.h"
#include "stages/dress_colour.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

struct PlacingRow {
    std::string_view piece;  // the dress piece's own name
    std::string_view place;  // its place on the doll
    int clip;
};

// By DressColour; the blue and the red dress share their clip.
constexpr std::array<PlacingRow, kDressCount> kPlacing{{
    {"BlueDress", "CollissionBlueDress", 32},
    {"GreenDress", "CollissionGreenDress", 21},
    {"PinkDress", "CollissionPinkDress", 22},
    {"PurpleDress", "CollissionPurpleDress", 29},
    {"RedDress", "CollissionRedDress", 32},
}};

}  // namespace

void DressesCollission::Describe(ClassBuilder<DressesCollission>& c) {
    c.Field("defaultdress", &DressesCollission::defaultdress)
        .Field("buttons", &DressesCollission::buttons)
        .State("allsounds", &DressesCollission::allsounds)
        .Field("dressparticle", &DressesCollission::dressparticle)
        .Field("Indicator", &DressesCollission::Indicator)
        .Op("buttonfalse", &DressesCollission::buttonfalse)
        .Op("buttonTrue", &DressesCollission::buttonTrue);
}

void DressesCollission::Start() {
    allsounds = FindBank<SoundManager>(*this);
    buttonfalse();
}

void DressesCollission::buttonfalse() { SwitchButtons(false); }
void DressesCollission::buttonTrue() { SwitchButtons(true); }

void DressesCollission::SwitchButtons(bool on) {
    // Empty slots and objects without a Button are skipped, so the list may have gaps. The
    // component is switched, not its object, which keeps its active state.
    for (SceneObject* o : buttons)
        if (Button* b = o ? o->Get<Button>() : nullptr) b->SetEnabled(on);
}

void DressesCollission::OnTriggerEnter2D(SceneObject& other) {
    for (const PlacingRow& row : kPlacing) {
        // Both names must fit the same row, case included. BlueDress touching CollissionBlueDress
        // takes the first row and plays clip 32; BlueDress touching CollissionRedDress fits none.
        if (Object().Name() != row.piece || other.Name() != row.place) continue;
        SetActive(Indicator, true);
        if (dressparticle) dressparticle->Play();
        ClipPlay(allsounds, row.clip);
        buttonTrue();
        SetActive(defaultdress, false);
        if (Animator* a = other.Get<Animator>()) a->SetEnabled(true);
        if (Image* image = other.Get<Image>()) image->SetEnabled(true);
        Object().SetActive(false);
        return;
    }
}

}  // namespace snip
