#pragma once
// Every component class the game's scenes may name: the engine's and the
// game's, registered once for the game, its tests and the scene-file fuzzer.
namespace snip {

class ClassRegistry;

void RegisterGameClasses(ClassRegistry& registry);

}  // namespace snip
