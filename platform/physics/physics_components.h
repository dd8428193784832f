#pragma once
// Registers the collider components under their scene names,
// "BoxCollider2D" and "CircleCollider2D".
namespace snip {

class ClassRegistry;

void RegisterPhysicsComponents(ClassRegistry& registry);

}  // namespace snip
