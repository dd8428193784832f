/*
 * Builds a complete game world around a temporary scenes folder and drives it in fixed time steps.
 * The constructor creates the services first, then the project settings and the world, and hands
 * the world plain pointers to services that ShellWorld goes on owning. Scenes must be written or
 * copied into the folder before the world is asked to load them. Names of sprites and clips are
 * turned into files by TestAssets, and AudioLines turns the recorded audio events into text that
 * tests can compare.
 */
#include "tests/shell/shell_world.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/tween/tween_components.h"
#include "platform/ui/register_ui.h"
#include "shell/register_shell.h"

namespace snip::test {

namespace fs = std::filesystem;

fs::path SourceDir() { return SNIP_SOURCE_DIR; }
fs::path BuildDir() { return SNIP_BUILD_DIR; }

fs::path TempDir(const std::string& label) {
    // The random suffix keeps folders with the same label apart, also between test processes
    // running side by side. The caller has to remove the folder.
    std::random_device rd;
    fs::path d = fs::temp_directory_path() / ("snip-shell-" + label + "-" + std::to_string(rd()));
    fs::create_directories(d);
    return d;
}

const ClassRegistry& ShellRegistry() {
    // Built once, on the first call, and then shared by the worlds; the lambda lets the registry
    // be filled and still end up const.
    static const ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterShellComponents(reg);
        RegisterTweenComponents(reg);
        RegisterUiComponents(reg);
        reg.Add<AudioSource>("AudioSource");
        return reg;
    }();
    return r;
}

namespace {
bool Resolve(const std::string& name, const char* kind, const fs::path& folder, const char* ext, fs::path& file,
             std::string& why) {
    // For example, "sprites/button_round" loses its prefix and becomes button_round.svg in the
    // sprites folder. A name without the prefix is refused before the disk is looked at.
    const std::string prefix = std::string(kind) + "/";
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

bool TestAssets::ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) {
    fs::path file;
    if (!Resolve(name, "sprites", SourceDir() / "assets/sprites", ".svg", file, why)) return false;
    out.name = name;
    out.file = file;
    return true;
}

bool TestAssets::ResolveClip(const std::string& name, ClipRef& out, std::string& why) {
    fs::path file;
    if (!Resolve(name, "sounds", BuildDir() / "assets/sounds", ".wav", file, why)) return false;
    out.name = name;
    // The name and clip are stored even when decoding fails, so callers must go by the return
    // value and not by what `out` holds.
    out.clip = audio_.LoadClip(name, file);
    if (!out.clip) why = "the clip did not decode";
    return out.clip != nullptr;
}

ShellWorld::ShellWorld(ShellWorldOptions o) {
    dir = TempDir("scenes");
    // Decides who deletes the prefs folder: a folder passed in stays on disk, so that a later
    // world can read what this one saved.
    ownPrefs_ = o.prefsDir.empty();
    prefsDir = ownPrefs_ ? TempDir("prefs") : o.prefsDir;
    audio = MakeAudio(true);
    assets = std::make_unique<TestAssets>(*audio);
    prefs = std::make_unique<PrefsStore>(prefsDir);
    device = std::make_unique<Device>(DeviceSettings{o.packageId, "1.0.0", -1});

    ProjectSettings s;
    s.buildScenes = o.build;
    s.scenesFolder = dir;
    s.packageId = o.packageId;
    // Starts as an empty object, so the setting is not a JSON null when both URLs are empty. An
    // empty URL leaves its key out altogether.
    s.game = nlohmann::json::object();
    if (!o.storeUrl.empty()) s.game["storeUrl"] = o.storeUrl;
    if (!o.privacyPolicyUrl.empty()) s.game["privacyPolicyUrl"] = o.privacyPolicyUrl;
    world = std::make_unique<World>(s, ShellRegistry());
    world->SetAssets(assets.get());
    world->SetService(audio.get());
    world->SetService(prefs.get());
    world->SetService(device.get());
    world->SetService<SecondAdNetworkSdk>(&ads);
    world->SetService(&screen);
    tweens_ = std::make_unique<TweenSystem>(*world);
    audioSystem_ = std::make_unique<AudioSystem>(*audio);
    world->AddSystem(audioSystem_.get());
}

ShellWorld::~ShellWorld() {
    // The world must go first, while the services and systems it points to still exist. Left to
    // member order, audioSystem_ would be destroyed before it.
    world.reset();
    // With an error code, a folder that cannot be deleted is ignored and does not throw out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (ownPrefs_) fs::remove_all(prefsDir, ec);
}

void ShellWorld::WriteScene(const std::string& name, const std::string& json) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load can follow.
    std::ofstream(dir / (name + ".json")) << json;
}

void ShellWorld::CopyGameScene(const std::string& name) const {
    fs::copy_file(SourceDir() / "scenes" / (name + ".json"), dir / (name + ".json"),
                  fs::copy_options::overwrite_existing);
}

void ShellWorld::Frames(int n) {
    // Each tick is exactly 1/60 s whatever the real time, so Seconds(2.9) is 174 ticks and runs
    // are repeatable.
    for (int i = 0; i < n; ++i) world->Tick(1.0 / 60);
}

SceneObject& ShellWorld::At(const std::string& path) const {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object \"" + path + "\" in the loaded scenes");
    return *o;
}

std::vector<std::string> AudioLines(const ShellWorld& w, size_t from) {
    // Indexed by the event's kind, so the order here has to match the order of the kinds in the
    // audio service.
    static const char* kinds[] = {"Play", "OneShot", "Stop", "Mute", "Unmute"};
    std::vector<std::string> lines;
    const auto& events = w.audio->Events();
    for (size_t i = from; i < events.size(); ++i) {
        // The path is looked up now and not when the event happened; a source that is no longer
        // present shows as "?".
        std::string who = "?";
        w.world->VisitPresent([&](SceneObject& o) {
            if (auto* s = o.Get<AudioSource>(); s && s->Id() == events[i].source) who = o.Path();
        });
        lines.push_back(std::string(kinds[events[i].kind]) + " " + who + " " + events[i].clip);
    }
    return lines;
}

}  // namespace snip::test
