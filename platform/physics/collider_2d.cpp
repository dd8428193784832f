/*
 * Passes a component's life-cycle calls on to the world's PhysicsSystem. The pointer is looked up
 * on enable and kept; while it is null, the other calls do nothing.
 */
#include "platform/physics/collider_2d.h"

#include <string>

#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/physics/physics_system.h"

namespace snip {

// Objects freed without OnDestroy (never woken, or a world torn down) end here.
Collider2D::~Collider2D() {
    // Skipped after OnDestroy, since Release clears system_.
    if (system_) system_->Release(*this);
}

void Collider2D::OnEnable() {
    if (!system_) system_ = GetWorld().Service<PhysicsSystem>();
    if (system_) {
        system_->Attach(*this);
        return;
    }
    // Logged once per component, though each later enable looks for the service again.
    if (!noSystemLogged_)
        LogLine(std::string(ClassName()) + " on \"" + Object().Path() +
                "\": the world has no PhysicsSystem service; the collider touches nothing");
    noSystemLogged_ = true;
}

void Collider2D::OnDisable() {
    if (system_) system_->Detach(*this);
}

void Collider2D::OnDestroy() {
    if (system_) system_->Release(*this);
}

}  // namespace snip
