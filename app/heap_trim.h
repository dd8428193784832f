#pragma once
// What a scene leaves behind (its objects, its parsed files, the text of its
// labels) is freed in small blocks, which the heap keeps. Given back to the
// system once the caches have let go of the left scene, memory goes back down
// after every scene, not only the big rasters. Giving it back walks every
// free block of every arena (about 6 ms after a whole dress at 1280x720), so
// a thread of its own does it, not the frame. (The scene preparer's worker
// also does it as soon as a used draft and the scene it replaced are freed.)
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/world.h"

namespace snip {

class HeapTrimAfterSceneChange : public WorldSystem {
public:
    // Past the text cache's second and the sprite cache's first frame of the new scene.
    static constexpr long kFramesAfterChange = 128;

    HeapTrimAfterSceneChange();
    ~HeapTrimAfterSceneChange() override;
    HeapTrimAfterSceneChange(const HeapTrimAfterSceneChange&) = delete;
    HeapTrimAfterSceneChange& operator=(const HeapTrimAfterSceneChange&) = delete;

    void SceneLoaded(World&) override { framesLeft_ = kFramesAfterChange; }
    void LateUpdate(World&, double dt) override;

private:
    void Trim();

    long framesLeft_ = -1;  // counts down after a scene change; -1: nothing to give back
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false, stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace snip
