// Fuzz entry for the play-script parser: any bytes give commands or an error
// naming the line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<snip::ScriptCommand> commands;
    std::string error;
    snip::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.play", commands, error);
    return 0;
}
