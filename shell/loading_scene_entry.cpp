/*
 * Starts the living LoadingLevel's wait again on a repeat visit, and does nothing when none lives.
 */
#include "shell/loading_scene_entry.h"

#include "shell/loading_level.h"

namespace snip {

void LoadingSceneEntry::Awake() {
    if (LoadingLevel::instance) LoadingLevel::instance->LoadScene();
}

}  // namespace snip
