/*
 * Funnels mouse, touch and injected actions into one queue and replays it to scene objects once
 * per frame. The input side claims and releases the single pointer as events arrive, recording
 * only who holds it, where it is and what to deliver. BeginFrame then hands the queued actions to
 * Deliver, which keeps its own press state and calls the target's components through Send. The two
 * sides can therefore disagree until the queue is drained: a press may already be released on the
 * input side before its Down is delivered.
 */
#include "platform/ui/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/screen.h"
#include "platform/ui/screen_overlay.h"

namespace snip {

// The first pointer to press claims held_, and later downs are dropped until it is released or
// cancelled. So between two queued Downs there is an Up or a Cancel.
void PointerInput::Press(Source s, SDL_FingerID finger, Vec2 p) {
    if (held_ != Source::None) return;  // a second pointer
    held_ = s;
    finger_ = finger;
    position_ = p;
    ++presses_;
    queue_.push_back({Kind::Down, p});
}

void PointerInput::MoveBy(Source s, SDL_FingerID finger, Vec2 p) {
    if (held_ == Source::None) {
        position_ = p;  // hovering: nothing to deliver
        return;
    }
    // Another pointer's motion must not shift position_, which Up and the focus-loss Cancel reuse
    // as the place where the press ended.
    if (!Holds(s, finger)) return;
    position_ = p;
    queue_.push_back({Kind::Move, p});
}

void PointerInput::Release(Source s, SDL_FingerID finger, Vec2 p) {
    if (held_ == Source::None || !Holds(s, finger)) return;
    // A release away from the last known point queues a Move first, so the jump counts towards the
    // drag threshold. With a threshold of 10, a press at x = 100 released at x = 130 starts and
    // ends a drag instead of clicking.
    if (!(p == position_)) queue_.push_back({Kind::Move, p});
    position_ = p;
    held_ = Source::None;
    queue_.push_back({Kind::Up, p});
}

float PointerInput::DragThreshold() const {
    const ProjectSettings& s = world_.Settings();
    const float scale = CanvasScaleFactor(ScreenSize(world_), {s.referenceWidth, s.referenceHeight});
    // A scale factor of 2 gives 20 pixels; a factor of 0.5 still gives 10.
    return kDragThreshold * std::max(scale, 1.0f);
}

void PointerInput::Down(Vec2 screen) { Press(Source::Injected, 0, screen); }
void PointerInput::Move(Vec2 screen) { MoveBy(Source::Injected, 0, screen); }
// Releasing at position_ adds no extra Move. It does nothing while the mouse or a finger holds the
// pointer, since the source must match.
void PointerInput::Up() { Release(Source::Injected, 0, position_); }

Vec2 PointerInput::MousePixels(Uint32 windowId, int x, int y) const {
    const Vec2 screen = ScreenSize(world_);
    // Window coordinates are points; on a high-density display a point is several pixels.
    float sx = 1, sy = 1;
    // Both stay 0 when the window is not found, which leaves the factors at 1 and avoids a
    // division by zero.
    int ww = 0, wh = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &ww, &wh);
    if (ww > 0 && wh > 0) {
        sx = screen.x / static_cast<float>(ww);
        sy = screen.y / static_cast<float>(wh);
    }
    // SDL counts y downwards from the top, so it is flipped here. In a window 800 points wide on a
    // 1600-pixel screen, x = 100 becomes 200.
    return {static_cast<float>(x) * sx, screen.y - static_cast<float>(y) * sy};
}

void PointerInput::HandleSdlEvent(const SDL_Event& e) {
    const Vec2 screen = ScreenSize(world_);
    // SDL gives finger positions as fractions of the window with y down: y = 0.25 on a screen 720
    // pixels high becomes 540.
    auto finger = [&](const SDL_TouchFingerEvent& f) { return Vec2{f.x * screen.x, (1 - f.y) * screen.y}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 p = MousePixels(e.button.windowID, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) Press(Source::Mouse, 0, p);
            else Release(Source::Mouse, 0, p);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                MoveBy(Source::Mouse, 0, MousePixels(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, seen as a touch
            if (e.type == SDL_FINGERDOWN) Press(Source::Touch, e.tfinger.fingerId, finger(e.tfinger));
            else if (e.type == SDL_FINGERUP) Release(Source::Touch, e.tfinger.fingerId, finger(e.tfinger));
            else MoveBy(Source::Touch, e.tfinger.fingerId, finger(e.tfinger));
            return;
        case SDL_WINDOWEVENT:
            // The release of a press may never come once the window loses focus.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_ != Source::None) {
                // With held_ cleared, a release that does arrive later is ignored, so the press
                // cannot end twice.
                held_ = Source::None;
                queue_.push_back({Kind::Cancel, position_});
            }
            return;
        default: return;
    }
}

void PointerInput::BeginFrame(World& w) {
    // By index: a handler may inject more actions, which are delivered in turn.
    for (size_t i = 0; i < queue_.size(); ++i) Deliver(w, queue_[i]);
    queue_.clear();
}

void PointerInput::Deliver(World& w, Action a) {
    const Vec2 p = a.position;
    if (a.kind == Kind::Down) {
        if (pressed_) return;
        pressed_ = true;
        dragging_ = false;
        // Starting lastPosition_ at the press makes the first drag delta cover the whole movement.
        pressPosition_ = lastPosition_ = p;
        overlayPress_ = false;
        if (auto* overlay = w.Service<ScreenOverlay>(); overlay && overlay->TakesPress(p, ScreenSize(w))) {
            overlayPress_ = true;
            target_ = nullptr;
            return;
        }
        // The scene is on its way out: a press begun now reaches nothing,
        // neither the leaving scene nor, once it lifts, the new one; one begun
        // before ends without its click (below).
        target_ = w.SceneSwitchWaiting() ? nullptr : raycaster_.PointerTarget(w, p);
        Send(w, &Component::OnPointerDown, {p, {}, p});
        return;
    }
    if (!pressed_) return;
    if (overlayPress_) {
        if (a.kind == Kind::Move) return;
        if (auto* overlay = w.Service<ScreenOverlay>(); overlay && a.kind == Kind::Up) overlay->PressEnded(p, ScreenSize(w));
        pressed_ = overlayPress_ = false;
        return;
    }
    // Taken before lastPosition_ moves on, so the delta spans from the last delivered position to
    // this one.
    const PointerEvent ev{p, p - lastPosition_, pressPosition_};
    if (a.kind == Kind::Move) {
        if (!dragging_) {
            const Vec2 d = p - pressPosition_;
            // Returning without updating lastPosition_ lets small moves add up. With a threshold
            // of 10, moves from x = 100 to 106 and then 112 deliver nothing at first, then begin a
            // drag with delta 12.
            if (std::hypot(d.x, d.y) <= DragThreshold()) return;
            dragging_ = true;
            // Must come before OnBeginDrag, so that the object taking over sees the drag from its
            // beginning.
            HandOverDrag(w, ev);
            Send(w, &Component::OnBeginDrag, ev);
        }
        lastPosition_ = p;
        Send(w, &Component::OnDrag, ev);
        return;
    }
    // Up and Cancel both come here; only Up can go on to a click.
    if (dragging_) Send(w, &Component::OnEndDrag, ev);
    Send(w, &Component::OnPointerUp, ev);
    // target_ is cleared if the object was freed meanwhile (ObjectDestroyed).
    if (a.kind == Kind::Up && !dragging_ && target_ && !w.SceneSwitchWaiting() &&
        raycaster_.PointerTarget(w, p) == target_)
        Send(w, &Component::OnPointerClick, ev);
    pressed_ = dragging_ = false;
    target_ = nullptr;
}

// Works on a local copy of target_, because a handler may destroy the object and so clear the
// member. The object is checked again before each component, with Alive first because the other
// tests read the object, and the component count is read afresh in case a handler changes the
// list.
void PointerInput::Send(World& w, void (Component::*handler)(const PointerEvent&), const PointerEvent& ev) {
    SceneObject* o = target_;
    if (!o) return;
    for (size_t i = 0;; ++i) {
        if (!w.Alive(o) || o->Destroyed() || !o->ActiveInHierarchy() || i >= o->Components().size()) return;
        Component* c = o->Components()[i].get();
        if (c->IsActiveAndEnabled()) (c->*handler)(ev);
    }
}

namespace {
bool TakesDrags(const SceneObject& o) {
    for (auto& c : o.Components())
        if (c->HandlesDrag() && c->IsActiveAndEnabled()) return true;
    return false;
}
}  // namespace

// Keeps the target if it takes drags itself or if no object above it does. Otherwise OnPointerUp
// has to be sent before target_ changes, or it would reach the new object.
void PointerInput::HandOverDrag(World& w, const PointerEvent& ev) {
    if (!target_ || !w.Alive(target_) || TakesDrags(*target_)) return;
    SceneObject* above = target_->Parent();
    while (above && !TakesDrags(*above)) above = above->Parent();
    if (!above) return;
    Send(w, &Component::OnPointerUp, ev);  // a held button lets go
    target_ = above;
}

// Keeps target_ from dangling. The press itself goes on, but Send then has nobody to call until
// the next Down picks a target.
void PointerInput::ObjectDestroyed(SceneObject& o) {
    if (target_ == &o) target_ = nullptr;
}

}  // namespace snip
