#pragma once
// What a scene leaves behind (its objects, its parsed files, the text of its
// labels) is freed in small blocks, which the heap keeps. Given back to the
// system once the caches have let go of the left scene, memory goes back down
// after every scene, not only the big rasters.
#include "platform/core/world.h"

namespace snip {

class HeapTrimAfterSceneChange : public WorldSystem {
public:
    // Past the text cache's second and the sprite cache's first frame of the new scene.
    static constexpr long kFramesAfterChange = 128;

    void SceneLoaded(World&) override { framesLeft_ = kFramesAfterChange; }
    void LateUpdate(World&, double dt) override;

private:
    long framesLeft_ = -1;  // counts down after a scene change; -1: nothing to give back
};

}  // namespace snip
