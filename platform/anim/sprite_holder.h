#pragma once
// What an animation's sprite track sets: a component that shows one sprite
// (the UI's Image implements it). Kept here so the animation library does not
// depend on the UI library.
#include "platform/core/assets.h"

namespace snip {

class SpriteHolder {
public:
    virtual ~SpriteHolder() = default;
    virtual void SetSprite(const SpriteRef& sprite) = 0;
};

}  // namespace snip
