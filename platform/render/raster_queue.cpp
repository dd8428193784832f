/*
 * Rasterises each queued SVG on a worker and readies its pixels there, before the main thread
 * takes the result.
 */
#include "platform/render/raster_queue.h"

namespace snip {

RasterQueue::RasterQueue(int threads)
    : WorkerQueue(threads, [](SvgRasterJob& job) {
          SvgRasterResult result = RasteriseSvg(job);
          result.texturePixels = ReadyPixels::ForSurface(result.surface.get());
          return result;
      }) {}

}  // namespace snip
