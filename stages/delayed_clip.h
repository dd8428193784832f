#pragma once
// A stage's opening sound: a bank clip played by clip+play a little after
// the stage shows. The one routine the stages' sound components run.
#include "platform/core/sequence.h"
#include "shell/bank_clip.h"

namespace snip {

// Waits `seconds`, then clip+play `index` on `bank` (a null bank plays nothing).
inline Sequence ClipPlayAfter(ClipBank* bank, double seconds, int index) {
    co_await Wait(seconds);
    ClipPlay(bank, index);
}

}  // namespace snip
