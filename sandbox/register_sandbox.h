#pragma once
// The sandbox scene's own components ("SandboxPiece", "SandboxPanel").
namespace snip {
class ClassRegistry;
void RegisterSandboxComponents(ClassRegistry& registry);
}  // namespace snip
