/*
 * Adds to its own y angle on every update and writes all three angles back; a 0.02 s frame adds 2
 * degrees.
 */
#include "shell/rotate.h"

#include "platform/core/world.h"

namespace snip {

void Rotate::Start() { angle = Object().EulerAngles(); }

void Rotate::Update() {
    angle.y += static_cast<float>(GetWorld().DeltaTime() * 100);
    Object().SetEulerAngles(angle);
}

}  // namespace snip
