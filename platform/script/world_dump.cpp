/*
 * Walks the objects that VisitPresent yields and builds one JSON array, calling DumpComponent for
 * each component; field values come from the dump function held by each field's registration.
 */
#include "platform/script/world_dump.h"

#include "platform/core/world.h"
#include "platform/script/script_runner.h"

namespace snip {

nlohmann::json DumpComponent(const World& w, const Component& c) {
    nlohmann::json fields = nlohmann::json::object();
    for (const FieldInfo& f : c.Class().fields) fields[f.name] = f.dump(c, w);
    return {{"class", c.Class().name}, {"enabled", c.Enabled()}, {"fields", fields}};
}

nlohmann::json DumpWorld(const World& w, const ScriptPointer* screen) {
    nlohmann::json out = nlohmann::json::array();
    w.VisitPresent([&](SceneObject& o) {
        nlohmann::json j = {{"path", o.Path()},
                            {"name", o.Name()},
                            {"tag", o.Tag()},
                            {"active", o.ActiveSelf()},
                            {"activeInHierarchy", o.ActiveInHierarchy()}};
        Rect r;
        // The key is left out, not set to null, when no screen is given, the object has no
        // rectangle or ScreenRect returns false.
        if (screen && o.HasRect() && screen->ScreenRect(o, r)) j["screenRect"] = {r.x, r.y, r.w, r.h};
        nlohmann::json comps = nlohmann::json::array();
        for (auto& c : o.Components()) comps.push_back(DumpComponent(w, *c));
        j["components"] = comps;
        out.push_back(std::move(j));
    });
    return out;
}

}  // namespace snip
