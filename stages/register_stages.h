#pragma once
// Adds the dress-making stages' component classes to the registry under the
// names scene data uses.
namespace snip {

class ClassRegistry;

void RegisterStageComponents(ClassRegistry& registry);

}  // namespace snip
