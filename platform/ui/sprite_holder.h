#pragma once
// A drawn element whose sprite can be swapped (an animation's sprite track
// sets it). Header-only, so the animation library needs no UI library.
#include "platform/core/assets.h"

namespace snip {

class SpriteHolder {
public:
    virtual ~SpriteHolder() = default;
    virtual void SetSprite(const SpriteRef& sprite) = 0;
};

}  // namespace snip
