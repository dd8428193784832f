#pragma once
// The authored tweens of an object (field "tweens", an array of tween
// definitions; see tween_def.h). The tween system advances them in
// LateUpdate while the component is enabled and its object active.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/tween/tween_def_codec.h"
#include "platform/tween/tween_player.h"

namespace snip {

class Tweens : public Component {
public:
    static void Describe(ClassBuilder<Tweens>& c);

    void Awake() override;     // joins the world's tween system; logs tweens the object cannot play
    void OnEnable() override;  // plays the tweens marked playOnEnable from their start

    // Rewinds and plays every tween of that id (also the "Restart" operation).
    void Restart(std::string_view id);
    void Pause();  // every tween of the component (also the "Pause" operation)
    bool Playing(std::string_view id) const;

    void Advance(double dt);  // by the tween system

    std::vector<TweenDef> tweens;

private:
    void RestartOp(std::string id) { Restart(id); }
    void MatchPlayers();  // one player per definition, also after code replaced the definitions
    std::vector<TweenPlayer> players_;
};

}  // namespace snip
