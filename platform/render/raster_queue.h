#pragma once
// Worker threads that rasterise SVG sprites off the frame. Finished rasters
// wait as surfaces until the main thread takes them and makes textures.
#include "platform/render/svg_raster.h"
#include "platform/render/worker_queue.h"

namespace snip {

class RasterQueue : public WorkerQueue<SvgRasterJob, SvgRasterResult> {
public:
    explicit RasterQueue(int threads);
};

}  // namespace snip
