#pragma once
// Every loaded object as JSON: path, name, tag, own active flag, active in
// the hierarchy, screen rectangle when it has one, and each component with
// its class, enable flag and registered fields (references as object paths).
#include <nlohmann/json.hpp>

namespace snip {

class ScriptPointer;
class World;
class SceneObject;
class Component;

nlohmann::json DumpWorld(const World& w, const ScriptPointer* screen);
nlohmann::json DumpComponent(const World& w, const Component& c);

}  // namespace snip
