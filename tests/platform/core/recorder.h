#pragma once
// A component that writes down every callback it receives, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip::test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
public:
    static void Describe(ClassBuilder<Recorder>& c) {
        c.Field("label", &Recorder::label)
            .Field("count", &Recorder::count)
            .Field("speed", &Recorder::speed)
            .Field("target", &Recorder::target)
            .Field("peer", &Recorder::peer)
            .Field("list", &Recorder::list)
            .Field("tint", &Recorder::tint)
            .State("hidden", &Recorder::hidden)
            .Op("Poke", &Recorder::Poke)
            .Op("PokeInt", &Recorder::PokeInt)
            .Op("PokeString", &Recorder::PokeString);
    }
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); if (onEnable) onEnable(*this); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void Update() override { if (recordUpdates) Note("Update"); if (onUpdate) onUpdate(*this); }
    void FixedUpdate() override { if (recordUpdates) Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); if (onDisable) onDisable(*this); }
    void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(*this); }
    void Poke() { Note("Poke"); }
    void PokeInt(int i) { Note("PokeInt " + std::to_string(i)); }
    void PokeString(std::string s) { Note("PokeString " + s); }

    void Note(const std::string& what) { Calls().push_back(Object().Name() + "." + what); }

    std::string label;
    int count = 0;
    float speed = 0;
    SceneObject* target = nullptr;
    Recorder* peer = nullptr;
    std::vector<int> list;
    Color tint;
    int hidden = 0;
    bool recordUpdates = false;
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
};

inline const ClassRegistry& TestRegistry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        reg.Add<Recorder>("Recorder");
        return reg;
    }();
    return r;
}

// The lines logged, with the test's folder taken out of them, so that two
// runs in folders of their own compare equal.
inline std::vector<std::string> LogWithout(const LogCapture& log, const std::string& dir) {
    std::vector<std::string> out;
    for (std::string line : log.Lines()) {
        for (size_t at; (at = line.find(dir)) != std::string::npos;) line.replace(at, dir.size(), "");
        out.push_back(line);
    }
    return out;
}

// Every object of the world, parents first, with its id, state and fields.
inline std::vector<std::string> DescribeObjects(const World& w) {
    std::vector<std::string> out;
    w.VisitPresent([&](SceneObject& o) {
        std::string line = o.Path() + " #" + std::to_string(o.Id()) + " " + o.Tag() +
                           (o.ActiveInHierarchy() ? " on" : " off");
        for (auto& c : o.Components()) {
            line += " [" + std::string(c->ClassName()) + (c->Enabled() ? "" : " disabled");
            for (auto& f : c->Class().fields) line += " " + f.name + "=" + f.dump(*c, w).dump();
            line += "]";
        }
        out.push_back(line);
    });
    return out;
}

// A world over a temporary scenes folder, with frames of 1/60 s.
class WorldFixture {
public:
    explicit WorldFixture(std::vector<std::string> build = {"A", "B"});
    ~WorldFixture();
    void WriteScene(const std::string& name, const std::string& json);
    void Frames(int n) { for (int i = 0; i < n; ++i) world->Tick(1.0 / 60); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Loads A, keeps its "Keeper" across loads and runs a frame; the calls recorded so far are cleared.
    bool EnterAKeepingKeeper() {
        const bool loaded = world->LoadSceneNow("A");
        world->DontDestroyOnLoad(world->FindByPath("Keeper"));
        Frames(1);
        Calls().clear();
        return loaded;
    }
    std::filesystem::path dir;
    std::unique_ptr<World> world;
};

}  // namespace snip::test
