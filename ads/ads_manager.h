#pragma once
// The ad overlay: tells the grown-up that an ad is coming by showing its two
// objects for 3 s. Long-lived (the persistent-singleton rule), and its wait
// belongs to it, so a scene change during the 3 s does not stop it. Both
// objects must survive scene loads with it (children of its own root).
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class adsManager : public Component {
public:
    static adsManager* instance;
    static void Describe(ClassBuilder<adsManager>& c);
    void Awake() override;
    void OnDestroy() override;

    void showAds();

    SceneObject* canvasObject = nullptr;
    SceneObject* adsObject = nullptr;

private:
    Sequence delay();
};

}  // namespace snip
