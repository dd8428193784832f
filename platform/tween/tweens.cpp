/*
 * Pairs the authored definitions with players by index and forwards restarts, pauses and time to
 * them. Code may replace the public definitions at any moment, so the methods that index players
 * by definition call MatchPlayers first, or check both sizes as Playing does. The clocks move only
 * when Advance is called, which the tween system does after Awake has registered the component.
 */
#include "platform/tween/tweens.h"

#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/tween/tween_property.h"
#include "platform/tween/tween_system.h"

namespace snip {

void Tweens::Describe(ClassBuilder<Tweens>& c) {
    c.Field("tweens", &Tweens::tweens)
        .Op("Restart", &Tweens::RestartOp)
        .Op("Pause", &Tweens::Pause);
}

void Tweens::Awake() {
    if (TweenSystem* s = GetWorld().Service<TweenSystem>()) s->Add(*this);
    else LogLine("Tweens on \"" + Object().Path() + "\" will not play: the world has no tween system");
    // A tween the object cannot play is only logged and keeps its place, so the indexes still line
    // up.
    for (const TweenDef& d : tweens) {
        std::string missing = TweenPropertyMissing(Object(), d.property);
        if (!missing.empty())
            LogLine("Tweens on \"" + Object().Path() + "\": tween \"" + d.id + "\" animates " +
                    TweenPropertyName(d.property) + " but the object lacks " + missing + "; it does nothing");
    }
}

void Tweens::OnEnable() {
    MatchPlayers();
    for (size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].playOnEnable) players_[i].Restart();
}

void Tweens::Restart(std::string_view id) {
    MatchPlayers();
    for (size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].id == id) players_[i].Restart();
}

void Tweens::Pause() {
    for (TweenPlayer& p : players_) p.Pause();
}

bool Tweens::Playing(std::string_view id) const {
    // Being const, this cannot resize the players, so it stops at the shorter of the two lists.
    for (size_t i = 0; i < players_.size() && i < tweens.size(); ++i)
        if (tweens[i].id == id && players_[i].Playing()) return true;
    return false;
}

void Tweens::Advance(double dt) {
    MatchPlayers();
    for (size_t i = 0; i < tweens.size(); ++i) players_[i].Advance(Object(), tweens[i], dt);
}

void Tweens::MatchPlayers() {
    // Resizing keeps the players at the remaining indexes with their clocks; added ones start out
    // not playing.
    if (players_.size() != tweens.size()) players_.resize(tweens.size());
}

}  // namespace snip
