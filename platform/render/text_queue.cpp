#include "platform/render/text_queue.h"

#include <memory>

namespace snip {

// One thread: one font face, set to each text's size in turn.
TextQueue::TextQueue(std::filesystem::path fontFile)
    : WorkerQueue(1, [font = std::make_shared<TextRasteriser>(std::move(fontFile))](TextKey& job) {
          TextResult result;
          result.surface.reset(font->Render(job, &result.error));
          result.texturePixels = ReadyPixels::ForSurface(result.surface.get());
          result.job = std::move(job);
          return result;
      }) {
    // The first frame waits for its texts: the font is opened, and the
    // worker's heap made, while the first scene loads (about 2 ms of the splash's first frame).
    Push(TextKey{"Aa", 32, -1, TextLines::Left});
}

}  // namespace snip
