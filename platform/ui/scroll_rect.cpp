#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_quad.h"

namespace snip {
namespace {
constexpr float kStill = 1;    // frame units per second below which a glide has stopped
constexpr float kNear = 0.5f;  // frame units: at an end, or back inside
}  // namespace

void ScrollRect::Describe(ClassBuilder<ScrollRect>& c) {
    c.Field("content", &ScrollRect::content)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("settleTime", &ScrollRect::settleTime)
        .Field("toStart", &ScrollRect::toStart)
        .Field("toEnd", &ScrollRect::toEnd)
        .State("dragging", &ScrollRect::dragging_)
        .State("velocity", &ScrollRect::velocity_);
}

// Positions are measured along the axis so that they grow towards the end:
// up for a vertical list (its content moves up to show what lies below),
// left for a horizontal one.
float ScrollRect::Position() const {
    const Vec3 p = content->LocalPosition();
    return vertical ? p.y : -p.x;
}

void ScrollRect::SetPosition(float q) {
    Vec3 p = content->LocalPosition();
    (vertical ? p.y : p.x) = vertical ? q : -q;
    content->SetLocalPosition(p);
}

bool ScrollRect::Limits(float& lo, float& hi) const {
    if (!content || content->Parent() != &Object() || !content->HasRect() || !Object().HasRect()) return false;
    const Rect frame = Object().LocalRect();
    const Rect r = content->LocalRect();
    const Affine m = content->LocalMatrix();
    const Rect b = BoundsOf(m, r);
    const float x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
    const Vec3 p = content->LocalPosition();
    if (vertical) {
        // At the start the content's top meets the frame's top; at the end its bottom the frame's bottom.
        lo = frame.y + frame.h - (y1 - p.y);
        hi = frame.y - (y0 - p.y);
    } else {
        lo = (x0 - p.x) - frame.x;
        hi = (x1 - p.x) - (frame.x + frame.w);
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
    hi = std::max(hi, lo);  // content shorter than the frame stays at its start
    return true;
}

float ScrollRect::Offset() const {
    float lo = 0, hi = 0;
    return Limits(lo, hi) ? Position() - lo : 0;
}

float ScrollRect::Range() const {
    float lo = 0, hi = 0;
    return Limits(lo, hi) ? hi - lo : 0;
}

float ScrollRect::ToFrameUnits(Vec2 screenDelta) const {
    const Canvas* canvas = CanvasOf(Object());
    const float scale = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
    const Vec2 local = Object().LocalToWorld().Inverse().ApplyVector({screenDelta.x / scale, screenDelta.y / scale});
    return vertical ? local.y : -local.x;
}

void ScrollRect::Start() { ShowArrows(); }

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
    dragMoved_ = 0;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    float lo = 0, hi = 0;
    if (!dragging_ || !Limits(lo, hi)) return;
    const float from = Position();
    const float to = std::clamp(from + ToFrameUnits(e.delta), lo, hi);
    if (!std::isfinite(to)) return;
    SetPosition(to);
    dragMoved_ += to - from;
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = dragMoved_ = 0;
}

void ScrollRect::Update() {
    float lo = 0, hi = 0;
    const float dt = static_cast<float>(GetWorld().DeltaTime());
    if (!Limits(lo, hi) || !(dt > 0)) return;
    float q = Position();
    if (dragging_) {
        // The finger's speed, smoothed over the last few frames, is what a flick leaves behind.
        velocity_ += (dragMoved_ / dt - velocity_) * std::min(1.0f, dt * 10);
        dragMoved_ = 0;
    } else if (q < lo - kNear || q > hi + kNear) {
        const float target = std::clamp(q, lo, hi);
        q = target + (q - target) * std::exp(-3 * dt / std::max(settleTime, 0.001f));
        if (std::fabs(q - target) < kNear) q = target;
        velocity_ = 0;
        SetPosition(q);
    } else if (inertia && std::fabs(velocity_) >= kStill) {
        q += velocity_ * dt;
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (q <= lo || q >= hi) velocity_ = 0;  // an end stops the glide at once
        if (std::fabs(velocity_) < kStill) velocity_ = 0;
        SetPosition(std::clamp(q, lo, hi));
    } else {
        velocity_ = 0;
    }
    ShowArrows();
}

void ScrollRect::ShowArrows() {
    float lo = 0, hi = 0;
    if (!Limits(lo, hi)) return;
    const float q = Position();
    auto show = [](SceneObject* o, bool on) {
        if (o && o->ActiveSelf() != on) o->SetActive(on);
    };
    show(toStart, q > lo + kNear);
    show(toEnd, q < hi - kNear);
}

}  // namespace snip
