/*
 * Makes the audio source component known to the class registry.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/audio_source.h"

namespace snip {
void RegisterAudioComponents(ClassRegistry& registry) { registry.Add<AudioSource>("AudioSource"); }
}  // namespace snip
