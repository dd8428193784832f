/*
 * Matches the name of whatever enters the trigger against the five dress pieces and swaps the
 * visible item set to the one at the same index. Start puts the stage in its opening state through
 * the same disbaleitems that each swap uses.
 */
#include "stages/item_chnage.h"

#include <array>
#include <string_view>

#include "shell/bank_clip.h"
#include "stages/dress_colour.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

// The dress piece's name, by DressColour.
constexpr std::array<std::string_view, kDressCount> kPieces{"BlueDress", "GreenDress", "PinkDress", "PurpleDress",
                                                            "RedDress"};
constexpr int kOpenClip = 41;
constexpr int kItemsClip = 45;

}  // namespace

void ItemChnage::Describe(ClassBuilder<ItemChnage>& c) {
    c.Field("items", &ItemChnage::items)
        .Field("dressbtn", &ItemChnage::dressbtn)
        .State("allsounds", &ItemChnage::allsounds)
        .Field("bol", &ItemChnage::bol)
        .Op("disbaleitems", &ItemChnage::disbaleitems);
}

void ItemChnage::Start() {
    allsounds = FindBank<SoundManager>(*this);
    disbaleitems();
    ClipPlay(allsounds, kOpenClip);
}

void ItemChnage::disbaleitems() {
    // Runs over the dress colours, not the list's length, so entries past the fifth are left
    // alone.
    for (size_t k = 0; k < kDressCount; ++k) SetActive(At(items, k), false);
}

void ItemChnage::OnTriggerEnter2D(SceneObject& other) {
    for (size_t k = 0; k < kDressCount; ++k) {
        if (other.Name() != kPieces[k]) continue;
        ClipPlay(allsounds, kItemsClip);
        // Hiding all the sets first leaves just one showing, whichever was up before.
        disbaleitems();
        SetActive(At(items, k), true);
        return;
    }
}

}  // namespace snip
