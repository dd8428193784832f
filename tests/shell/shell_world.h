#pragma once
// A game world for the shell's tests: the real registry of shell classes
// plus the platform classes the scenes use, real services (prefs on disk,
// silent audio measuring the synthesised clips, device, tweens) and the
// stand-in of the second ad network. Scenes are written into a temporary
// folder, or copied there from the game's scenes folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/stand_in_second_ad_network_sdk.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/screen.h"

namespace snip::test {

std::filesystem::path SourceDir();  // the source tree
std::filesystem::path BuildDir();   // the build folder (synthesised clips in assets/sounds)
std::filesystem::path TempDir(const std::string& label);

const ClassRegistry& ShellRegistry();

// Sprites from the source tree's assets, clips from the build's synthesised ones.
class TestAssets : public AssetCatalog {
public:
    explicit TestAssets(AudioService& audio) : audio_(audio) {}
    bool ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) override;
    bool ResolveClip(const std::string& name, ClipRef& out, std::string& why) override;

private:
    AudioService& audio_;
};

struct ShellWorldOptions {
    std::vector<std::string> build{"A", "B"};
    std::filesystem::path prefsDir;  // empty: a fresh folder of its own
    std::string storeUrl = "https://store.example";
    std::string privacyPolicyUrl = "https://snipstitch.example/privacy.html";
    std::string packageId = "com.snipstitch.kids";

    ShellWorldOptions& WithBuild(std::vector<std::string> b) { return build = std::move(b), *this; }
    ShellWorldOptions& WithPrefs(std::filesystem::path p) { return prefsDir = std::move(p), *this; }
    ShellWorldOptions& WithStore(std::string u) { return storeUrl = std::move(u), *this; }
    ShellWorldOptions& WithPrivacy(std::string u) { return privacyPolicyUrl = std::move(u), *this; }
    ShellWorldOptions& WithPackage(std::string id) { return packageId = std::move(id), *this; }
};

class ShellWorld {
public:
    explicit ShellWorld(ShellWorldOptions options = {});
    ~ShellWorld();
    ShellWorld(const ShellWorld&) = delete;
    ShellWorld& operator=(const ShellWorld&) = delete;

    void WriteScene(const std::string& name, const std::string& json) const;
    void CopyGameScene(const std::string& name) const;  // from the game's scenes folder
    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The scene object at `path`; throws (failing the test) when there is none.
    SceneObject& At(const std::string& path) const;

    std::filesystem::path dir;
    std::filesystem::path prefsDir;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<TestAssets> assets;
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Device> device;
    StandInSecondAdNetworkSdk ads;
    Screen screen;
    std::unique_ptr<World> world;

private:
    bool ownPrefs_ = false;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AudioSystem> audioSystem_;
};

// Lines like "Play <object path> sounds/click" for the audio events since `from`.
std::vector<std::string> AudioLines(const ShellWorld& w, size_t from = 0);

}  // namespace snip::test
