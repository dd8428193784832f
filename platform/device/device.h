#pragma once
// What the game asks of the device it runs on: its memory, its identity, the
// system browser, and the way to end the game.
#include <string>

#include "platform/device/number_format.h"

namespace snip {

struct DeviceSettings {
    std::string packageId;
    std::string version;
    int memoryOverrideMB = -1;
    NumberFormat numbers;  // how the device writes numbers
};

class Device {
public:
    explicit Device(DeviceSettings s);
    int SystemMemoryMB() const;  // the override if >= 0, else SDL_GetSystemRAM()
    const std::string& PackageId() const;
    const std::string& Version() const;
    const NumberFormat& Numbers() const { return settings_.numbers; }
    // Opens an http or https address in the system's browser (see url_opener.h).
    // Anything else is refused with a log line. True when it was handed over.
    bool OpenURL(const std::string& url);
    void Quit();  // asks the game to end; the frame loop reads it
    bool QuitRequested() const;

private:
    DeviceSettings settings_;
    bool quitRequested_ = false;
};

}  // namespace snip
