#pragma once
// A game world for the stages' tests: the real registry (platform, shell and
// stage classes), the real systems (pointer input, trigger physics, tweens,
// animation, silent audio measuring the synthesised clips) and a screen of
// any size. Scenes are written into a temporary folder, or copied there from
// the game's scenes folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"

namespace snip::test {

std::filesystem::path SourceDir();
const ClassRegistry& StageRegistry();

class StageAssets : public AssetCatalog {
public:
    explicit StageAssets(AudioService& audio) : audio_(audio) {}
    bool ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) override;
    bool ResolveClip(const std::string& name, ClipRef& out, std::string& why) override;

private:
    AudioService& audio_;
};

class StageWorld {
public:
    explicit StageWorld(int screenWidth = 1920, int screenHeight = 1080);
    ~StageWorld();
    StageWorld(const StageWorld&) = delete;
    StageWorld& operator=(const StageWorld&) = delete;

    // Writes the scene and loads it; fails the test on a load problem.
    void Load(const std::string& json);
    // Copies the game's own scene and loads it.
    void LoadGameScene(const std::string& name);

    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The object at `path` among the loaded scenes; throws when there is none.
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
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<StageAssets> assets;
    std::unique_ptr<PrefsStore> prefs;  // in its own folder under `dir`
    Screen screen;
    std::unique_ptr<World> world;
    std::unique_ptr<PointerInput> pointer;

private:
    PhysicsSystem physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AnimSystem> anim_;
    std::unique_ptr<AudioSystem> audioSystem_;
};

// A sound bank of 54 clips: "sounds/pop" everywhere but 0 "sounds/start",
// 19 "sounds/whoosh", 40 "sounds/tada", 47 "sounds/click", 48 "sounds/dot";
// as the JSON object "Bank" (its own audio source, as it survives scene
// loads) to put in a scene's "objects".
std::string BankObjects();

}  // namespace snip::test
