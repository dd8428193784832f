/*
 * Sets up a complete game world for tests, with its own temporary scenes folder, sound,
 * preferences and device. A test hands over scene JSON or names a game scene; the file is put in
 * that folder and loaded from there by the world. Time then passes only in fixed ticks, and sounds
 * are read back from the audio event log, starting at an index noted earlier. The services are
 * handed to the world as plain pointers, so they must outlive it.
 */
#include "tests/support/game/game_world.h"

#include <fstream>
#include <random>

#include "shell/game_classes.h"

namespace snip::test {

namespace fs = std::filesystem;

fs::path SourceDir() { return SNIP_SOURCE_DIR; }
fs::path BuildDir() { return SNIP_BUILD_DIR; }

// The random number keeps test processes running side by side out of each other's folders.
// Deleting the folder is left to the caller.
fs::path TempDir(const std::string& label) {
    std::random_device rd;
    fs::path d = fs::temp_directory_path() / ("snip-game-" + label + "-" + std::to_string(rd()));
    fs::create_directories(d);
    return d;
}

// The registry is filled on the first call and then shared by every world, as a const reference
// valid until the program ends.
const ClassRegistry& GameRegistry() {
    static const ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterGameClasses(reg);
        return reg;
    }();
    return r;
}

GameWorldOptions StageOptions(int screenWidth, int screenHeight) {
    GameWorldOptions o;
    // The first name is the one Load() writes its JSON under.
    o.build = {"Stage", "Level2Selection"};
    o.screen = {screenWidth, screenHeight};
    o.play = true;
    return o;
}

GameWorld::GameWorld(GameWorldOptions o) : screen(o.screen) {
    dir = TempDir("scenes");
    // By default the preferences lie inside the temporary folder and go with it. A folder given by
    // the test is not removed, so another world can read the same preferences later.
    prefsDir = o.prefsDir.empty() ? dir / "prefs" : o.prefsDir;
    firstScene_ = o.build.empty() ? "" : o.build.front();
    audio = MakeAudio(true);
    // Takes the audio object, which therefore has to be made first.
    assets = std::make_unique<FolderAssets>(std::vector<fs::path>{SourceDir() / "assets", BuildDir() / "assets"},
                                            audio.get());
    prefs = std::make_unique<PrefsStore>(prefsDir);
    device = std::make_unique<Device>(DeviceSettings{o.packageId, "1.0.0", -1, NumberFormat{}});

    ProjectSettings s;
    s.buildScenes = o.build;
    s.scenesFolder = dir;
    s.packageId = o.packageId;
    s.game = nlohmann::json::object();
    // An empty URL leaves the key out altogether instead of storing an empty value.
    if (!o.storeUrl.empty()) s.game["storeUrl"] = o.storeUrl;
    if (!o.privacyPolicyUrl.empty()) s.game["privacyPolicyUrl"] = o.privacyPolicyUrl;
    world = std::make_unique<World>(s, GameRegistry());
    world->SetAssets(assets.get());
    world->SetService(audio.get());
    world->SetService(prefs.get());
    world->SetService(device.get());
    world->SetService<SecondAdNetworkSdk>(&ads);
    world->SetService(&screen);
    // Without play there is no pointer, physics or animation system, and `pointer` stays null, so
    // tests that press or drag need StageOptions() or play set.
    if (o.play) {
        pointer = std::make_unique<PointerInput>(*world);
        world->AddSystem(pointer.get());
        world->SetService(pointer.get());
        physics_ = std::make_unique<PhysicsSystem>();
        world->AddSystem(physics_.get());
        world->SetService(physics_.get());
    }
    tweens_ = std::make_unique<TweenSystem>(*world);
    if (o.play) anim_ = std::make_unique<AnimSystem>(*world);
    audioSystem_ = std::make_unique<AudioSystem>(*audio);
    world->AddSystem(audioSystem_.get());
}

GameWorld::~GameWorld() {
    world.reset();  // before the systems it runs
    // With an error code remove_all reports failure instead of throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void GameWorld::WriteScene(const std::string& name, const std::string& json) const {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. An existing file is replaced, which lets a test load again and again.
    std::ofstream(dir / (name + ".json")) << json;
}

void GameWorld::CopyGameScene(const std::string& name) const {
    fs::copy_file(SourceDir() / "scenes" / (name + ".json"), dir / (name + ".json"),
                  fs::copy_options::overwrite_existing);
    // The stage files that scenes place live in folders beside them.
    for (const auto& entry : fs::directory_iterator(SourceDir() / "scenes"))
        if (entry.is_directory())
            fs::copy(entry.path(), dir / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void GameWorld::Load(const std::string& json) {
    WriteScene(firstScene_, json);
    if (!world->LoadSceneNow(firstScene_)) throw std::runtime_error("the test scene did not load (see the log)");
}

void GameWorld::LoadGameScene(const std::string& name) {
    CopyGameScene(name);
    if (!world->LoadSceneNow(name)) throw std::runtime_error("scene " + name + " did not load (see the log)");
}

void GameWorld::Frames(int n) {
    // A fixed step whatever the real time: 60 frames are one second of game time.
    for (int i = 0; i < n; ++i) world->Tick(1.0 / 60);
}

SceneObject& GameWorld::At(const std::string& path) const {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object \"" + path + "\" in the loaded scenes");
    return *o;
}

std::vector<std::string> GameWorld::Played(const AudioSource& source, size_t from) const {
    std::vector<std::string> clips;
    const auto& events = audio->Events();
    // Stops and mutes are skipped, as are other sources. A start index at the end of the log gives
    // an empty list.
    for (size_t i = from; i < events.size(); ++i)
        if ((events[i].kind == AudioEvent::Play || events[i].kind == AudioEvent::OneShot) &&
            events[i].source == source.Id())
            clips.push_back(events[i].clip);
    return clips;
}

std::vector<std::string> AudioLines(const GameWorld& w, size_t from) {
    // Indexed by the event's kind, so the order must match the AudioEvent values.
    static const char* kinds[] = {"Play", "OneShot", "Stop", "Mute", "Unmute"};
    std::vector<std::string> lines;
    const auto& events = w.audio->Events();
    for (size_t i = from; i < events.size(); ++i) {
        // Stays "?" when no present object holds the source, for instance after its scene is gone.
        std::string who = "?";
        w.world->VisitPresent([&](SceneObject& o) {
            if (auto* s = o.Get<AudioSource>(); s && s->Id() == events[i].source) who = o.Path();
        });
        lines.push_back(std::string(kinds[events[i].kind]) + " " + who + " " + events[i].clip);
    }
    return lines;
}

std::string BankObjects() {
    std::string sounds;
    // Entries are found by position, so the list must keep its length and order: index 40 is tada,
    // while 41 falls through to pop.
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
