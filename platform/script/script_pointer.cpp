// The pointer commands of a play script: tap, down, move, up and drag.
#include <algorithm>
#include <cmath>

#include "platform/script/script_runner.h"
#include "platform/script/script_targets.h"
#include "platform/script/script_words.h"

namespace snip {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kMoveSeconds = 0.25;
constexpr double kDragSeconds = 0.5;  // a whole drag, or each point of one through targets

}  // namespace

bool ScriptRunner::Centre(const ScriptCommand& c, SceneObject& o, Vec2& out) {
    Rect r;
    if (!host_.pointer->ScreenRect(o, r)) return Fail(c, "target \"" + o.Path() + "\" has no place on the screen");
    out = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
}

void ScriptRunner::Glide(Vec2 to, double seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    const Vec2 from = pointerAt_;
    for (int i = 1; i <= steps; ++i) {
        pointerAt_ = Lerp(from, to, static_cast<float>(i) / steps);
        host_.pointer->Move(pointerAt_);
        host_.frame();
    }
}

bool ScriptRunner::Pointer(const ScriptCommand& c) {
    const auto& w = c.words;
    const std::string& verb = w[0];
    struct Usage {
        const char* verb;
        size_t least, most;
        const char* text;
    };
    static constexpr Usage kUsages[] = {
        {"up", 1, 1, "up"},
        {"tap", 2, 2, "tap TARGET"},
        {"down", 2, 2, "down TARGET"},
        {"move", 2, 5, "move TARGET [DX DY] [SECONDS] | move by DX DY [SECONDS]"},
        {"drag", 3, kRest, "drag TARGET to TARGET | by DX DY | through TARGET... [SECONDS]"},
    };
    for (const Usage& u : kUsages)
        if (verb == u.verb && !Words(c, u.least, u.most, u.text)) return false;
    if (!host_.pointer) return Fail(c, "no pointer in this run");
    if (verb == "up") {
        host_.pointer->Up();
        host_.frame();
        return true;
    }
    if (verb == "move") return Move(c);
    Vec2 at;
    if (!PointAt(c, w[1], verb != "drag", at)) return false;
    if (verb == "drag") return Drag(c, at);
    pointerAt_ = at;
    host_.pointer->Down(at);
    host_.frame();
    if (verb == "tap") {
        host_.pointer->Up();
        host_.frame();
    }
    return true;
}

// A target's centre; "!NAME" names a control of the screen overlay (a test
// ad's close button), which a drag cannot start on.
bool ScriptRunner::PointAt(const ScriptCommand& c, const std::string& word, bool overlay, Vec2& at) {
    if (overlay && word.size() > 1 && word[0] == '!') {
        Rect r;
        if (!host_.pointer->OverlayRect(word.substr(1), r))
            return Fail(c, "the screen overlay shows no \"" + word.substr(1) + "\"");
        at = {r.x + r.w / 2, r.y + r.h / 2};
        return true;
    }
    SceneObject* o = Target(c, word);
    return o && Centre(c, *o, at);
}

// "move TARGET [SECONDS]", "move TARGET DX DY [SECONDS]" (beside the target's
// centre) or "move by DX DY [SECONDS]" (from where the pointer is): three
// words end in the time, four or five give an offset first.
bool ScriptRunner::Move(const ScriptCommand& c) {
    const auto& w = c.words;
    const bool by = w[1] == "by" && w.size() >= 4;
    Vec2 at = pointerAt_;
    if (!by && !PointAt(c, w[1], true, at)) return false;
    const size_t timeAt = w.size() >= 4 ? 4 : 2;
    if (w.size() >= 4) {
        double dx, dy;
        if (!ParseNumber(w[2], dx) || !ParseNumber(w[3], dy))
            return Fail(c, "expected DX DY as numbers of pixels, found \"" + w[2] + " " + w[3] + "\"");
        at = {at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)};
    }
    double seconds;
    if (!Seconds(c, timeAt, kMoveSeconds, seconds)) return false;
    Glide(at, seconds);
    return true;
}

// Every point and the time are read before the press, so a mistake in the
// line never leaves the pointer held.
bool ScriptRunner::Drag(const ScriptCommand& c, Vec2 from) {
    const auto& w = c.words;
    std::vector<Vec2> points;
    double seconds = kDragSeconds;
    if (w[2] == "to") {
        if (!Words(c, 4, 5, "drag TARGET to TARGET [SECONDS]") || !Seconds(c, 4, kDragSeconds, seconds)) return false;
        SceneObject* o = Target(c, w[3]);
        Vec2 to;
        if (!o || !Centre(c, *o, to)) return false;
        points.push_back(to);
    } else if (w[2] == "by") {
        double dx, dy;
        if (!Words(c, 5, 6, "drag TARGET by DX DY [SECONDS]") || !Seconds(c, 5, kDragSeconds, seconds)) return false;
        if (!ParseNumber(w[3], dx) || !ParseNumber(w[4], dy))
            return Fail(c, "expected DX DY as numbers of pixels, found \"" + w[3] + " " + w[4] + "\"");
        points.push_back({from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)});
    } else if (w[2] == "through") {
        // A last word that is a number is the time; a target is never a bare number here.
        size_t end = w.size();
        const bool timed = ParseNumber(w.back(), seconds);
        if (timed) --end;
        if (end <= 3)
            return Fail(c, "expected \"drag TARGET through TARGET... [SECONDS]\" with a target after \"through\"");
        std::vector<SceneObject*> objects;
        std::string error;
        for (size_t i = 3; i < end; ++i)
            if (!FindTargets(*host_.world, w[i], objects, error)) return Fail(c, error);
        for (SceneObject* o : objects) {
            points.emplace_back();
            if (!Centre(c, *o, points.back())) return false;
        }
        if (!timed) seconds = kDragSeconds * points.size();
        if (seconds < 0) return Fail(c, "expected SECONDS as a number (0 or more), found \"" + w.back() + "\"");
    } else {
        return Fail(c, "expected \"to\", \"by\" or \"through\" after the target, found \"" + w[2] + "\"");
    }
    pointerAt_ = from;
    host_.pointer->Down(from);
    host_.frame();
    for (Vec2 p : points) Glide(p, seconds / points.size());
    host_.pointer->Up();
    host_.frame();
    return true;
}

}  // namespace snip
