#include "shell/bank_clip.h"

#include "platform/device/log.h"

namespace snip {
namespace {
// An index outside the bank is a fault of the scene data; say which, rather than crash.
const ClipRef* BankClip(ClipBank* bank, int index) {
    if (!bank || !bank->audiosource) return nullptr;
    if (index < 0 || index >= static_cast<int>(bank->sounds.size())) {
        LogLine("Clip bank \"" + bank->Object().Path() + "\" has no clip " + std::to_string(index) + " (it holds " +
                std::to_string(bank->sounds.size()) + ")");
        return nullptr;
    }
    return &bank->sounds[index];
}
}  // namespace

void ClipPlay(ClipBank* bank, int index) {
    if (const ClipRef* clip = BankClip(bank, index)) {
        bank->audiosource->SetClip(*clip);
        bank->audiosource->Play();
    }
}

void OneShot(ClipBank* bank, int index) {
    if (const ClipRef* clip = BankClip(bank, index)) bank->audiosource->PlayOneShot(*clip);
}

}  // namespace snip
