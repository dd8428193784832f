#include "app/heap_trim.h"

#include <malloc.h>

namespace snip {

void HeapTrimAfterSceneChange::LateUpdate(World&, double) {
    if (framesLeft_ >= 0 && framesLeft_-- == 0) malloc_trim(0);
}

}  // namespace snip
