#pragma once
// A UI world drawn by the real software renderer into a 960x540 frame, so a
// canvas unit is half a pixel; sprites "sprites/NAME" are NAME.svg or
// NAME.png files the test writes into its folder.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/assets.h"
#include "platform/render/graphics.h"
#include "platform/ui/ui_renderer.h"
#include "tests/platform/ui/ui_world.h"

namespace snip::test {

class FolderSprites : public AssetCatalog {
public:
    explicit FolderSprites(std::filesystem::path dir) : dir_(std::move(dir)) {}
    bool ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) override;
    bool ResolveClip(const std::string&, ClipRef&, std::string& why) override;

private:
    std::filesystem::path dir_;
};

class DrawnUi : public UiWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes NAME.png, w x h of one colour, for "sprites/NAME".
    void SolidPng(const std::string& name, int w, int h, SDL_Color c);
    // A frame as it shows once every sprite and text it asks for is ready.
    void FinishedFrame() {
        Frame();
        gfx->FinishPendingRasters();
        Frame();
    }
    // The frame's pixel at (x, y), from the top left.
    SDL_Color Pixel(int x, int y);

    std::unique_ptr<Graphics> gfx;
    std::unique_ptr<UiRenderer> renderer;
    std::unique_ptr<FolderSprites> assets;
};

}  // namespace snip::test
