/*
 * Ties the two sandbox classes to the names that scene data uses.
 */
#include "sandbox/register_sandbox.h"

#include "sandbox/sandbox_panel.h"
#include "sandbox/sandbox_piece.h"

namespace snip {
void RegisterSandboxComponents(ClassRegistry& registry) {
    registry.Add<SandboxPiece>("SandboxPiece");
    registry.Add<SandboxPanel>("SandboxPanel");
}
}  // namespace snip
