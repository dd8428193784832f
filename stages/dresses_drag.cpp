/*
 * Supplies the creation, drag and release steps of DraggableTool that switch the piece's box
 * collider; a piece without one still drags.
 */
#include "stages/dresses_drag.h"

#include "platform/physics/box_collider_2d.h"
#include "stages/scene_refs.h"
#include "stages/working_items_enables.h"

namespace snip {

void DressesDrag::SwitchCollider(bool on) {
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

void DressesDrag::OnCreated() { SwitchCollider(false); }

void DressesDrag::BeforeDragMove() {
    if (WorkingItemsEnables* w = WorkingItemsEnables::Instance) {
        SetActive(w->Hand, false);
        SetActive(w->indicaoritem, false);
    }
    // Needed on every drag event, because the previous pointer up left the collider on.
    SwitchCollider(false);
}

void DressesDrag::BeforeReturn() { SwitchCollider(true); }

}  // namespace snip
