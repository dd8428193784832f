#pragma once
// What a download may cost at most. The game sets no limits of its own: every
// request runs under these, so no answer can hang a sequence for ever, fill
// the memory or reach a decoder it was not meant for.
#include <cstddef>

namespace snip {

struct HttpLimits {
    long connectTimeoutMs = 10000;   // no connection by then: a failed request
    long totalTimeoutMs = 60000;     // the whole request, redirects included
    // A stall: less than `stallBytesPerSecond` on average for `stallSeconds`.
    long stallBytesPerSecond = 100;
    long stallSeconds = 15;
    long maxRedirects = 5;           // followed only to http and https
    std::size_t maxTextBytes = 64 * 1024;
    std::size_t maxImageBytes = 8 * 1024 * 1024;
    int maxImageSide = 2048;         // pixels, either side, read from the header before decoding
};

}  // namespace snip
