#pragma once
// Null-safe steps on the references that scene data fills in: a missing
// reference or an index past an array is a fault of the scene data, which
// these helpers turn into "nothing happens" rather than a crash.
#include <vector>

#include "platform/core/scene_object.h"

namespace snip {

inline void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

// The element at `i`, or null when the array is shorter.
inline SceneObject* At(const std::vector<SceneObject*>& objects, size_t i) {
    return i < objects.size() ? objects[i] : nullptr;
}

}  // namespace snip
