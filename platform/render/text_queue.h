#pragma once
// A worker thread that renders text off the frame (a long paragraph at
// 2048x1536 took about 7 ms of the frame that showed it). It has its own
// TextRasteriser, so SDL_ttf is only used from this one thread while it runs;
// finished surfaces wait until the render thread takes them and makes textures.
#include <filesystem>
#include <string>

#include "platform/render/pixel_memory.h"
#include "platform/render/surface_ptr.h"
#include "platform/render/text_raster.h"
#include "platform/render/worker_queue.h"

namespace snip {

struct TextResult {
    TextKey job;
    SurfacePtr surface;         // null when it could not be made
    std::string error;          // why, when there is something to tell
    ReadyPixels texturePixels;  // for the surface's texture
};

class TextQueue : public WorkerQueue<TextKey, TextResult> {
public:
    explicit TextQueue(std::filesystem::path fontFile);
    // The first job, which nobody asked for (its wrap is one no text has).
    static bool WarmUp(const TextKey& job) { return job.wrap < 0; }
};

}  // namespace snip
