/*
 * Translates between an animated property and the place on an object where it lives, with
 * TweenValue as the common form: up to four floats and the number of them in use. Reading and
 * writing use the same channel layout, so a value read here can be blended and written back as it
 * is. The text about a missing part comes from a trial read, which keeps the log in step with what
 * can really be read.
 */
#include "platform/tween/tween_property.h"

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace snip {

namespace {
float Unit(float x) { return std::clamp(x, 0.0f, 1.0f); }
}  // namespace

// Channels beyond the count are set to zero, and `out` is left untouched when the result is false.
bool ReadTweenProperty(const SceneObject& o, TweenProperty p, TweenValue& out) {
    switch (p) {
        case TweenProperty::AnchoredPosition: {
            if (!o.HasRect()) return false;
            Vec2 a = o.AnchoredPosition();
            out = {{a.x, a.y, 0, 0}, 2};
            return true;
        }
        case TweenProperty::LocalPosition:
        case TweenProperty::Position: {
            // Both position properties share this case; only the space they are read in differs.
            Vec3 v = p == TweenProperty::Position ? o.WorldPosition() : o.LocalPosition();
            out = {{v.x, v.y, v.z, 0}, 3};
            return true;
        }
        case TweenProperty::Scale: {
            Vec3 s = o.LocalScale();
            out = {{s.x, s.y, s.z, 0}, 3};
            return true;
        }
        case TweenProperty::Rotation:
            // Only the z angle is animated, so rotation is a single channel.
            out = {{o.LocalEuler().z, 0, 0, 0}, 1};
            return true;
        case TweenProperty::Color: {
            const Graphic* g = o.Get<Graphic>();
            if (!g) return false;
            out = {{g->color.r, g->color.g, g->color.b, g->color.a}, 4};
            return true;
        }
        case TweenProperty::Alpha:
            // The group is tried before the graphic, and WriteTweenProperty must keep the same
            // order; otherwise a fade would start from one component's alpha and change the
            // other's.
            if (const CanvasGroup* cg = o.Get<CanvasGroup>()) {
                out = {{cg->alpha, 0, 0, 0}, 1};
                return true;
            }
            if (const Graphic* g = o.Get<Graphic>()) {
                out = {{g->color.a, 0, 0, 0}, 1};
                return true;
            }
            return false;
    }
    return false;
}

void WriteTweenProperty(SceneObject& o, TweenProperty p, const TweenValue& v) {
    switch (p) {
        case TweenProperty::AnchoredPosition: o.SetAnchoredPosition({v.v[0], v.v[1]}); return;
        case TweenProperty::LocalPosition: o.SetLocalPosition({v.v[0], v.v[1], v.v[2]}); return;
        case TweenProperty::Position: o.SetWorldPosition({v.v[0], v.v[1], v.v[2]}); return;
        case TweenProperty::Scale: o.SetLocalScale({v.v[0], v.v[1], v.v[2]}); return;
        case TweenProperty::Rotation: {
            // The x and y angles are read back first so that the write changes z alone.
            Vec3 e = o.LocalEuler();
            o.SetLocalEuler({e.x, e.y, v.v[0]});
            return;
        }
        case TweenProperty::Color:
            // Colour channels are held to 0..1, so 1.2 is stored as 1; positions, scales and
            // angles are written unclamped.
            if (Graphic* g = o.Get<Graphic>()) g->color = {Unit(v.v[0]), Unit(v.v[1]), Unit(v.v[2]), Unit(v.v[3])};
            return;
        case TweenProperty::Alpha:
            if (CanvasGroup* cg = o.Get<CanvasGroup>()) cg->alpha = Unit(v.v[0]);
            else if (Graphic* g = o.Get<Graphic>()) g->color.a = Unit(v.v[0]);
            return;
    }
}

std::string TweenPropertyMissing(const SceneObject& o, TweenProperty p) {
    TweenValue ignored;
    if (ReadTweenProperty(o, p, ignored)) return "";
    switch (p) {
        case TweenProperty::AnchoredPosition: return "a rect transform";
        case TweenProperty::Color: return "a Graphic (an image, raw image or text)";
        case TweenProperty::Alpha: return "a CanvasGroup or a Graphic";
        default: return "";
    }
}

}  // namespace snip
