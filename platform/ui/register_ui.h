#pragma once
// Adds every UI component class to the registry by the name scene data uses.
namespace snip {

class ClassRegistry;

void RegisterUiComponents(ClassRegistry& registry);

}  // namespace snip
