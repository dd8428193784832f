#pragma once
// Checks an animator's clips against the object that carries it: every
// track's path names an object below it that has what the property sets,
// every event names an operation of one of the object's components, with
// the argument that operation takes. Problems go to the loader's context
// at the place of the offending value.
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/core/field_codec.h"

namespace snip {

bool CheckClipsAgainst(SceneObject& animatorObject, const std::vector<AnimClip>& clips, FieldContext& c);

// The component of `o` that runs the operation `op` (the first that has it), or null.
Component* OperationTarget(const SceneObject& o, std::string_view op, const OperationInfo** info);

}  // namespace snip
