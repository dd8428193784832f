/*
 * Keeps two lists, the registered Tweens components and the position moves, and advances both once
 * per LateUpdate, components first. Dropping an entry only nulls its pointer and sets dropped_;
 * Compact erases the nulls at the end of the pass, so the lists do not shift while they are being
 * walked. The free functions find the system through the object's world.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace snip {

namespace {

Vec3 PositionIn(const SceneObject& o, Space s) { return s == Space::World ? o.WorldPosition() : o.LocalPosition(); }

void SetPositionIn(SceneObject& o, Space s, Vec3 p) {
    if (s == Space::World) o.SetWorldPosition(p);
    else o.SetLocalPosition(p);
}

}  // namespace

TweenSystem::TweenSystem(World& world) {
    world.AddSystem(this);
    world.SetService(this);
}

void TweenSystem::Add(Tweens& t) { tweens_.push_back(&t); }

void TweenSystem::Move(SceneObject& o, Vec3 target, float seconds, Space space) {
    // Written as a negation so that NaN is placed at once too, along with zero and negative times;
    // a stored move therefore has a duration it can be divided by.
    if (!(seconds > 0)) {
        SetPositionIn(o, space, target);
        return;
    }
    // The start is taken now, in the requested space, and stays fixed for the whole move.
    moves_.push_back({&o, PositionIn(o, space), target, seconds, 0.0, space});
}

void TweenSystem::StopMoves(const SceneObject& o) {
    for (PositionMove& m : moves_)
        if (m.object == &o) m.object = nullptr, dropped_ = true;
}

size_t TweenSystem::MovesRunning(const SceneObject& o) const {
    return static_cast<size_t>(std::count_if(moves_.begin(), moves_.end(), [&](const PositionMove& m) { return m.object == &o; }));
}

void TweenSystem::LateUpdate(World&, double dt) {
    for (Tweens* t : tweens_)
        if (t && t->IsActiveAndEnabled() && !t->Object().Destroyed()) t->Advance(dt);
    for (PositionMove& m : moves_) {
        // A move on an inactive object is skipped before its clock advances, so it resumes where
        // it stood.
        if (!m.object || !m.object->ActiveInHierarchy() || m.object->Destroyed()) continue;
        m.time += dt;
        // Capped at 1: a 0.5 second move whose clock reaches 0.6 gives 1, not 1.2.
        const float t = static_cast<float>(std::min(1.0, m.time / m.duration));
        const float e = ApplyEase(kDefaultEase, t);
        // At the end the target itself is written, which avoids rounding in Lerp. With several
        // moves on one object in the same space, the one added last writes last and its position
        // stands.
        SetPositionIn(*m.object, m.space, e == 1 ? m.to : Lerp(m.from, m.to, e));
        if (t >= 1) m.object = nullptr, dropped_ = true;
    }
    Compact();
}

void TweenSystem::ObjectDestroyed(SceneObject& o) {
    for (Tweens*& t : tweens_)
        if (t && &t->Object() == &o) t = nullptr, dropped_ = true;
    StopMoves(o);
}

void TweenSystem::Compact() {
    if (!dropped_) return;
    std::erase(tweens_, nullptr);
    std::erase_if(moves_, [](const PositionMove& m) { return m.object == nullptr; });
    dropped_ = false;
}

void RestartTweens(SceneObject& o, std::string_view id) {
    for (auto& c : o.Components())
        if (auto* t = dynamic_cast<Tweens*>(c.get())) t->Restart(id);
}

void RestartTweensEverywhere(World& w, std::string_view id) {
    w.VisitPresent([id](SceneObject& o) { RestartTweens(o, id); });
}

void PauseTweens(SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* t = dynamic_cast<Tweens*>(c.get())) t->Pause();
    if (TweenSystem* s = o.GetWorld().Service<TweenSystem>()) s->StopMoves(o);
}

void TweenPosition(SceneObject& o, Vec3 target, float seconds, Space space) {
    // Without a system the object still ends at the target, only without the motion.
    if (TweenSystem* s = o.GetWorld().Service<TweenSystem>()) {
        s->Move(o, target, seconds, space);
        return;
    }
    LogLine("TweenPosition on \"" + o.Path() + "\": the world has no tween system; placed at the target at once");
    SetPositionIn(o, space, target);
}

}  // namespace snip
