#pragma once
// The playback of one authored tween: its clock since the last restart and
// the start and end values it fixed when it first played.
#include "platform/core/scene_object.h"
#include "platform/tween/tween_def.h"

namespace snip {

class TweenPlayer {
public:
    // Rewinds to before the delay and plays. The start value stays the one
    // fixed when the tween first played, so restarts never drift.
    void Restart();
    void Pause() { playing_ = false; }
    bool Playing() const { return playing_; }

    // Advances by `dt` seconds and writes the value. The clock is kept whole
    // from the restart on, so the overshoot of a pass carries into the next.
    // Stops (and returns false) when the last pass ends or the object lacks
    // the property.
    bool Advance(SceneObject& o, const TweenDef& d, double dt);

private:
    bool Capture(const SceneObject& o, const TweenDef& d);

    double time_ = 0;
    bool playing_ = false;
    bool captured_ = false;
    TweenValue start_, end_;
};

}  // namespace snip
