#pragma once
// A promotion tile: a picture button that shows one catalogue entry and
// opens its link. It uses the entry's picture and link when the catalogue
// already has them, and otherwise fetches them itself into the entry.
//
// Scene data: `YourRawImage` is the tile's picture; its object carries the
// tile's button (bound to OpenLink, or to the grown-up gate that calls it) and
// its first child is shown with the picture. Behind the picture sits the
// tile's placeholder, which shows until a picture arrives.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/http/picture.h"

namespace snip {

class RawImage;

class LoadCp : public Component {
public:
    static void Describe(ClassBuilder<LoadCp>& c);
    void Start() override;
    void OnDestroy() override;

    // Opens the entry's link as it is now, when it is an http or https address.
    void OpenLink();

    int CpID = 0;
    RawImage* YourRawImage = nullptr;

private:
    Sequence GetTextureOnline();
    Sequence GetTextOnline();
    void ShowPicture(PictureRef picture);
    bool EntryKnown(const char* step) const;

    PictureRef shown_;  // kept while shown: the entry may get a newer one
};

}  // namespace snip
