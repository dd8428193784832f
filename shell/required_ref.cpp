/*
 * Turns a null check into a yes-or-no answer with a log line, so callers can skip just the step
 * that needs the reference.
 */
#include "shell/required_ref.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/device/log.h"

namespace snip {

bool RequiredRef(const Component& self, const void* ref, std::string_view field) {
    if (ref) return true;
    LogLine(std::string(self.ClassName()) + " on \"" + self.Object().Path() + "\": \"" + std::string(field) +
            "\" is not set in the scene data");
    return false;
}

}  // namespace snip
