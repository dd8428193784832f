#pragma once
// The two ways of playing a bank clip, the one piece of code every component
// that makes a sound goes through.
#include "shell/sound_manager.h"

namespace snip {

// clip+play: the bank's source takes clip `index` and starts it, cutting off
// whatever it played; a later ClipPlay on the same bank cuts this one off.
void ClipPlay(ClipBank* bank, int index);
// one-shot: clip `index` plays once over whatever the source plays; the
// source's own clip is unchanged.
void OneShot(ClipBank* bank, int index);

// The bank a component keeps in its `allsounds`: the first one among the
// loaded scenes (a copy that is removing itself is no longer found).
template <class Bank>
Bank* FindBank(const Component& self) {
    return self.GetWorld().template FindFirst<Bank>();
}

}  // namespace snip
