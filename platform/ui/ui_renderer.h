#pragma once
// The draw pass: clears the frame to the soft background, then draws every
// canvas (in sortingOrder, then root order) by walking its tree pre-order,
// skipping inactive subtrees and those faded out by their canvas groups,
// and calling Draw on each enabled graphic with its transform to the
// screen. Under a RectMask only what lies inside the mask's rect is drawn.
// Within a canvas, what lies under the last graphic that covers the whole
// screen with opaque pixels is not drawn: a full-screen picture over another
// costs one picture. Then the world's ScreenOverlay, if any, over everything.
// The app takes screenshots and presents after it.
#include <SDL.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/render/rgba.h"

struct SDL_Texture;

namespace snip {

class Canvas;
class Graphics;
struct DrawContext;
class Graphic;

class UiRenderer : public WorldSystem {
public:
    // Draws with `gfx`, which must outlive the renderer.
    explicit UiRenderer(Graphics& gfx);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Render(World& world) override;  // Draw, when it draws every frame
    void SceneLoaded(World& world) override;  // the left scene's sprite rasters may go
    void Draw(World& world);
    // Milliseconds spent in Draw since the last call (for the frame statistics).
    double TakeDrawMs();

    RGBA background{1.0f, 0.965f, 0.91f, 1};  // warm cream, calm behind bright sprites
    // False: the frame is drawn only when Draw is called (a scripted headless
    // run, where nobody sees a frame but its screenshots).
    bool drawEveryFrame = true;

private:
    void DrawCanvases(World& world);
    // The enabled graphics of the tree in drawing order, each with its transform and alpha.
    // `clip`: the masks' overlap above `o`, or null where no mask is.
    void Collect(SceneObject& o, const Affine& parentToScreen, float alpha, const SDL_Rect* clip);

    struct Item {
        Graphic* graphic;
        Affine localToScreen;
        float alpha;
        bool clipped;
        SDL_Rect clip;  // screen pixels, when clipped
    };

    Graphics& gfx_;
    std::vector<Canvas*> canvases_;
    std::vector<Item> items_;  // reused every frame
    double drawMs_ = 0;
};

}  // namespace snip
