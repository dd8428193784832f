/*
 * Runs a world of scene objects: the frame loop, the life cycle of objects and components, scene
 * switches and look-ups. Destroy and LoadScene only record what is asked; Tick does the work near
 * its end, after the callback loops, so that Destroy does not free an object still inside its own
 * Update. Callbacks may add, disable or destroy things at many points, so lists are walked by
 * index and emptied slots hold null until Tick compacts them. ReplaceScene builds the new scene in
 * full before it destroys the old one.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/core/scene_loader.h"
#include "platform/core/scene_preparer.h"
#include "platform/device/log.h"

namespace snip {

World::World(ProjectSettings settings, const ClassRegistry& registry)
    : settings_(std::move(settings)), registry_(registry) {}

// Done in the body, while the members still exist, because OnDisable and OnDestroy may call back
// into the world.
World::~World() { DestroyAllNow(true); }

// ---------------------------------------------------------------- frame loop

void World::Tick(double realDelta) {
    ++frame_;
    // Fixed steps and timed waits run on this scaled time. At a time scale of 0 they stand still,
    // while Update is still called and frame waits still resume.
    delta_ = realDelta * timeScale_;
    time_ += delta_;

    for (WorldSystem* s : systems_) s->BeginFrame(*this);

    RunPendingStarts();
    fixedAccumulator_ += delta_;
    const double step = settings_.fixedStep;
    int steps = 0;
    // A step of 0 would never drain the accumulator, hence the first test. With a step of 0.02, a
    // delta of 0.05 runs two steps and carries 0.01 over, so the next 0.05 runs three.
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        if (steps == settings_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= step;
        ++steps;
        // The size is taken once: a component enabled by a callback is appended and left for a
        // later loop. A component disabled on the way leaves a null slot.
        for (size_t i = 0, n = live_.size(); i < n; ++i) {
            Component* c = live_[i];
            if (c && c->live_ && c->started_ && !c->object_->destroyed_) c->FixedUpdate();
        }
        for (WorldSystem* s : systems_) s->FixedStep(*this, step);
    }

    // Second pass, for components enabled during the fixed steps: without it they would miss this
    // frame's Update.
    RunPendingStarts();
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (c && c->live_ && c->started_ && !c->object_->destroyed_) c->Update();
    }

    sequences_.Tick(time_, frame_);
    for (WorldSystem* s : systems_) s->LateUpdate(*this, delta_);

    // A scene loaded now starts before it is first drawn, so its first frame
    // already shows what its components set up at start.
    if (ApplySceneLoad()) RunPendingStarts();
    // Objects destroyed during the frame are freed here, so Render does not meet them.
    ApplyDestroys();
    AdvanceStaging();
    // Compacted only now that no loop of this frame is walking the lists. liveIndex_ must be
    // renumbered with them, since DisableComponent and ForgetObject use it to find the slot.
    if (liveDirty_) {
        std::erase(live_, nullptr);
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
        std::erase(pendingStart_, nullptr);
        liveDirty_ = false;
    }

    for (WorldSystem* s : systems_) s->Render(*this);
}

void World::RunPendingStarts() {
    // Starts may enable more components; those start in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_[i] = nullptr;
        // Cleared even if Start is not called below, so a component disabled before its start is
        // queued again when it is next enabled.
        c->queuedStart_ = false;
        if (c->live_ && !c->started_ && !c->object_->destroyed_) {
            // Set before the call: a component that disables and enables itself inside Start must
            // not be queued for a second one.
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

// ---------------------------------------------------------------- lifecycle

void World::Activate(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        // Asked again for each component, because the Awake or OnEnable before it may have
        // deactivated or destroyed the object.
        if (!o.activeInHierarchy_ || o.destroyed_) return;
        Component* c = o.components_[i].get();
        if (!c->awoken_) {
            // Set before the call, so that activating the object again from inside Awake does not
            // wake the component twice.
            c->awoken_ = true;
            c->Awake();
        }
        // live_ can already be true here: an Awake that turns the component off and on again has
        // enabled it through SetEnabled.
        if (c->enabled_ && !c->live_ && o.activeInHierarchy_ && !o.destroyed_) EnableComponent(*c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) o.children_[i]->RefreshActive();
}

// Deactivating an object cancels its sequences for good, while its delayed calls stay queued until
// they fall due or the object is destroyed. Disabling a single component through SetEnabled
// cancels neither.
void World::Deactivate(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->live_) DisableComponent(*c);
        sequences_.Cancel(*c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) o.children_[i]->RefreshActive();
}

void World::EnableComponent(Component& c) {
    c.live_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    // Start comes once in a component's life, so a later enable queues nothing. OnEnable below
    // runs before that Start.
    if (!c.started_ && !c.queuedStart_) {
        c.queuedStart_ = true;
        pendingStart_.push_back(&c);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    c.live_ = false;
    // The slot is cleared, not erased, because Tick may be walking live_. The comparison keeps an
    // index that no longer points at this component from clearing another's slot.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) live_[c.liveIndex_] = nullptr;
    liveDirty_ = true;
    c.OnDisable();
}

Component* World::AddComponent(SceneObject& o, const ClassInfo& cls) {
    if (o.destroyed_) {
        LogLine("AddComponent: \"" + o.Path() + "\" is being destroyed; no " + cls.name + " added");
        return nullptr;
    }
    std::unique_ptr<Component> c = cls.make();
    // Set after construction, so a component's constructor has no object or class yet; Awake is
    // the first callback that can use them.
    c->object_ = &o;
    c->class_ = &cls;
    Component* raw = c.get();
    RegisterComponent(raw);
    o.components_.push_back(std::move(c));
    // On an inactive object the component is only stored, and Activate wakes it later. The flags
    // are read again after Awake, which may have deactivated or destroyed the object.
    if (o.activeInHierarchy_ && !o.destroyed_) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && o.activeInHierarchy_ && !o.destroyed_) EnableComponent(*raw);
    }
    return raw;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        raw->inScene_ = true;
        roots_.push_back(std::move(obj));
    }
    // Called once the object is linked and, for a root, marked as in the scene; ReplaceScene keeps
    // the same order for the roots it brings in.
    raw->RefreshActive();
    return raw;
}

// Marks the whole subtree at once, so the loops and look-ups skip it from now on, but leaves
// callbacks and freeing to ApplyDestroys. A later Destroy of a child does nothing, since the child
// is already marked.
void World::Destroy(SceneObject* o) {
    if (!o || o->destroyed_ || !Alive(o)) return;
    std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
        x.destroyed_ = true;
        for (auto& c : x.children_) mark(*c);
    };
    mark(*o);
    destroyQueue_.push_back(o);
}

void World::DontDestroyOnLoad(SceneObject* o) {
    if (!o || o->Root()->persistent_) return;
    o->Root()->persistent_ = true;
    // Counted so that ReplaceScene can tell that a scene staged earlier was made against a
    // different set of persistent objects.
    ++persistentChanges_;
}

void World::ApplyDestroys() {
    // Callbacks may destroy more objects. Those land in the emptied queue and form the next batch,
    // so the vector being walked does not change.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        for (SceneObject* o : batch) {
            if (!Alive(o)) continue;  // freed with an ancestor earlier in the batch
            // Callbacks first, parents before children: OnDisable of live components,
            // then OnDestroy of those that ever woke.
            std::vector<SceneObject*> subtree;
            std::function<void(SceneObject&)> collect = [&](SceneObject& x) {
                subtree.push_back(&x);
                for (auto& c : x.children_) collect(*c);
            };
            collect(*o);
            // By index: a callback may still reach the list (AddComponent refuses a destroyed object).
            for (SceneObject* x : subtree) {
                x->activeInHierarchy_ = false;
                for (size_t i = 0; i < x->components_.size(); ++i) {
                    Component& c = *x->components_[i];
                    if (c.live_) DisableComponent(c);
                    sequences_.Cancel(c);
                    sequences_.CancelInvokes(c);
                }
            }
            // A separate pass: the whole subtree has been disabled before the first OnDestroy
            // runs. The flag set below keeps that callback to one call per component.
            for (SceneObject* x : subtree)
                for (size_t i = 0; i < x->components_.size(); ++i)
                    if (Component& c = *x->components_[i]; c.awoken_ && !c.destroyed_) {
                        c.destroyed_ = true;
                        c.OnDestroy();
                    }
            // Systems are told while the objects and their components still exist, so they can
            // look up what they hold for them.
            for (SceneObject* x : subtree)
                for (WorldSystem* s : systems_) s->ObjectDestroyed(*x);
            if (o->Root()->persistent_) ++persistentChanges_;
            // Unlink and free.
            auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
            auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == o; });
            if (it != siblings.end()) {
                // Taken out of its list before it is freed, so the list holds no half-destroyed
                // object while destructors run.
                std::unique_ptr<SceneObject> owned = std::move(*it);
                siblings.erase(it);
                FreeObject(std::move(owned));
            }
        }
    }
}

// Drops the world's raw pointers to an object that is being freed. Slots in pendingStart_ and
// live_ become null instead of being erased, because Tick or RunPendingStarts may be walking them.
void World::ForgetObject(SceneObject& o) {
    for (auto& c : o.components_) {
        liveComponents_.erase(c.get());
        if (c->queuedStart_) std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(), (Component*)nullptr);
        if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c.get()) live_[c->liveIndex_] = nullptr;
    }
    liveObjects_.erase(&o);
    liveDirty_ = true;
}

// Each object forgets itself (and its components) as it is freed, also when
// the caller of the scene loader frees staged objects itself.
void World::FreeObject(std::unique_ptr<SceneObject> o) { o.reset(); }

void World::DestroyAllNow(bool includePersistent) {
    // Destroy only marks and queues, so roots_ does not change under this loop; ApplyDestroys then
    // frees these together with whatever was queued before.
    for (auto& r : roots_)
        if (includePersistent || !r->persistent_) Destroy(r.get());
    if (includePersistent) systems_.clear();  // shutting down: systems may already be gone
    ApplyDestroys();
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(const std::string& name) {
    // The first request's frame is kept when others follow, so repeated calls cannot push back the
    // wait limit in SwitchWaits. The last name asked for wins.
    if (!scenePending_) pendingSince_ = frame_;
    if (!scenePending_ || name != pendingScene_) {
        const std::filesystem::path file = SceneFile(name);
        // Tells whether the scene was being made before it was asked for. It is not worked out
        // again for a repeated name, since the PrepareScene below would by then make it look made
        // ahead.
        pendingMadeAhead_ = preparedFile_ == file || (staging_ && staging_->Draft().file == file);
        if (!pendingMadeAhead_) PrepareScene(name);  // a name outside the build is left to the load
    }
    pendingScene_ = name;
    scenePending_ = true;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.buildScenes.size())) {
        LogLine("Scene load failed: build index " + std::to_string(buildIndex) + " is not in the build (it holds " +
                std::to_string(settings_.buildScenes.size()) + " scenes); staying in \"" + sceneName_ + "\"");
        return;
    }
    LoadScene(settings_.buildScenes[buildIndex]);
}

bool World::ApplySceneLoad() {
    if (!scenePending_ || SwitchWaits()) return false;
    // Cleared before the switch, so a LoadScene called by the new scene's Awake is kept for a
    // later frame.
    scenePending_ = false;
    return ReplaceScene(pendingScene_);
}

bool World::SwitchWaits() const {
    if (settings_.BuildIndex(pendingScene_) < 0) return false;  // reported now, as ever
    // Without the clock the wait depends on frames alone, not on the worker's speed: a scene first
    // asked for in frame 100 is switched to in frame 101, one made ahead in frame 100 itself.
    if (!switchPacing_.followsClock) return !pendingMadeAhead_ && frame_ == pendingSince_;
    const std::filesystem::path file = SceneFile(pendingScene_);
    const bool making = preparedFile_ == file ||
                        (staging_ && staging_->Draft().file == file && !staging_->Done() &&
                         staging_->Draft().errors.empty());  // a draft that failed fails the load now
    // With maxWaitFrames at 30, a request from frame 100 waits up to frame 129 and is applied in
    // frame 130 even if unfinished. A negative setting counts as 0, as the cast would make it
    // huge.
    return making && frame_ - pendingSince_ < static_cast<uint64_t>(std::max(0, switchPacing_.maxWaitFrames));
}

// Skips the pacing and frees the old scene's objects before it returns, so a component of that
// scene must not call it from a callback. The new components start in the next Tick.
bool World::LoadSceneNow(const std::string& name) { return ReplaceScene(name); }

void World::PrepareScene(const std::string& name) {
    if (settings_.BuildIndex(name) < 0) return;
    if (!preparer_) preparer_ = std::make_unique<ScenePreparer>(registry_);
    const std::filesystem::path file = SceneFile(name);
    // Already being staged, so a new draft would throw that work away. Any other staged scene is
    // dropped, as one scene at a time is made ahead.
    if (staging_ && staging_->Draft().file == file) return;
    DropStaging();
    preparedFile_ = file;
    preparer_->Prepare(file);
}

bool World::SceneStaged() const { return staging_ && staging_->Done(); }

SceneDraft World::CloseStaging() {
    // Needs an open staging. It is moved out first, so staging_ is already null while the staged
    // objects are being freed.
    std::unique_ptr<SceneStaging> closed = std::move(staging_);
    SceneDraft draft = closed->TakeDraft();
    closed.reset();  // its objects, here
    return draft;
}

void World::DropStaging() {
    if (staging_) preparer_->Discard(CloseStaging());  // the rest of the draft, on the worker
}

// A slice of a frame for the scene being prepared (SceneSwitchPacing::slice).
void World::AdvanceStaging() {
    // Not following the clock, a waiting switch makes its scene in the frame
    // it is applied, never in one that the worker's pace would choose.
    if (scenePending_ && !switchPacing_.followsClock && !pendingMadeAhead_) return;
    if (!staging_ && !preparedFile_.empty() && preparer_) {
        // Does not wait for the worker: an unfinished draft is asked for again next frame.
        std::optional<SceneDraft> draft = preparer_->TakeIfDone(preparedFile_);
        if (!draft) return;
        preparedFile_.clear();
        // Noted before the objects are made, so a change to the persistent objects from here on
        // makes ReplaceScene drop them.
        stagedAtChanges_ = persistentChanges_;
        staging_ = std::make_unique<SceneStaging>(*this, std::move(*draft));
        return;  // making the objects was this frame's slice
    }
    if (staging_) staging_->Step(switchPacing_.slice);
}

bool World::ReplaceScene(const std::string& name) {
    if (settings_.BuildIndex(name) < 0) {
        std::string names;
        for (auto& s : settings_.buildScenes) names += (names.empty() ? "\"" : ", \"") + s + "\"";
        LogLine("Scene load failed: \"" + name + "\" is not in the build (" + names + "); staying in \"" +
                sceneName_ + "\"");
        return false;
    }
    const std::filesystem::path file = SceneFile(name);
    // Made ahead only if nothing it was made from changed since.
    if (staging_ && (staging_->Draft().file != file || stagedAtChanges_ != persistentChanges_ ||
                     !staging_->Draft().Current()))
        DropStaging();
    preparedFile_.clear();
    std::vector<std::unique_ptr<SceneObject>> staged;
    std::vector<SceneError> errors;
    bool built = false;
    std::optional<SceneDraft> draft;
    // Three ways to the same result: finish the staged objects, build from the worker's draft, or
    // draft the file here. draft holds a value after each of them, which the code below relies on.
    if (staging_) {
        built = staging_->Finish(staged, errors);
        draft = CloseStaging();
    } else {
        if (preparer_) draft = preparer_->Take(file);
        if (!draft) draft = SceneLoader::Draft(file, registry_);
        built = SceneLoader(*this).Build(*draft, staged, errors);
    }
    // The old scene is still untouched here, so a failed load only has to free what was staged.
    if (!built) {
        for (auto& e : errors) LogLine(e.ToString());
        LogLine("Scene load failed: \"" + name + "\" has " + std::to_string(errors.size()) +
                " problem(s); staying in \"" + sceneName_ + "\"");
        for (auto& o : staged) FreeObject(std::move(o));
        if (preparer_) preparer_->Discard(std::move(*draft));
        return false;
    }
    // From here the switch cannot fail. sceneName_ still names the old scene while its OnDestroy
    // callbacks run.
    DestroyAllNow(false);
    // Freed on the worker after the scene left, which then hands back the
    // pages that both free (scene_preparer.cpp).
    if (preparer_) preparer_->Discard(std::move(*draft));
    sceneName_ = name;
    size_t first = roots_.size();
    // All new roots are linked before the first is activated, so an Awake can find objects under
    // any of them.
    for (auto& o : staged) {
        o->inScene_ = true;
        roots_.push_back(std::move(o));
    }
    for (size_t i = first; i < roots_.size(); ++i) roots_[i]->RefreshActive();
    for (WorldSystem* s : systems_) s->SceneLoaded(*this);
    return true;
}

// ---------------------------------------------------------------- look-ups

void World::VisitPresent(const std::function<void(SceneObject&)>& f) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (o.destroyed_) return;
        f(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    // Pass 0 takes the persistent roots and pass 1 the others, so persistent objects come first
    // whatever their place in roots_. The look-ups below use the same order.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < roots_.size(); ++i)
            if (roots_[i]->persistent_ == (pass == 0)) walk(*roots_[i]);
}

namespace {
SceneObject* FindIn(SceneObject& o, bool activeOnly, const std::function<bool(SceneObject&)>& match) {
    // Returning here skips the children too, since nothing below an inactive object is active in
    // the hierarchy.
    if (o.Destroyed() || (activeOnly && !o.ActiveInHierarchy())) return nullptr;
    if (match(o)) return &o;
    for (size_t i = 0; i < o.Children().size(); ++i)
        if (SceneObject* f = FindIn(*o.Children()[i], activeOnly, match)) return f;
    return nullptr;
}
}  // namespace

SceneObject* World::FindPresent(bool activeOnly, const std::function<bool(SceneObject&)>& match) const {
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < roots_.size(); ++i)
            if (roots_[i]->persistent_ == (pass == 0))
                if (SceneObject* f = FindIn(*roots_[i], activeOnly, match)) return f;
    return nullptr;
}

Component* World::FindFirstByClass(std::string_view cls, bool includeInactive) const {
    Component* found = nullptr;
    // The match stores what it finds, so found is the component that ended the search, or null
    // when no object had one.
    FindPresent(!includeInactive, [&](SceneObject& o) { return (found = o.GetByClass(cls)) != nullptr; });
    return found;
}

SceneObject* World::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    SceneObject* cur = nullptr;
    // Settles on the first root with this name; a second root of the same name is not tried if the
    // rest of the path fails. Inactive roots count as well.
    for (int pass = 0; pass < 2 && !cur; ++pass)
        for (auto& r : roots_)
            if (r->persistent_ == (pass == 0) && !r->destroyed_ && r->name_ == head) {
                cur = r.get();
                break;
            }
    // For "UI/Menu/Play" the root is "UI", then "Menu" and "Play" are looked up one level at a
    // time. A missing child makes cur null and ends the loop.
    while (cur && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        cur = cur->FindChild(path.substr(0, slash));
    }
    return cur;
}

// ---------------------------------------------------------------- components

World& Component::GetWorld() const { return object_->GetWorld(); }

std::string_view Component::ClassName() const { return class_ ? std::string_view(class_->name) : "?"; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes, and Activate reads it later. object_ is still
    // null when a constructor calls this.
    if (!object_ || !object_->ActiveInHierarchy() || object_->Destroyed()) return;
    if (on && !live_) GetWorld().EnableComponent(*this);
    else if (!on && live_) GetWorld().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::StartSequence(Sequence s, std::string_view name) {
    World& w = GetWorld();
    if (!object_->ActiveInHierarchy() || object_->Destroyed()) {
        LogLine("Sequence \"" + std::string(name) + "\" not started: \"" + object_->Path() + "\" is inactive");
        return;
    }
    // Runs the sequence to its first wait before returning. A wait for the next frame begun in
    // Update is not resumed by this frame's Tick, because the frame number is handed over.
    w.sequences_.Start(*this, std::move(s), std::string(name), w.Time(), w.FrameCount());
}

void Component::StopSequences(std::string_view name) { GetWorld().sequences_.Cancel(*this, name); }

void Component::Invoke(std::string_view op, double seconds) {
    World& w = GetWorld();
    // The name is looked up when the call falls due, so an unknown operation is logged then, not
    // here.
    w.sequences_.Invoke(*this, std::string(op), w.Time() + seconds);
}

}  // namespace snip
