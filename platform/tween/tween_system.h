#pragma once
// Runs every tween of a world in LateUpdate, on the scaled game clock: the
// authored ones of Tweens components and the position moves that game code
// starts. A tween advances only while its object is active in the hierarchy;
// a destroyed object's tweens are dropped with it.
//
//   TweenSystem tweens(world);  // before scenes load; must outlive the world's last frame
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace snip {

class Tweens;

enum class Space { World, Local };

class TweenSystem : public WorldSystem {
public:
    // Adds itself to the world as a system and as the service that Tweens
    // components and the functions below find.
    explicit TweenSystem(World& world);

    void LateUpdate(World&, double dt) override;
    void ObjectDestroyed(SceneObject& o) override;

    void Add(Tweens& t);
    void Move(SceneObject& o, Vec3 target, float seconds, Space space);
    void StopMoves(const SceneObject& o);
    size_t MovesRunning(const SceneObject& o) const;

private:
    struct PositionMove {
        SceneObject* object;  // null once dropped
        Vec3 from, to;
        float duration;
        double time;
        Space space;
    };
    void Compact();

    std::vector<Tweens*> tweens_;  // null once their object was destroyed
    std::vector<PositionMove> moves_;
    bool dropped_ = false;
};

// Rewinds and plays every tween of that id on the object; a call while one
// runs restarts it from its start.
void RestartTweens(SceneObject& o, std::string_view id);
// The same for every present object of the world.
void RestartTweensEverywhere(World& w, std::string_view id);
// Pauses the object's authored tweens (a later restart plays them again) and
// ends its TweenPosition moves.
void PauseTweens(SceneObject& o);
// Moves the object's position (world or local) to `target` over `seconds`
// with the default ease, exactly (no rounding to whole units). Several may
// run at once; only PauseTweens or the object's destruction ends one early.
void TweenPosition(SceneObject& o, Vec3 target, float seconds, Space space);

}  // namespace snip
