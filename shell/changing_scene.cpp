/*
 * Answers buttons by loading a scene directly or by opening the store page. The sound bank is
 * looked up once in Awake; when none is found, ClipPlay does nothing and the scene still changes.
 */
#include "shell/changing_scene.h"

#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "shell/bank_clip.h"
#include "shell/store_page.h"

namespace snip {

void ChangingScene::Describe(ClassBuilder<ChangingScene>& c) {
    c.State("allsounds", &ChangingScene::allsounds)
        .Op("loadscene", &ChangingScene::loadscene)
        .Op("congratsrefreshScene", &ChangingScene::congratsrefreshScene)
        .Op("rateUs", &ChangingScene::rateUs);
}

void ChangingScene::Awake() { allsounds = FindBank<SoundManager>(*this); }

void ChangingScene::loadscene(std::string scenename) {
    ClipPlay(allsounds, 47);
    GetWorld().LoadScene(scenename);
}

void ChangingScene::congratsrefreshScene() { GetWorld().LoadScene("Level2Selection"); }

void ChangingScene::rateUs() {
    // The world must hold a Device service, as the pointer is used unchecked.
    Device& device = *GetWorld().Service<Device>();
    const std::string url = StorePageUrl(GetWorld().Settings().GameString("storeUrl"), device.PackageId());
    // A missing store address is a configuration matter, so it is logged and the press has no
    // other effect.
    if (url.empty()) {
        LogLine("ChangingScene: project.json has no \"game\".\"storeUrl\"; the rate button opens nothing");
        return;
    }
    device.OpenURL(url);
}

}  // namespace snip
