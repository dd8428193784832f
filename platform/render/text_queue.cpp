#include "platform/render/text_queue.h"

#include <memory>

namespace snip {

// One thread: one font face, set to each text's size in turn.
TextQueue::TextQueue(std::filesystem::path fontFile)
    : WorkerQueue(1, [font = std::make_shared<TextRasteriser>(std::move(fontFile))](TextJob& job) {
          TextResult result;
          result.surface.reset(font->Render(job.Spec(), &result.error));
          result.texturePixels = ReadyPixels::ForSurface(result.surface.get());
          result.job = std::move(job);
          return result;
      }) {}

}  // namespace snip
