#pragma once
// Registers "AudioSource".
namespace snip {
class ClassRegistry;
void RegisterAudioComponents(ClassRegistry& registry);
}  // namespace snip
