/*
 * Shifts Content by PosY on each call and publishes one instance through a static pointer.
 */
#include "shell/scroll_view_script.h"

#include "platform/core/singleton.h"
#include "shell/required_ref.h"

namespace snip {

ScrollViewScript* ScrollViewScript::Instance = nullptr;

void ScrollViewScript::Describe(ClassBuilder<ScrollViewScript>& c) {
    c.Field("Content", &ScrollViewScript::Content)
        .Field("PosY", &ScrollViewScript::PosY)
        .Op("scrollContent", &ScrollViewScript::scrollContent);
}

// Overwrites without a check, so a newer copy takes over from an older one.
void ScrollViewScript::Awake() { Instance = this; }
void ScrollViewScript::OnDestroy() { ReleaseInstance(this, Instance); }

void ScrollViewScript::scrollContent() {
    if (!RequiredRef(*this, Content, "Content")) return;
    const Vec3 p = Content->WorldPosition();
    // With PosY 2, content at (1, 5, 3) goes to (1, 7, 0).
    Content->SetWorldPosition({p.x, p.y + PosY, 0});
}

}  // namespace snip
