#pragma once
// A reference the scene data left empty is a fault of the scene, not a
// reason to crash: the component says which one and skips the step.
#include <string_view>

#include "platform/core/component.h"

namespace snip {

// True when `ref` is set; otherwise logs
// "<Class> on \"<object path>\": \"<field>\" is not set in the scene data".
bool RequiredRef(const Component& self, const void* ref, std::string_view field);

}  // namespace snip
