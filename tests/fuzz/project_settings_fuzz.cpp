// Fuzz entry for project.json: any bytes give settings or a located error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/project_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    snip::ProjectSettings::Parse(std::string(reinterpret_cast<const char*>(data), size), "project.json", error);
    return 0;
}
