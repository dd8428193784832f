#pragma once
// How a play script names objects and their fields (the rules are listed at
// the top of script_runner.h). Each look-up that fails says why in `error`,
// without the script's file and line, which the runner adds.
#include <string>
#include <string_view>
#include <vector>

namespace snip {

class Component;
class SceneObject;
class World;
struct FieldInfo;

// The active objects carrying `tag`, in scene order (appended to `out`).
void TaggedObjects(const World& w, std::string_view tag, std::vector<SceneObject*>& out);

// The first component of class `cls` on an active object, or else on any object.
Component* FirstOfClass(const World& w, std::string_view cls);

// The one object `spec` names (a path, a bare name, "@Class" or the first of "#TAG").
SceneObject* FindTarget(const World& w, const std::string& spec, std::string& error);

// Every object `spec` names: each active one with the tag for "#TAG", else the one target.
bool FindTargets(const World& w, const std::string& spec, std::vector<SceneObject*>& out, std::string& error);

// The registered field "CLASS.FIELD" of the object's component of that class.
// With `settable`, only fields scene data may set; otherwise its state too.
const FieldInfo* FindField(SceneObject& o, const std::string& classField, bool settable, Component*& component,
                           std::string& error);

}  // namespace snip
