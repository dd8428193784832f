/*
 * Tests clips with the same lookups that playback uses, so that what passes here can be resolved
 * when the clip runs. CheckClipsAgainst walks clips, tracks and events, opening a scope at each
 * level to give an error its place. It goes on after a failure, so one load reports the problems
 * of the whole list. OperationTarget also serves the animator when it fires events.
 */
#include "platform/anim/clip_check.h"

#include "platform/anim/anim_target.h"
#include "platform/core/component.h"

namespace snip {

namespace {

// "Animator (Play), Recorder (Poke, PokeInt)": what the object offers.
std::string ClassesAndOperations(const SceneObject& o) {
    std::string out;
    for (auto& c : o.Components())
        out += (out.empty() ? "" : ", ") + c->Class().name + " (" + c->Class().OperationNames() + ")";
    return out.empty() ? "none" : out;
}

const char* ArgWords(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "a whole number \"arg\"";
        case ArgKind::String: return "a string \"arg\"";
    }
    return "";
}

bool CheckTrack(SceneObject& o, const AnimTrack& t, FieldContext& c) {
    SceneObject* target = FindBelow(o, t.path);
    if (!target) {
        FieldContext::Scope s(c, "path");
        c.Error("no object \"" + t.path + "\" below \"" + o.Path() +
                "\" (a path of child names from the animator's object; \"\" is the object itself)");
        return false;
    }
    const std::string missing = AnimTargetMissing(*target, t.property);
    if (missing.empty()) return true;
    FieldContext::Scope s(c, "property");
    c.Error(std::string("the track sets ") + AnimPropertyName(t.property) + " but \"" + target->Path() + "\" lacks " +
            missing);
    return false;
}

bool CheckEvent(const SceneObject& o, const AnimEvent& e, FieldContext& c) {
    const OperationInfo* op = nullptr;
    const Component* target = OperationTarget(o, e.op, &op);
    if (!target) {
        FieldContext::Scope s(c, "op");
        c.Error("no component of \"" + o.Path() + "\" has the operation \"" + e.op +
                "\"; its classes and their operations: " + ClassesAndOperations(o));
        return false;
    }
    // The kinds must match exactly: an argument given to an operation that takes none is an error
    // too.
    if (op->arg == e.arg) return true;
    // An event without an argument has no "arg" value to point at, so the error goes to "op".
    FieldContext::Scope s(c, e.arg == ArgKind::None ? "op" : "arg");
    c.Error("the operation \"" + e.op + "\" of " + target->Class().name + " takes " + ArgWords(op->arg));
    return false;
}

}  // namespace

// Sets info only when it finds the operation, so callers start it at null and test the result
// first.
Component* OperationTarget(const SceneObject& o, std::string_view op, const OperationInfo** info) {
    for (auto& c : o.Components())
        if (const OperationInfo* found = c->Class().Operation(op)) {
            *info = found;
            return c.get();
        }
    return nullptr;
}

bool CheckClipsAgainst(SceneObject& o, const std::vector<AnimClip>& clips, FieldContext& c) {
    bool ok = true;
    for (size_t i = 0; i < clips.size(); ++i) {
        FieldContext::Scope ci(c, i);
        // Compares with earlier clips only, so a pair is reported once, at the later clip. Play
        // takes the first match and could never reach the second.
        for (size_t k = 0; k < i; ++k)
            if (clips[k].name == clips[i].name) {
                FieldContext::Scope s(c, "name");
                c.Error("two clips are named \"" + clips[i].name + "\"");
                ok = false;
            }
        {
            // The inner block closes this scope before "events" opens; otherwise event errors
            // would be placed under "tracks".
            FieldContext::Scope ts(c, "tracks");
            for (size_t k = 0; k < clips[i].tracks.size(); ++k) {
                FieldContext::Scope s(c, k);
                // The check stands before "&& ok" so that it still runs after an earlier failure.
                ok = CheckTrack(o, clips[i].tracks[k], c) && ok;
            }
        }
        FieldContext::Scope es(c, "events");
        for (size_t k = 0; k < clips[i].events.size(); ++k) {
            FieldContext::Scope s(c, k);
            ok = CheckEvent(o, clips[i].events[k], c) && ok;
        }
    }
    return ok;
}

}  // namespace snip
