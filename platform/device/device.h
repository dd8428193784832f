#pragma once
// What the game asks of the device it runs on: its memory, its identity, the
// system browser, and the way to end the game.
#include <string>

namespace snip {

struct DeviceSettings {
    std::string packageId;
    std::string version;
    int memoryOverrideMB = -1;
};

class Device {
public:
    explicit Device(DeviceSettings s);
    int SystemMemoryMB() const;  // the override if >= 0, else SDL_GetSystemRAM()
    const std::string& PackageId() const;
    const std::string& Version() const;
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
