#pragma once
// Memory freed in small blocks (a scene's objects, a draft's strings and JSON
// nodes) stays resident as free blocks in the heap of the thread that made
// it, until reused. This hands the free pages of every thread's heap back to
// the system. It walks every free block (0.1 to 9 ms), so it belongs on a
// thread that no frame waits for.
namespace snip {

void ReturnFreePages();

}  // namespace snip
