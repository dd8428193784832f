#pragma once
// A game world for the shell's and the stages' tests: the real registry of
// platform, shell and stage classes, real services (prefs on disk, silent
// audio measuring the synthesised clips, device, tweens, the game's own asset
// folders), the stand-in of the second ad network and a screen of any size.
// The stages also run pointer input, trigger physics and animation. Scenes
// are written into a temporary folder, or copied there from the game's
// scenes folder.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/stand_in_second_ad_network_sdk.h"
#include "platform/anim/anim_system.h"
#include "platform/assets/folder_assets.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"

namespace snip::test {

std::filesystem::path SourceDir();  // the source tree
std::filesystem::path BuildDir();   // the build folder (synthesised clips in assets/sounds)
std::filesystem::path TempDir(const std::string& label);

const ClassRegistry& GameRegistry();

struct GameWorldOptions {
    std::vector<std::string> build{"A", "B"};
    std::filesystem::path prefsDir;  // empty: a fresh folder of its own
    std::string storeUrl = "https://store.example";
    std::string privacyPolicyUrl = "https://snipstitch.example/privacy.html";
    std::string packageId = "com.snipstitch.kids";
    Screen screen;
    bool play = false;  // pointer input, trigger physics and animation run too

    GameWorldOptions& WithBuild(std::vector<std::string> b) { return build = std::move(b), *this; }
    GameWorldOptions& WithPrefs(std::filesystem::path p) { return prefsDir = std::move(p), *this; }
    GameWorldOptions& WithStore(std::string u) { return storeUrl = std::move(u), *this; }
    GameWorldOptions& WithPrivacy(std::string u) { return privacyPolicyUrl = std::move(u), *this; }
    GameWorldOptions& WithPackage(std::string id) { return packageId = std::move(id), *this; }
};

// The stages' scenes ("Stage", "Level2Selection"), played on a screen of that size.
GameWorldOptions StageOptions(int screenWidth = 1920, int screenHeight = 1080);

class GameWorld {
public:
    explicit GameWorld(GameWorldOptions options = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void WriteScene(const std::string& name, const std::string& json) const;
    void CopyGameScene(const std::string& name) const;  // from the game's scenes folder
    // Writes the first scene of the build and loads it; throws on a load problem.
    void Load(const std::string& json);
    // Copies the game's own scene and loads it; throws on a load problem.
    void LoadGameScene(const std::string& name);

    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The scene object at `path`; throws (failing the test) when there is none.
    SceneObject& At(const std::string& path) const;
    template <class T>
    T& Get(const std::string& path) const {
        T* c = At(path).Get<T>();
        if (!c) throw std::runtime_error("no such component on \"" + path + "\"");
        return *c;
    }
    // The clips played on a source (clip+play and one-shots) since the audio event `from`.
    std::vector<std::string> Played(const AudioSource& source, size_t from = 0) const;
    size_t AudioMark() const { return audio->Events().size(); }

    std::filesystem::path dir;
    std::filesystem::path prefsDir;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<FolderAssets> assets;
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Device> device;
    StandInSecondAdNetworkSdk ads;
    Screen screen;
    std::unique_ptr<World> world;
    std::unique_ptr<PointerInput> pointer;  // with `play` only

private:
    std::string firstScene_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AnimSystem> anim_;
    std::unique_ptr<AudioSystem> audioSystem_;
};

// Lines like "Play <object path> sounds/click" for the audio events since `from`.
std::vector<std::string> AudioLines(const GameWorld& w, size_t from = 0);

// A sound bank of 54 clips: "sounds/pop" everywhere but 0 "sounds/start",
// 19 "sounds/whoosh", 40 "sounds/tada", 47 "sounds/click", 48 "sounds/dot";
// as the JSON object "Bank" (its own audio source, as it survives scene
// loads) to put in a scene's "objects".
std::string BankObjects();

}  // namespace snip::test
