#pragma once
// The promotion catalogue: a long-lived list of promoted apps, each with a
// picture and a link, filled over HTTP once, at its start. Beside it, when
// `isAdBackendCall` is set, two remote ad switches (an ads status read as a
// version number, and a banner status) and the app's own version number.
// Nothing in the game reads the switches yet: they are kept here for the ads.
//
// With a PromoSettings service, the addresses are pointed at its server, and
// the last good link and picture of each entry are kept in its cache folder
// and filled in as presets before the first fetch (promo/README.md).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/device/number_format.h"
#include "platform/http/picture.h"

namespace snip {

class HttpClient;
class PromoCache;

class cpManager : public Component {
public:
    // One catalogue entry; `CpID` of a tile is its index in `_links`.
    struct Links {
        std::string name;
        std::string TextUrl;
        std::string ImageUrl;
        std::optional<std::string> Link;  // no value until preset or fetched; an empty text is a value
        PictureRef CpTexture;
        SpriteRef CpTexturePreset;        // a PNG or JPEG asset named by the scene data
    };

    static cpManager* instance;

    static void Describe(ClassBuilder<cpManager>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::vector<Links> _links;
    bool isAdBackendCall = false;
    std::string AdsStatusLink;
    std::string getAdsStatus;
    std::string bannerAdLink;
    std::string getBannerStatus;
    float AdsVersionID = 0;
    float versionID = 0;

private:
    Sequence GetTexture();
    Sequence GetText();
    Sequence checkAdsStatus();
    Sequence checkBannerAds();
    void FillPresets();
    HttpClient* Http();
    NumberFormat Numbers() const;  // the device's, or the plain one

    std::optional<PromoCache> Cache() const;
};

template <>
struct FieldCodec<cpManager::Links> {
    static std::string TypeName() { return "catalogue entry"; }
    static bool Load(const nlohmann::json& j, cpManager::Links& v, FieldContext& c);
    static nlohmann::json Dump(const cpManager::Links& v, const DumpContext&);
};

}  // namespace snip
