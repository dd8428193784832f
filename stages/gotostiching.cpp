/*
 * Takes a tap on a dress button from the selection panel to the cutting stage. Start hides all the
 * listed dresses with their white layers, and gotocuttinglevel hides them again before it gives
 * the fade both panels and the one pair to show. A single index picks the dress, its white layer
 * and its table row, so the three must keep the same order.
 */
#include "stages/gotostiching.h"

#include <array>
#include <string_view>

#include "shell/bank_clip.h"
#include "stages/dress_colour.h"
#include "stages/fade_hand_off.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

struct CuttingEntry {
    std::string_view sequence;
    double fadeOutWait;  // after the cutting stage shows
};

// By DressColour. Blue's fade stays up half a second longer.
constexpr std::array<CuttingEntry, kDressCount> kCuttingEntries{{
    {"gotoblue", 1.5},
    {"gotogreen", 1},
    {"gotopink", 1},
    {"gotopurple", 1},
    {"gotored", 1},
}};

constexpr int kPickClip = 47;

}  // namespace

void gotostiching::Describe(ClassBuilder<gotostiching>& c) {
    c.Field("dressselection", &gotostiching::dressselection)
        .Field("fabriccutting", &gotostiching::fabriccutting)
        .Field("whitelayerdress", &gotostiching::whitelayerdress)
        .Field("dresses", &gotostiching::dresses)
        .Field("fadeImage", &gotostiching::fadeImage)
        .State("allsounds", &gotostiching::allsounds)
        .Op("gotocuttinglevel", &gotostiching::gotocuttinglevel)
        .Op("dressdisable", &gotostiching::dressdisable);
}

void gotostiching::Awake() { allsounds = FindBank<SoundManager>(*this); }

void gotostiching::Start() { dressdisable(); }

void gotostiching::dressdisable() {
    for (size_t k = 0; k < dresses.size(); ++k) {
        SetActive(dresses[k], false);
        // The length of dresses sets the loop, so the white layers pair up with it index by index.
        SetActive(At(whitelayerdress, k), false);
    }
}

void gotostiching::gotocuttinglevel(int i) {
    // Tested before the cast, since -1 would turn into a huge size_t.
    if (i < 0 || i >= static_cast<int>(kDressCount)) return;
    const size_t k = static_cast<size_t>(i);
    ClipPlay(allsounds, kPickClip);
    // Clears the pair of an earlier choice, leaving only the one in h.shown to appear.
    dressdisable();
    FadeHandOff h;
    h.fade = fadeImage;
    h.leave = dressselection;
    h.enter = fabriccutting;
    h.shown = {At(dresses, k), At(whitelayerdress, k)};
    h.order = FadeHandOff::Order::EnterFirst;
    h.fadeOutWait = kCuttingEntries[k].fadeOutWait;
    StartFadeHandOff(*this, h, kCuttingEntries[k].sequence);
}

}  // namespace snip
