#pragma once
// A small scene with the sound plumbing as the game lays it out: the clip
// bank (54 clips; 19 and 47 distinct), the mute manager with its own and
// its child's source, and the sound toggle.
#include <string>

namespace snip::test {

// The bank's clip at each index: "sounds/whoosh" at 19, "sounds/click" at 47, "sounds/pop" elsewhere.
std::string BankClips();

// Scene JSON: "Bank" (SoundManager), "Mute" with child "Music" (SoundsManager),
// "Canvas/Toggle" (Image + OnOFSounds) and `extra` objects appended (JSON text
// starting with a comma, or empty).
std::string SoundScene(const std::string& extra = "");

}  // namespace snip::test
