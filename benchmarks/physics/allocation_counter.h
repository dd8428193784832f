#pragma once
// Counts heap allocations made through operator new in this program, so the
// benchmarks can show that a step allocates nothing once warmed up.
#include <cstdint>

namespace snip::bench {

uint64_t AllocationCount();

}  // namespace snip::bench
