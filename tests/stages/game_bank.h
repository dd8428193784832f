#pragma once
// A clip bank laid out as the game's own ("Bank", 54 clips, its own audio
// source), so tests can tell the ironing and working stages' clips apart:
// 15 steam, 21 chime, 22 chimes, 29 twirl, 32 tada, 41 swoosh_open,
// 45 rustle, 49 iron, 50 magic, 51 start, 52 cheer, 53 pop; every
// other index "sounds/dot".
#include <map>
#include <string>

namespace snip::test {

inline std::string GameBankObjects() {
    const std::map<int, const char*> clips{{15, "steam"}, {21, "chime"},  {22, "chimes"},       {29, "twirl"},
                                           {32, "tada"},  {41, "swoosh_open"}, {45, "rustle"}, {49, "iron"},
                                           {50, "magic"}, {51, "start"},  {52, "cheer"},        {53, "pop"}};
    std::string sounds;
    for (int i = 0; i < 54; ++i) {
        const auto it = clips.find(i);
        sounds += std::string(i ? ", " : "") + "\"sounds/" + (it == clips.end() ? "dot" : it->second) + "\"";
    }
    return R"({"name": "Bank", "components": [{"class": "AudioSource"},
               {"class": "SoundManager", "audiosource": "Bank", "sounds": [)" +
           sounds + R"(]}]}, {"name": "Game", "components": [{"class": "GameManager"}]})";
}

}  // namespace snip::test
