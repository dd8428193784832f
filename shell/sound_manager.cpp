/*
 * Manages which clip bank is reachable through each class's static pointer, using the shared
 * singleton helpers. The two pointers are separate, so a SoundManager and a SoundManager2 can live
 * side by side.
 */
#include "shell/sound_manager.h"

#include "platform/core/singleton.h"

namespace snip {

SoundManager* SoundManager::instance = nullptr;
SoundManager2* SoundManager2::instance = nullptr;

void SoundManager::Awake() { KeepFirstInstance(this, instance); }
void SoundManager::OnDestroy() { ReleaseInstance(this, instance); }
void SoundManager2::Awake() { KeepFirstInstance(this, instance); }
void SoundManager2::OnDestroy() { ReleaseInstance(this, instance); }

}  // namespace snip
