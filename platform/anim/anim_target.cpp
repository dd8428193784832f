/*
 * Finds the object a track names and writes the track's values into it. AnimTargetMissing tells at
 * load time whether the needed component is there, and the writers look up the same components
 * again on each write. The two switches have to agree, so check both when adding a property. When
 * the component for a colour, alpha or sprite is gone, the write does nothing.
 */
#include "platform/anim/anim_target.h"

#include <algorithm>

#include "platform/ui/sprite_holder.h"
#include "platform/core/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace snip {

namespace {

float Unit(float x) { return std::clamp(x, 0.0f, 1.0f); }

SpriteHolder* FindSpriteHolder(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* h = dynamic_cast<SpriteHolder*>(c.get())) return h;
    return nullptr;
}

}  // namespace

// For "hud/icon" the first round finds the child "hud" and leaves "icon"; the second finds "icon"
// and leaves nothing. A missing child makes cur null, which ends the loop.
SceneObject* FindBelow(SceneObject& from, std::string_view path) {
    SceneObject* cur = &from;
    while (cur && !path.empty()) {
        const size_t slash = path.find('/');
        cur = cur->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return cur;
}

std::string AnimTargetMissing(const SceneObject& o, AnimProperty p) {
    switch (p) {
        case AnimProperty::AnchoredPosition: return o.HasRect() ? "" : "a rect transform";
        case AnimProperty::Color: return o.Get<Graphic>() ? "" : "a Graphic (an image, raw image or text)";
        case AnimProperty::Alpha: return o.Get<CanvasGroup>() || o.Get<Graphic>() ? "" : "a CanvasGroup or a Graphic";
        case AnimProperty::Sprite: return FindSpriteHolder(o) ? "" : "a component that shows a sprite (an Image)";
        // Transform values and the active flag need no extra component, so nothing can be lacking.
        default: return "";
    }
}

void WriteAnimValue(SceneObject& o, AnimProperty p, int dims, const float* v) {
    switch (p) {
        case AnimProperty::AnchoredPosition: o.SetAnchoredPosition({v[0], v[1]}); return;
        case AnimProperty::LocalPosition: {
            const Vec3 at = o.LocalPosition();
            // A track of two numbers leaves the object's current z alone.
            o.SetLocalPosition({v[0], v[1], dims == 3 ? v[2] : at.z});
            return;
        }
        case AnimProperty::Rotation: {
            const Vec3 e = o.LocalEuler();
            o.SetLocalEuler({e.x, e.y, v[0]});
            return;
        }
        case AnimProperty::Scale: {
            const Vec3 s = o.LocalScale();
            // One number scales x and y alike; z changes only with three.
            if (dims == 1) o.SetLocalScale({v[0], v[0], s.z});
            else o.SetLocalScale({v[0], v[1], dims == 3 ? v[2] : s.z});
            return;
        }
        case AnimProperty::Color:
            if (Graphic* g = o.Get<Graphic>()) g->color = {Unit(v[0]), Unit(v[1]), Unit(v[2]), Unit(v[3])};
            return;
        case AnimProperty::Alpha:
            if (CanvasGroup* cg = o.Get<CanvasGroup>()) cg->alpha = Unit(v[0]);
            else if (Graphic* g = o.Get<Graphic>()) g->color.a = Unit(v[0]);
            return;
        case AnimProperty::Active: o.SetActive(v[0] != 0); return;
        // Sprites are not numbers; they go through WriteAnimSprite.
        case AnimProperty::Sprite: return;
    }
}

void WriteAnimSprite(SceneObject& o, const SpriteRef& sprite) {
    if (SpriteHolder* h = FindSpriteHolder(o)) h->SetSprite(sprite);
}

}  // namespace snip
