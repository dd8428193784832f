/*
 * Drives the dress-up screen from its tab, item and colour buttons. counter() swaps the open menu
 * and its colour wheel, an item pick changes the image on the doll and enables that category's
 * colour buttons, and a colour press tints the shown image and is remembered for later picks.
 * Dress, pants and glasses share PickItem and ApplyColour through a Category row of member
 * pointers, while hair has a path of its own without colours. The first colour press in each of
 * those three and the first hair pick advance GameManager's level1, and reaching four starts the
 * closing celebration.
 */
#include "stages/change_scroll_view.h"

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "shell/bank_clip.h"
#include "shell/game_manager.h"
#include "stages/scene_refs.h"

namespace snip {
namespace {

constexpr size_t kColourButtons = 12;  // the operations act on the first twelve of each array
constexpr int kDressMenu = 0, kPantsMenu = 1, kHairMenu = 2, kGlassesMenu = 3;

// A negative or too large index gives null, which SetImage ignores, so button numbers can be
// passed in unchecked.
Image* ImageAt(const std::vector<Image*>& images, int i) {
    return i >= 0 && static_cast<size_t>(i) < images.size() ? images[i] : nullptr;
}

void SetImage(Image* image, bool on) {
    if (image) image->SetEnabled(on);
}

// Only the Button component is switched; the object itself stays active, so a disabled tab or
// colour remains in place.
void SetButton(SceneObject* o, bool on) {
    if (!o) return;
    if (Button* b = o->Get<Button>()) b->SetEnabled(on);
}

}  // namespace

// One row of the table of item picks and colours.
struct ChangeScrollView::Category {
    int menu;                                        // Dress 0, Pants 1, Glasses 3
    int ChangeScrollView::*shown;                    // index of the item on the doll
    int ChangeScrollView::*colour;                   // remembered colour, -1 = none
    std::vector<Image*> ChangeScrollView::*images;   // the items' images on the doll
    void (ChangeScrollView::*hide)(int);             // hides an item (and the default one)
    int pickClip;
    int ChangeScrollView::*sound;                    // next colour clip, 5 to 7
    ParticleSystem* ChangeScrollView::*particle;
    int tick;                                        // index into greentick
    bool ChangeScrollView::*flag;                    // not counted yet on this screen
};

// The rows hold member pointers rather than addresses, so these static tables serve whichever
// wardrobe they are applied to through this->*.
const ChangeScrollView::Category ChangeScrollView::kDress{
    kDressMenu, &ChangeScrollView::defaultdress, &ChangeScrollView::Dresscolorval, &ChangeScrollView::dresses,
    &ChangeScrollView::Disabledresses, 0, &ChangeScrollView::sound1, &ChangeScrollView::Dressparticle, 0,
    &ChangeScrollView::bol1};
const ChangeScrollView::Category ChangeScrollView::kPants{
    kPantsMenu, &ChangeScrollView::defaultPent, &ChangeScrollView::Pentcolorval, &ChangeScrollView::Pents,
    &ChangeScrollView::Disablepent, 3, &ChangeScrollView::sound2, &ChangeScrollView::Pentparticle, 1,
    &ChangeScrollView::bol2};
// Tick 2 is missing from the three rows because HairsButtons shows it directly.
const ChangeScrollView::Category ChangeScrollView::kGlasses{
    kGlassesMenu, &ChangeScrollView::defaultGlasses, &ChangeScrollView::Glassescolorval, &ChangeScrollView::Glasses,
    &ChangeScrollView::DisableGlasses, 2, &ChangeScrollView::sound3, &ChangeScrollView::Glasesparticle, 3,
    &ChangeScrollView::bol3};

void ChangeScrollView::Describe(ClassBuilder<ChangeScrollView>& c) {
    using C = ChangeScrollView;
    c.Field("Pentparticle", &C::Pentparticle)
        .Field("Dressparticle", &C::Dressparticle)
        .Field("Hairparticle", &C::Hairparticle)
        .Field("Glasesparticle", &C::Glasesparticle)
        .State("allsound", &C::allsound)
        .Field("scrollItems", &C::scrollItems)
        .Field("SmallItems", &C::SmallItems)
        .Field("atombutton", &C::atombutton)
        .Field("Default_Atom", &C::Default_Atom)
        .Field("Default_pent", &C::Default_pent)
        .Field("dresses", &C::dresses)
        .Field("colors", &C::colors)
        .Field("colorwheels", &C::colorwheels)
        .Field("Pents", &C::Pents)
        .Field("Glasses", &C::Glasses)
        .Field("hairs", &C::hairs)
        .Field("colorwheelparent", &C::colorwheelparent)
        .Field("colorwhel", &C::colorwhel)
        .State("Previous", &C::Previous)
        .State("defaultdress", &C::defaultdress)
        .State("defaultPent", &C::defaultPent)
        .State("defaultHair", &C::defaultHair)
        .State("defaultGlasses", &C::defaultGlasses)
        .State("Dresscolorval", &C::Dresscolorval)
        .State("Pentcolorval", &C::Pentcolorval)
        .State("Glassescolorval", &C::Glassescolorval)
        .Field("shine", &C::shine)
        .Field("dressbuttons", &C::dressbuttons)
        .Field("pantbuttons", &C::pantbuttons)
        .Field("hairbuttons", &C::hairbuttons)
        .Field("glassesbuttons", &C::glassesbuttons)
        .Field("forwardButton", &C::forwardButton)
        .Field("particlesystem", &C::particlesystem)
        .Field("wheelbol", &C::wheelbol)
        .Field("greentick", &C::greentick)
        .Field("indicator", &C::indicator)
        .Field("indicator1", &C::indicator1)
        .Field("indicator2", &C::indicator2)
        .Field("indicator3", &C::indicator3)
        .Field("cp", &C::cp)
        .State("sound1", &C::sound1)
        .State("sound2", &C::sound2)
        .State("sound3", &C::sound3)
        .Field("bol1", &C::bol1)
        .Field("bol2", &C::bol2)
        .Field("bol3", &C::bol3)
        .Field("bol4", &C::bol4)
        .State("soun4", &C::soun4)
        .Op("counter", &C::counter)
        .Op("DressesButtons", &C::DressesButtons)
        .Op("PentsButtons", &C::PentsButtons)
        .Op("GlassesButtons", &C::GlassesButtons)
        .Op("HairsButtons", &C::HairsButtons)
        .Op("Dresscolorswitch", &C::Dresscolorswitch)
        .Op("Pentcolorswitch", &C::Pentcolorswitch)
        .Op("Glassescolorswitch", &C::Glassescolorswitch)
        .Op("dressbuttonDIS", &C::dressbuttonDIS)
        .Op("pentbuttonDIS", &C::pentbuttonDIS)
        .Op("hairbuttonDIS", &C::hairbuttonDIS)
        .Op("glassesbuttonDIS", &C::glassesbuttonDIS)
        .Op("dressbuttonEN", &C::dressbuttonEN)
        .Op("pentbuttonEN", &C::pentbuttonEN)
        .Op("hairbuttonEN", &C::hairbuttonEN)
        .Op("glassesbuttonEN", &C::glassesbuttonEN)
        .Op("scrollbuttons", &C::scrollbuttons)
        .Op("scrollbuttonstru", &C::scrollbuttonstru)
        .Op("anioff", &C::anioff)
        .Op("Disablecolorwhel", &C::Disablecolorwhel)
        .Op("Disabledresses", &C::Disabledresses)
        .Op("Disablepent", &C::Disablepent)
        .Op("DisableGlasses", &C::DisableGlasses)
        .Op("Disablehairs", &C::Disablehairs)
        .Op("destroyindicator", &C::destroyindicator)
        .Op("destroyindicator2", &C::destroyindicator2)
        .Op("destroyindicator3", &C::destroyindicator3)
        .Op("destroyindicator4", &C::destroyindicator4);
}

void ChangeScrollView::Start() {
    // The bank must be found before counter(0), which already tries to play the dress menu's clip.
    allsound = FindBank<SoundManager2>(*this);
    counter(0);
    // counter(0) shows a wheel only while colorwhel is -1. Scene data can set that field, so the
    // dress wheel is shown here in either case.
    SetActive(At(colorwheels, 0), true);
    StartSequence(shinning(), "shinning");
    dressbuttonDIS();
    pentbuttonDIS();
    hairbuttonDIS();
    glassesbuttonDIS();
    // This disables the dress tab too, so it has to run before the next line. The other tabs come
    // back in scrollbuttonstru(), which a dress pick calls.
    scrollbuttons();
    SetButton(At(SmallItems, 0), true);  // only the dress tab until the first dress pick
    SetActive(forwardButton, false);
}

// A missing bank or source counts as silent, so this check does not hold back the particle bursts
// and clip counters that depend on it.
bool ChangeScrollView::SourceSilent() const {
    return !allsound || !allsound->audiosource || !allsound->audiosource->IsPlaying();
}

void ChangeScrollView::OneShotWhenSilent(int clip) {
    if (SourceSilent()) OneShot(allsound, clip);
}

void ChangeScrollView::RestartTweensOf(SceneObject* o, const char* id) {
    if (o) RestartTweens(*o, id);
}

// The first call, with Previous at -1, only opens a menu. A later call with another number closes
// the old menu and opens the new one: from 0 to 2, wheel 0 goes off, wheel 2 comes on, menu 0 runs
// "Close" and menu 2 runs "Open". Pressing the tab of the open menu moves nothing, though the
// dress menu may sound its clip again.
void ChangeScrollView::counter(int num) {
    SceneObject* menu = At(scrollItems, static_cast<size_t>(num));
    if (num < 0 || !menu) return;  // a tab the scene data does not have
    const std::string& name = menu->Name();
    if (name == "DressingScrollView") OneShotWhenSilent(12);
    if (Previous != -1 && num != Previous) {
        if (name == "PentScrollView") OneShotWhenSilent(20);
        if (name == "HairScrollView") OneShotWhenSilent(15);
        if (colorwhel != -1) {
            SetActive(At(colorwheels, static_cast<size_t>(colorwhel)), false);
            SetActive(At(colorwheels, static_cast<size_t>(num)), true);
            // Hair has no colour handler, so its menu folds the wheel's parent away, while pants
            // and glasses open it.
            if (num == 1 || num == 3) RestartTweensOf(colorwheelparent, "Open");
            else if (num == 2) RestartTweensOf(colorwheelparent, "Close");
        }
        RestartTweensOf(At(scrollItems, static_cast<size_t>(Previous)), "Close");
        RestartTweensOf(menu, "Open");
    } else if (Previous == -1) {
        if (colorwhel == -1) SetActive(At(colorwheels, static_cast<size_t>(num)), true);
        RestartTweensOf(menu, "Open");
    }
    // Both are stored last because the branches above still need the menu and wheel that are being
    // left.
    colorwhel = Previous = num;
}

// Puts item n of one category on the doll. The member pointers in k select which index, images and
// remembered colour are used.
void ChangeScrollView::PickItem(const Category& k, int n) {
    if (k.menu == kDressMenu) scrollbuttonstru();
    // One call per category, in the order dress, pants, hair, glasses.
    std::vector<SceneObject*>* const buttons[] = {&dressbuttons, &pantbuttons, &hairbuttons, &glassesbuttons};
    // The position in the array has to equal the menu number, since i == k.menu enables the picked
    // category's twelve buttons and disables those of the other three.
    for (int i = 0; i < 4; ++i) SetColourButtons(*buttons[i], i == k.menu);
    if (wheelbol) SetActive(colorwheelparent, true);
    if (SourceSilent()) OneShot(allsound, k.pickClip);
    int& d = this->*k.shown;
    std::vector<Image*>& images = this->*k.images;
    // Index 0 is also the starting value, when the doll may still wear the default item, so a pick
    // then always goes through. Hiding comes before showing: with d and n both 0, image 0 is
    // turned off with the default and then on again, and the reverse order would leave it hidden.
    // With d = 3, picking 5 swaps the images and picking 3 changes nothing.
    if (d == 0 || n != d) {
        (this->*k.hide)(d);
        SetImage(ImageAt(images, n), true);
    }
    // A colour chosen earlier in this category carries over to the newly picked item. Until one is
    // chosen, the image keeps the colour it has.
    if (const int c = this->*k.colour; c != -1 && c < static_cast<int>(colors.size()))
        if (Image* image = ImageAt(images, n)) image->color = colors[c];
    d = n;
}

void ChangeScrollView::DressesButtons(int a) { PickItem(kDress, a); }
void ChangeScrollView::PentsButtons(int p) { PickItem(kPants, p); }
void ChangeScrollView::GlassesButtons(int g) { PickItem(kGlasses, g); }

void ChangeScrollView::HairsButtons(int h) {
    if (wheelbol) SetActive(colorwheelparent, true);
    // Hair cannot be tinted, so a hair pick disables the colour buttons of every category, its own
    // included.
    dressbuttonDIS();
    pentbuttonDIS();
    hairbuttonDIS();
    glassesbuttonDIS();
    // The tick, burst and clip come only when one picked hair replaces another. Starting from 0,
    // picking 4 just swaps the images below; picking 6 after that shows the tick and, if the
    // source is silent, plays clip 10. The next such pick plays 11, and then 12 wraps back to 10.
    if (defaultHair != 0 && h != defaultHair) {
        if (soun4 <= 11) {
            SetActive(At(greentick, 2), true);
            if (SourceSilent()) {
                if (Hairparticle) Hairparticle->Play();
                OneShot(allsound, soun4);
                if (++soun4 == 12) soun4 = 10;
            }
        }
        SetImage(ImageAt(hairs, defaultHair), false);
        SetImage(ImageAt(hairs, h), true);
    }
    // Hair 0 goes off before h comes on, so picking hair 0 itself leaves it visible.
    if (defaultHair == 0) {
        SetImage(ImageAt(hairs, 0), false);
        SetImage(ImageAt(hairs, h), true);
    }
    defaultHair = h;
    // Hair counts towards the celebration on the pick itself, as there is no colour press to wait
    // for.
    ProgressStep(bol4);
}

// Tints the shown item of one category, rewards the press and remembers the colour for PickItem.
void ChangeScrollView::ApplyColour(const Category& k, int c) {
    int& s = this->*k.sound;
    if (s <= 7) {
        SetActive(At(greentick, static_cast<size_t>(k.tick)), true);
        if (k.menu == kGlassesMenu) SetActive(colorwheelparent, true);
        // Burst, clip and counter move together. A press while the bank's source is busy still
        // tints and counts, but leaves s as it is for the next press. From 5 the clips run 5, 6,
        // 7, and then 8 wraps back to 5.
        if (SourceSilent()) {
            if (ParticleSystem* p = this->*k.particle) p->Play();
            OneShot(allsound, s);
            if (++s == 8) s = 5;
        }
    }
    // One of the two ProgressStep calls runs per press: this one for dress and pants, the one
    // after the tint for glasses, whose row also points at bol3.
    if (k.menu != kGlassesMenu) ProgressStep(this->*k.flag);
    this->*k.colour = c;
    if (c >= 0 && static_cast<size_t>(c) < colors.size())
        if (Image* image = ImageAt(this->*k.images, this->*k.shown)) image->color = colors[c];
    if (k.menu == kGlassesMenu) ProgressStep(bol3);
}

void ChangeScrollView::Dresscolorswitch(int c) { ApplyColour(kDress, c); }
void ChangeScrollView::Pentcolorswitch(int c) { ApplyColour(kPants, c); }
void ChangeScrollView::Glassescolorswitch(int c) { ApplyColour(kGlasses, c); }

// Clearing the flag first makes a category count once per screen, even when there is no
// GameManager to count it. With level1 at 3, the next step makes it 4, resets it to 0 for another
// round and starts done().
void ChangeScrollView::ProgressStep(bool& flag) {
    if (!flag) return;
    flag = false;
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (++gm->level1 == 4) {
        gm->level1 = 0;
        StartSequence(done(), "done");
    }
}

// SetButton passes over null entries, so a gap in the array does not stop the buttons after it.
void ChangeScrollView::SetColourButtons(std::vector<SceneObject*>& buttons, bool on) {
    for (size_t i = 0; i < kColourButtons; ++i) SetButton(At(buttons, i), on);
}

void ChangeScrollView::dressbuttonDIS() { SetColourButtons(dressbuttons, false); }
void ChangeScrollView::pentbuttonDIS() { SetColourButtons(pantbuttons, false); }
void ChangeScrollView::hairbuttonDIS() { SetColourButtons(hairbuttons, false); }
void ChangeScrollView::glassesbuttonDIS() { SetColourButtons(glassesbuttons, false); }
void ChangeScrollView::dressbuttonEN() { SetColourButtons(dressbuttons, true); }
void ChangeScrollView::pentbuttonEN() { SetColourButtons(pantbuttons, true); }
void ChangeScrollView::hairbuttonEN() { SetColourButtons(hairbuttons, true); }
void ChangeScrollView::glassesbuttonEN() { SetColourButtons(glassesbuttons, true); }

// Tabs and menus are paired by index, so the number of menus decides how many tabs are switched.
void ChangeScrollView::scrollbuttons() {
    for (size_t i = 0; i < scrollItems.size(); ++i) SetButton(At(SmallItems, i), false);
}

void ChangeScrollView::scrollbuttonstru() {
    for (size_t i = 0; i < scrollItems.size(); ++i) SetButton(At(SmallItems, i), true);
}

// Only the tween runs. Previous keeps its value, so counter() still takes this menu as the open
// one.
void ChangeScrollView::anioff(int val) { RestartTweensOf(At(scrollItems, static_cast<size_t>(val)), "Close"); }
void ChangeScrollView::Disablecolorwhel(int valu) { SetActive(At(colorwheels, static_cast<size_t>(valu)), false); }

// PickItem calls this through the category row before showing the new dress, so the first pick
// also takes the default one off the doll.
void ChangeScrollView::Disabledresses(int value) {
    SetImage(ImageAt(dresses, value), false);
    SetActive(Default_Atom, false);
}

void ChangeScrollView::Disablepent(int value1) {
    SetActive(Default_pent, false);
    SetImage(ImageAt(Pents, value1), false);
}

// Unlike dress and pants, glasses have no default object to switch off as well.
void ChangeScrollView::DisableGlasses(int value2) { SetImage(ImageAt(Glasses, value2), false); }
void ChangeScrollView::Disablehairs(int value3) { SetImage(ImageAt(hairs, value3), false); }

// A hint goes once: the reference is let go with it, so a second press
// touches nothing.
void ChangeScrollView::DestroyHint(SceneObject*& hint) {
    // The Alive check covers a hint that was destroyed elsewhere while this reference stayed set.
    if (GetWorld().Alive(hint)) GetWorld().Destroy(hint);
    hint = nullptr;
}

// From the second method on, the numbers run one ahead of the fields: destroyindicator2 removes
// indicator1 and destroyindicator4 removes indicator3.
void ChangeScrollView::destroyindicator() { DestroyHint(indicator); }
void ChangeScrollView::destroyindicator2() { DestroyHint(indicator1); }
void ChangeScrollView::destroyindicator3() { DestroyHint(indicator2); }
void ChangeScrollView::destroyindicator4() { DestroyHint(indicator3); }

// The forward button appears 5 s after the fourth step: 3 s before the burst and clip 21, then 2 s
// more.
Sequence ChangeScrollView::done() {
    co_await Wait(3);
    if (particlesystem) particlesystem->Play();
    ClipPlay(allsound, 21);
    co_await Wait(2);
    SetActive(forwardButton, true);
    SetActive(cp, true);
}

// 0.5 s off, 0.5 s on, for as long as the screen lives: each round is the
// "new shinning" that the last one starts.
Sequence ChangeScrollView::shinning() {
    // The loop has no exit of its own; the waits are what hand control back in each round.
    for (;;) {
        co_await Wait(0.5);
        SetActive(shine, false);
        co_await Wait(0.5);
        SetActive(shine, true);
    }
}

}  // namespace snip
