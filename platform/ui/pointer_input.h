#pragma once
// The one pointer of the game: the mouse and the first finger down act the
// same; while one presses, every other finger (and the mouse) is ignored.
// SDL events and injected actions (scripts, tests) are queued as they come
// and delivered at the start of the next frame (BeginFrame).
//
// Events of a press, in order, to the object found at the press (the first
// object, from the hit element up the hierarchy, with an enabled component
// that handles the pointer), each to every enabled component of that object
// in component order:
//   OnPointerDown                   at the press (delta 0)
//   OnBeginDrag, then OnDrag        once the pointer is further from the press
//                                   point than the drag threshold; both carry
//                                   the whole movement since the press as
//                                   their delta. When the object has no
//                                   component that HandlesDrag and an object
//                                   above it has, the press goes over to that
//                                   one first: the object pressed gets its
//                                   OnPointerUp (no click), the one above
//                                   every later event of the press
//   OnDrag                          for every later move (delta since the previous event)
//   OnEndDrag                       at the release, when a drag began
//   OnPointerUp                     at the release
//   OnPointerClick                  at the release, when no drag began and the
//                                   release point resolves to the same object
// A press that the world's ScreenOverlay takes (an ad over the game) goes to
// it alone. While a scene switch waits (World::LoadScene) a press begun
// goes nowhere, and one released clicks nothing. Positions are screen
// pixels, lower-left origin, y up. Before each call the object is checked
// to be alive, not destroyed and active, so a handler may deactivate or
// destroy objects. Losing the window focus ends a press without a click.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/raycaster.h"

namespace snip {

class PointerInput : public WorldSystem {
public:
    // The drag threshold in screen pixels at a canvas scale factor of 1. It
    // grows with the scale factor, so a finger's wobble on a dense screen
    // still taps, and never shrinks below this on a small one.
    static constexpr float kDragThreshold = 10;

    // The world gives the screen size (its Screen service) for SDL's coordinates.
    explicit PointerInput(World& world) : world_(world) { queue_.reserve(64); }

    // Mouse buttons and motion, touch fingers, focus loss; other events are ignored.
    void HandleSdlEvent(const SDL_Event& e);

    // Injected pointer actions, in screen pixels (lower-left origin, y up).
    void Down(Vec2 screen);
    void Move(Vec2 screen);
    void Up();

    // kDragThreshold times the canvas scale factor of the current screen, at least kDragThreshold.
    float DragThreshold() const;
    Vec2 CurrentPosition() const { return position_; }
    bool IsDown() const { return held_ != Source::None; }
    // Presses taken so far; a press and release between two frames still counts.
    uint64_t PressCount() const { return presses_; }

    void BeginFrame(World& world) override;
    void ObjectDestroyed(SceneObject& o) override;

private:
    enum class Source { None, Injected, Mouse, Touch };
    enum class Kind { Down, Move, Up, Cancel };
    struct Action {
        Kind kind;
        Vec2 position;
    };

    void Press(Source s, SDL_FingerID finger, Vec2 p);
    void MoveBy(Source s, SDL_FingerID finger, Vec2 p);
    void Release(Source s, SDL_FingerID finger, Vec2 p);
    bool Holds(Source s, SDL_FingerID finger) const { return held_ == s && (s != Source::Touch || finger_ == finger); }
    Vec2 MousePixels(Uint32 windowId, int x, int y) const;

    void Deliver(World& w, Action a);  // a copy: handlers may queue more actions
    void Send(World& w, void (Component::*handler)(const PointerEvent&), const PointerEvent& ev);
    void HandOverDrag(World& w, const PointerEvent& ev);

    World& world_;
    // Input side: what the queue will hold once delivered.
    Source held_ = Source::None;
    SDL_FingerID finger_ = 0;
    Vec2 position_;
    uint64_t presses_ = 0;
    std::vector<Action> queue_;
    // Delivery side: the press being delivered.
    bool pressed_ = false;
    bool dragging_ = false;
    bool overlayPress_ = false;  // the world's ScreenOverlay took this press: the game gets none of it
    SceneObject* target_ = nullptr;
    Vec2 pressPosition_, lastPosition_;
    UiRaycaster raycaster_;
};

}  // namespace snip
