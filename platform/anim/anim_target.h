#pragma once
// Where a track's values land: the object at the track's path below the
// animator, and the part of it the property sets. "alpha" fades the
// object's CanvasGroup when it has one, else its Graphic's colour.
#include <string>
#include <string_view>

#include "platform/anim/anim_clip.h"
#include "platform/core/scene_object.h"

namespace snip {

// The object at a path of child names below `from` ("" is `from` itself); null when missing.
SceneObject* FindBelow(SceneObject& from, std::string_view path);

// What the object lacks for the property, for messages ("" when nothing).
std::string AnimTargetMissing(const SceneObject& o, AnimProperty p);

// Writes the `dims` numbers of a numeric or active track.
void WriteAnimValue(SceneObject& o, AnimProperty p, int dims, const float* v);
void WriteAnimSprite(SceneObject& o, const SpriteRef& sprite);

}  // namespace snip
