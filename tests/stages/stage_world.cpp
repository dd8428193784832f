/*
 * Puts together a game world for tests from the real components and systems, with its scenes read
 * out of a temporary folder. The constructor connects assets, services and systems before a scene
 * is loaded, then a load call puts one scene file into that folder and has the world read it. Time
 * moves only when a test asks for frames, after which objects are looked up by path and the audio
 * event list tells what was played. Failed loads and lookups throw, so a test stops at the cause.
 */
#include "tests/stages/stage_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/anim/anim_components.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/register_ui.h"
#include "shell/register_shell.h"
#include "stages/register_stages.h"

namespace snip::test {

namespace fs = std::filesystem;

fs::path SourceDir() { return SNIP_SOURCE_DIR; }

// Built on the first call and shared by every world after it.
const ClassRegistry& StageRegistry() {
    static const ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterUiComponents(reg);
        RegisterTweenComponents(reg);
        RegisterAnimComponents(reg);
        RegisterPhysicsComponents(reg);
        reg.Add<AudioSource>("AudioSource");
        RegisterShellComponents(reg);
        RegisterStageComponents(reg);
        return reg;
    }();
    return r;
}

namespace {

// Turns a prefixed asset name into a file: with prefix "sprites/" and ext ".svg", "sprites/dress"
// becomes dress.svg in `folder`. On failure `why` holds the reason.
bool Resolve(const std::string& name, const std::string& prefix, const fs::path& folder, const char* ext,
             fs::path& file, std::string& why) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind(prefix, 0) != 0) {
        why = "expected a name starting with \"" + prefix + "\"";
        return false;
    }
    file = folder / (name.substr(prefix.size()) + ext);
    if (!fs::exists(file)) {
        why = "no file " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool StageAssets::ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) {
    fs::path file;
    if (!Resolve(name, "sprites/", SourceDir() / "assets/sprites", ".svg", file, why)) return false;
    out.name = name;
    out.file = file;
    return true;
}

// Clips come from the build folder, unlike the sprites, which come from the source tree. A file
// that exists but gives no clip also counts as unresolved.
bool StageAssets::ResolveClip(const std::string& name, ClipRef& out, std::string& why) {
    fs::path file;
    if (!Resolve(name, "sounds/", fs::path(SNIP_BUILD_DIR) / "assets/sounds", ".wav", file, why)) return false;
    out.name = name;
    out.clip = audio_.LoadClip(name, file);
    if (!out.clip) why = "the clip did not decode";
    return out.clip != nullptr;
}

StageWorld::StageWorld(int screenWidth, int screenHeight) {
    std::random_device rd;
    // The random suffix gives each world a folder of its own, so tests running side by side don't
    // overwrite each other's scenes.
    dir = fs::temp_directory_path() / ("snip-stages-" + std::to_string(rd()));
    fs::create_directories(dir);
    audio = MakeAudio(true);
    assets = std::make_unique<StageAssets>(*audio);
    prefs = std::make_unique<PrefsStore>(dir / "prefs");
    screen = {screenWidth, screenHeight};

    ProjectSettings s;
    s.buildScenes = {"Stage", "Level2Selection"};
    s.scenesFolder = dir;
    world = std::make_unique<World>(s, StageRegistry());
    world->SetAssets(assets.get());
    world->SetService(audio.get());
    world->SetService(prefs.get());
    world->SetService(&screen);
    pointer = std::make_unique<PointerInput>(*world);
    world->AddSystem(pointer.get());
    world->SetService(pointer.get());
    world->AddSystem(&physics_);
    world->SetService(&physics_);
    tweens_ = std::make_unique<TweenSystem>(*world);
    anim_ = std::make_unique<AnimSystem>(*world);
    audioSystem_ = std::make_unique<AudioSystem>(*audio);
    world->AddSystem(audioSystem_.get());
}

StageWorld::~StageWorld() {
    world.reset();  // before the systems it runs
    std::error_code ec;
    // The error_code form does not throw on a file it can't delete, which matters inside a
    // destructor.
    fs::remove_all(dir, ec);
}

void StageWorld::Load(const std::string& json) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // world reads it.
    std::ofstream(dir / "Stage.json") << json;
    if (!world->LoadSceneNow("Stage")) throw std::runtime_error("the test scene did not load (see the log)");
}

void StageWorld::LoadGameScene(const std::string& name) {
    fs::copy_file(SourceDir() / "scenes" / (name + ".json"), dir / (name + ".json"),
                  fs::copy_options::overwrite_existing);
    if (!world->LoadSceneNow(name)) throw std::runtime_error("scene " + name + " did not load (see the log)");
}

void StageWorld::Frames(int n) {
    // The step is fixed, so timings repeat exactly: Seconds(2.6) becomes 156 ticks.
    for (int i = 0; i < n; ++i) world->Tick(1.0 / 60);
}

SceneObject& StageWorld::At(const std::string& path) const {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object \"" + path + "\" in the loaded scenes");
    return *o;
}

// `from` is an index into the event list, usually an earlier AudioMark(). The result keeps the
// order of playing and repeats.
std::vector<std::string> StageWorld::Played(const AudioSource& source, size_t from) const {
    std::vector<std::string> clips;
    const auto& events = audio->Events();
    for (size_t i = from; i < events.size(); ++i)
        if ((events[i].kind == AudioEvent::Play || events[i].kind == AudioEvent::OneShot) &&
            events[i].source == source.Id())
            clips.push_back(events[i].clip);
    return clips;
}

std::string BankObjects() {
    std::string sounds;
    for (int i = 0; i < 54; ++i) {
        const char* clip = i == 0    ? "sounds/start"
                           : i == 19 ? "sounds/whoosh"
                           : i == 40 ? "sounds/tada"
                           : i == 47 ? "sounds/click"
                           : i == 48 ? "sounds/dot"
                                     : "sounds/pop";
        sounds += std::string(i ? ", " : "") + "\"" + clip + "\"";
    }
    return R"({"name": "Bank", "components": [{"class": "AudioSource"},
                                       {"class": "SoundManager", "audiosource": "Bank", "sounds": [)" +
           sounds + "]}]}";
}

}  // namespace snip::test
