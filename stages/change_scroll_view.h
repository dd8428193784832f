#pragma once
// The dress-up wardrobe: four scroll menus (Dress 0, Pants 1, Hair 2,
// Glasses 3) opened by their tabs, the items they put on the doll, a colour
// wheel per category that tints the shown dress, pants or glasses, and the
// celebration once each category has been used for the first time. Sounds
// come from the wardrobe's bank SoundManager2; every one-shot is skipped
// while that bank's source plays its own clip. The progress count lives in
// GameManager.level1, so it carries over from one visit to the next.
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "shell/sound_manager.h"

namespace snip {

class ChangeScrollView : public Component {
public:
    static void Describe(ClassBuilder<ChangeScrollView>& c);
    void Start() override;

    // Bound to the tabs, the items and the colour buttons.
    void counter(int num);
    void DressesButtons(int a);
    void PentsButtons(int p);
    void GlassesButtons(int g);
    void HairsButtons(int h);
    void Dresscolorswitch(int c);
    void Pentcolorswitch(int c);
    void Glassescolorswitch(int c);

    // The colour buttons of one category: the first twelve entries.
    void dressbuttonDIS();
    void pentbuttonDIS();
    void hairbuttonDIS();
    void glassesbuttonDIS();
    void dressbuttonEN();
    void pentbuttonEN();
    void hairbuttonEN();
    void glassesbuttonEN();
    void scrollbuttons();     // the tabs of every scroll menu, disabled
    void scrollbuttonstru();  // and enabled
    void anioff(int val);
    void Disablecolorwhel(int valu);
    void Disabledresses(int value);
    void Disablepent(int value1);
    void DisableGlasses(int value2);
    void Disablehairs(int value3);
    void destroyindicator();
    void destroyindicator2();
    void destroyindicator3();
    void destroyindicator4();

    ParticleSystem* Pentparticle = nullptr;
    ParticleSystem* Dressparticle = nullptr;
    ParticleSystem* Hairparticle = nullptr;
    ParticleSystem* Glasesparticle = nullptr;

private:
    SoundManager2* allsound = nullptr;

public:
    std::vector<SceneObject*> scrollItems;
    std::vector<SceneObject*> SmallItems;
    std::vector<SceneObject*> atombutton;
    SceneObject* Default_Atom = nullptr;
    SceneObject* Default_pent = nullptr;
    std::vector<Image*> dresses;
    std::vector<Color> colors;
    std::vector<SceneObject*> colorwheels;
    std::vector<Image*> Pents;
    std::vector<Image*> Glasses;
    std::vector<Image*> hairs;
    SceneObject* colorwheelparent = nullptr;
    int colorwhel = -1;

private:
    int Previous = -1;
    int defaultdress = 0;
    int defaultPent = 0;
    int defaultHair = 0;
    int defaultGlasses = 0;
    int Dresscolorval = -1;
    int Pentcolorval = -1;
    int Glassescolorval = -1;

public:
    SceneObject* shine = nullptr;
    std::vector<SceneObject*> dressbuttons;
    std::vector<SceneObject*> pantbuttons;
    std::vector<SceneObject*> hairbuttons;
    std::vector<SceneObject*> glassesbuttons;
    SceneObject* forwardButton = nullptr;
    ParticleSystem* particlesystem = nullptr;
    bool wheelbol = true;
    std::vector<SceneObject*> greentick;
    SceneObject* indicator = nullptr;
    SceneObject* indicator1 = nullptr;
    SceneObject* indicator2 = nullptr;
    SceneObject* indicator3 = nullptr;
    SceneObject* cp = nullptr;

private:
    int sound1 = 5;
    int sound2 = 5;
    int sound3 = 5;

public:
    bool bol1 = true;
    bool bol2 = true;
    bool bol3 = true;
    bool bol4 = true;

private:
    int soun4 = 10;

    // What differs between the dress, pants and glasses picks and colours.
    struct Category;
    static const Category kDress, kPants, kGlasses;
    void PickItem(const Category& k, int n);
    void ApplyColour(const Category& k, int c);

    bool SourceSilent() const;
    void OneShotWhenSilent(int clip);
    void SetColourButtons(std::vector<SceneObject*>& buttons, bool on);
    void ProgressStep(bool& flag);
    void RestartTweensOf(SceneObject* o, const char* id);
    void DestroyHint(SceneObject*& hint);
    Sequence done();
    Sequence shinning();
};

}  // namespace snip
