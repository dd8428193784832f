/*
 * Answers from the settings given at construction, and turns to SDL or the browser opener for the
 * rest. Quitting only sets a flag.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <utility>

#include "platform/device/url_opener.h"

namespace snip {

Device::Device(DeviceSettings s) : settings_(std::move(s)) {}

int Device::SystemMemoryMB() const {
    // 0 is a valid override; a negative one asks SDL.
    return settings_.memoryOverrideMB >= 0 ? settings_.memoryOverrideMB : SDL_GetSystemRAM();
}

const std::string& Device::PackageId() const { return settings_.packageId; }

const std::string& Device::Version() const { return settings_.version; }

bool Device::OpenURL(const std::string& url) { return OpenInBrowser(url); }

void Device::Quit() { quitRequested_ = true; }

bool Device::QuitRequested() const { return quitRequested_; }

}  // namespace snip
