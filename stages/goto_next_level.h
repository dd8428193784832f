#pragma once
// The hand-off from the cutting stage to the stitching stage, called by the
// second scissors cut of each dress on GotoNextLevel::Instance. Its object
// must lie outside the cutting stage, which the hand-off switches off.
#include <string_view>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "stages/dress_colour.h"

namespace snip {

class GotoNextLevel : public Component {
public:
    static GotoNextLevel* Instance;  // the last one created
    static void Describe(ClassBuilder<GotoNextLevel>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides every stitching dress, then every stitching hint.
    void dressesfalse();
    void BlueGotonext() { GotoStitching(DressColour::Blue, "Bluedone"); }
    void GreenGotonext() { GotoStitching(DressColour::Green, "Greendone"); }
    void PinkGotonext() { GotoStitching(DressColour::Pink, "Pinkdone"); }
    void PurpleGotonext() { GotoStitching(DressColour::Purple, "Purpledone"); }
    void RedGotonext() { GotoStitching(DressColour::Red, "Reddone"); }

    SceneObject* cuttinglevel = nullptr;
    SceneObject* stichinglevel = nullptr;
    SceneObject* FadeImage = nullptr;
    std::vector<SceneObject*> stichingDresses;  // by DressColour
    std::vector<SceneObject*> Indicators;       // by DressColour

private:
    void GotoStitching(DressColour colour, std::string_view sequence);
};

}  // namespace snip
