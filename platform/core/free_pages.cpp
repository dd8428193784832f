#include "platform/core/free_pages.h"

#include <cstdlib>  // says whether the C library is glibc (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// gcc says a sanitizer is on by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SNIP_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SNIP_SANITIZER_HEAP 1
#endif
#endif

namespace snip {

void ReturnFreePages() {
    // Under a sanitizer the heap is the sanitizer's own and glibc's is never
    // set up; glibc sets its heap up on the first trim without a lock, so two
    // threads trimming at once could walk half-made bins and crash.
#if defined(__GLIBC__) && !defined(SNIP_SANITIZER_HEAP)
    malloc_trim(0);
#endif
}

}  // namespace snip
