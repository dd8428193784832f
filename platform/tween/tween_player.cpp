/*
 * Plays one tween on an object: Restart rewinds the clock, and Advance adds time, works out the
 * pass and writes the eased value. The start and end values are captured once, when the delay has
 * passed.
 */
#include "platform/tween/tween_player.h"

#include <cmath>
#include <limits>

#include "platform/tween/tween_property.h"

namespace snip {

namespace {

// Exact at both ends, so a finished tween sits on its authored value.
TweenValue Mix(const TweenValue& a, const TweenValue& b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    TweenValue out = a;
    for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * e;
    return out;
}

// Laying [5, 7] over (1, 2, 3) gives (5, 7, 3).
TweenValue Overlay(TweenValue base, const TweenValue& written) {
    for (int i = 0; i < written.count; ++i) base.v[i] = written.v[i];
    return base;
}

}  // namespace

// The captured values are kept, so a replay begins from the first start value and not from where
// the object is now.
void TweenPlayer::Restart() {
    time_ = 0;
    playing_ = true;
}

bool TweenPlayer::Capture(const SceneObject& o, const TweenDef& d) {
    TweenValue current;
    if (!ReadTweenProperty(o, d.property, current)) return false;
    start_ = d.from ? Overlay(current, *d.from) : current;
    end_ = start_;
    for (int i = 0; i < d.to.count; ++i) end_.v[i] = d.relative ? start_.v[i] + d.to.v[i] : d.to.v[i];
    captured_ = true;
    return true;
}

bool TweenPlayer::Advance(SceneObject& o, const TweenDef& d, double dt) {
    if (!playing_) return false;
    time_ += dt;
    const double local = time_ - d.delay;
    if (local < 0) return true;
    if (!captured_ && !Capture(o, d)) return playing_ = false;

    constexpr double kForever = std::numeric_limits<double>::infinity();
    const double passes = d.loops < 0 ? kForever : d.loops + 1.0;
    // A zero duration counts as infinitely many passes, which finishes the tween at once and
    // avoids dividing by zero.
    double pass = d.duration > 0 ? std::floor(local / d.duration) : kForever;
    float t = 1;
    const bool done = pass >= passes;
    // Steps back to the last real pass so that its direction decides the end: a yoyo with loops 1
    // ends on pass 1, backwards, at the start value.
    if (done) pass = passes - 1;
    else t = static_cast<float>((local - pass * d.duration) / d.duration);
    const bool backwards = d.loopType == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0;
    WriteTweenProperty(o, d.property, Mix(start_, end_, ApplyEase(d.ease, backwards ? 1 - t : t)));
    if (done) playing_ = false;
    return playing_;
}

}  // namespace snip
