#pragma once
// The world: the loaded scenes, the frame loop and the lifecycle of every
// object and component. lifecycle.md beside this file gives the order of
// callbacks and of the steps of a frame.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/pointer_set.h"
#include "platform/core/project_settings.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence_runner.h"

namespace snip {

class AssetCatalog;
class ScenePreparer;
class SceneStaging;
struct SceneDraft;

// A service that takes part in the frame (input, physics, tweens, drawing...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame(World&) {}                  // input
    virtual void FixedStep(World&, double /*dt*/) {}    // after the components' FixedUpdate
    virtual void LateUpdate(World&, double /*dt*/) {}   // tweens, animation, particles, audio clock
    virtual void Render(World&) {}
    virtual void SceneLoaded(World&) {}                 // after a scene's objects were activated
    virtual void ObjectDestroyed(SceneObject&) {}       // just before an object is freed
};

class World : public DumpContext {
public:
    World(ProjectSettings settings, const ClassRegistry& registry);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const ProjectSettings& Settings() const { return settings_; }
    const ClassRegistry& Registry() const { return registry_; }
    void SetAssets(AssetCatalog* a) { assets_ = a; }
    AssetCatalog* Assets() const { return assets_; }
    void AddSystem(WorldSystem* s) { systems_.push_back(s); }
    // Services the components reach through the world (audio, prefs, device...).
    // Not owned; they must outlive the world.
    template <class T>
    void SetService(T* s) { services_[typeid(T)] = s; }
    template <class T>
    T* Service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- frame loop ----
    // One frame of `realDelta` seconds (scaled by the time scale).
    void Tick(double realDelta);
    double Time() const { return time_; }            // game time at the current frame
    double DeltaTime() const { return delta_; }      // scaled delta of the current frame
    double FixedDeltaTime() const { return settings_.fixedStep; }
    uint64_t FrameCount() const { return frame_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // The one source of randomness of the game (particles, ...): seeded by --seed,
    // so a run is repeatable.
    std::mt19937& Random() { return random_; }
    void SetSeed(uint32_t seed) { random_.seed(seed); }

    // ---- scenes ----
    // Queued; applied after this frame's updates. An unknown name or index, or a
    // scene file that fails validation, logs the problem and keeps the current scene.
    //
    // No frame builds a whole scene: a load of a scene that was not made
    // ahead makes it ahead itself (PrepareScene) and waits. Following the
    // clock (a window, --real-time), the switch is applied at the end of the
    // first frame that finds the scene made, or its draft failed, and at the
    // latest `maxWaitFrames` frames after it was first asked, when what is
    // left is made in that frame; a scene the loading screen prepared waits
    // the same way if it is not made yet. Not following it (the default:
    // headless runs and tests, whose frames may take a hundredth of their
    // 1/60 s, so the worker's pace would pick the frame), the switch is
    // applied at the end of the first frame that began after it was asked
    // (the next one for a button or a sequence), its objects made there, and
    // a scene prepared before it was asked switches at once, as it always
    // did: a run goes the same on every machine. Either way the load calls
    // back, reports and logs as one made cold, and a name outside the build
    // is reported at the end of the frame that asked. Meanwhile the leaving
    // scene runs and draws, its objects get no new press and no click
    // (SceneSwitchWaiting, PointerInput), and a later LoadScene replaces the
    // waiting one, as the last one asked in a frame always did; the wait
    // still counts from the first ask.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    bool SceneSwitchWaiting() const { return scenePending_; }
    struct SceneSwitchPacing {
        bool followsClock = false;  // a window, or a headless run kept to real time
        int maxWaitFrames = 30;     // half a second at 60 frames a second
        // What a frame spares for making a scene: a loading screen's frames,
        // or the leaving scene's, have about this much at every window size.
        std::chrono::microseconds slice{2000};
    };
    void SetSceneSwitchPacing(const SceneSwitchPacing& p) { switchPacing_ = p; }
    // Loads at once (start-up and tests). Returns false after logging the problem.
    bool LoadSceneNow(const std::string& name);
    // Reads and checks the scene's files on a worker thread (scene_preparer.h),
    // then makes its objects and sets their fields a slice of each frame
    // (SceneStaging), so that the frame that loads it only places them. A
    // hint: the load behaves and reports as without it. What was made is
    // thrown away, and the load makes it again, when another scene is loaded,
    // a file changed, or an object was made or stopped being persistent
    // meanwhile (a reference to one may have been resolved otherwise). An
    // unknown name is left to the load to report.
    void PrepareScene(const std::string& name);
    // The prepared scene is made, every field set, and waits for its load.
    bool SceneStaged() const;
    const std::string& SceneName() const { return sceneName_; }
    int SceneBuildIndex() const { return settings_.BuildIndex(sceneName_); }

    // ---- objects ----
    // A new root object of the current scene (active, no components yet).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Adds a component of a registered class; runs its callbacks if the object is active.
    Component* AddComponent(SceneObject& o, const ClassInfo& cls);
    template <class T>
    T* AddComponent(SceneObject& o) {
        return static_cast<T*>(AddComponent(o, *registry_.Find(typeid(T))));
    }
    void Destroy(SceneObject* o);           // queued to the end of the frame; gone for look-ups at once
    void DontDestroyOnLoad(SceneObject* o); // marks the object's root to survive scene loads

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // The first present object (not destroyed) carrying a T, among the loaded
    // scenes in scene order, persistent roots first. Active objects only unless asked.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        FindPresent(!includeInactive, [&](SceneObject& o) { return (found = o.Get<T>()) != nullptr; });
        return found;
    }
    Component* FindFirstByClass(std::string_view cls, bool includeInactive = false) const;
    SceneObject* FindByPath(std::string_view path) const;  // "Root/Child/Grandchild"
    // Visits every present object, persistent roots first, then scene roots, pre-order.
    void VisitPresent(const std::function<void(SceneObject&)>& f) const;
    // The first present object in that order for which `match` holds; the walk
    // stops there. With `activeOnly`, an inactive object's subtree is skipped whole.
    SceneObject* FindPresent(bool activeOnly, const std::function<bool(SceneObject&)>& match) const;

    bool Alive(const SceneObject* o) const override { return liveObjects_.count(o) != 0; }
    bool Alive(const Component* c) const override { return liveComponents_.count(c) != 0; }

    SequenceRunner& Sequences() { return sequences_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneBuilder;
    friend class SceneLoader;
    friend class SceneStaging;

    void Activate(SceneObject& o);    // o just became active in the hierarchy
    void Deactivate(SceneObject& o);  // o just became inactive in the hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunPendingStarts();
    bool ApplySceneLoad();  // true when a new scene was placed
    void ApplyDestroys();
    void FreeObject(std::unique_ptr<SceneObject> o);
    void ForgetObject(SceneObject& o);
    void RegisterObject(SceneObject* o) { liveObjects_.insert(o); }
    void RegisterComponent(Component* c) { liveComponents_.insert(c); }
    bool ReplaceScene(const std::string& name);
    void DestroyAllNow(bool includePersistent);

    ProjectSettings settings_;
    const ClassRegistry& registry_;
    AssetCatalog* assets_ = nullptr;
    std::vector<WorldSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    PointerSet<SceneObject> liveObjects_;
    PointerSet<Component> liveComponents_;
    std::vector<Component*> live_;          // enabled and active, in enable order; null = removed
    std::vector<Component*> pendingStart_;  // null = removed
    std::vector<SceneObject*> destroyQueue_;
    bool liveDirty_ = false;
    SequenceRunner sequences_;

    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    uint64_t pendingSince_ = 0;     // the frame the waiting switch was first asked in
    bool pendingMadeAhead_ = false; // its scene was being prepared before it was asked
    SceneSwitchPacing switchPacing_;
    bool SwitchWaits() const;
    std::filesystem::path SceneFile(const std::string& name) const { return settings_.scenesFolder / (name + ".json"); }
    uint64_t nextId_ = 1;

    double time_ = 0, delta_ = 0, fixedAccumulator_ = 0;
    uint64_t frame_ = 0;
    float timeScale_ = 1;
    std::mt19937 random_{1};
    std::unique_ptr<ScenePreparer> preparer_;  // made on the first PrepareScene
    std::filesystem::path preparedFile_;      // the file prepared, until its draft is staged or loaded
    std::uint64_t persistentChanges_ = 0;     // objects made persistent or destroyed while persistent
    std::uint64_t stagedAtChanges_ = 0;
    void AdvanceStaging();
    SceneDraft CloseStaging();  // the staging's objects freed, its draft kept
    void DropStaging();
    // Last: its objects are freed while the rest of the world still stands.
    std::unique_ptr<SceneStaging> staging_;
};

}  // namespace snip
