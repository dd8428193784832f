#pragma once
// Reads and writes the value a tween animates on an object. "alpha" fades
// the object's CanvasGroup when it has one, else its Graphic's colour.
#include <string>

#include "platform/core/scene_object.h"
#include "platform/tween/tween_def.h"

namespace snip {

// False when the object lacks what the property needs (a rect transform for
// anchoredPosition, a Graphic for color, a Graphic or CanvasGroup for alpha).
bool ReadTweenProperty(const SceneObject& o, TweenProperty p, TweenValue& out);
void WriteTweenProperty(SceneObject& o, TweenProperty p, const TweenValue& v);
// What the object lacks for the property, for the log ("" when nothing).
std::string TweenPropertyMissing(const SceneObject& o, TweenProperty p);

}  // namespace snip
