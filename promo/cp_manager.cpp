/*
 * Fills the list of promoted apps in stages, each replacing what the one before left. Awake points
 * the addresses at the configured server and loads scene pictures, then cached links and pictures;
 * Start launches sequences that fetch fresh ones and write them to the cache. The ad switches are
 * fetched the same way but are not cached. Tiles reach the list through the static instance, so
 * only the kept instance does this work. The field codec at the end reads and dumps single
 * entries.
 */
#include "promo/cp_manager.h"

#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/http/http_client.h"
#include "platform/prefs/durable_file.h"
#include "promo/promo_cache.h"
#include "promo/promo_server.h"
#include "promo/promo_settings.h"
#include "promo/received_text.h"

namespace snip {

cpManager* cpManager::instance = nullptr;

void cpManager::Describe(ClassBuilder<cpManager>& c) {
    c.Field("_links", &cpManager::_links)
        .Field("isAdBackendCall", &cpManager::isAdBackendCall)
        .Field("AdsStatusLink", &cpManager::AdsStatusLink)
        .Field("getAdsStatus", &cpManager::getAdsStatus)
        .Field("bannerAdLink", &cpManager::bannerAdLink)
        .Field("getBannerStatus", &cpManager::getBannerStatus)
        .Field("AdsVersionID", &cpManager::AdsVersionID)
        .Field("versionID", &cpManager::versionID);
}

void cpManager::Awake() {
    // A copy that is not kept leaves its addresses and presets alone, and Start turns it away
    // again before any fetch.
    if (!KeepFirstInstance(this, instance)) return;
    if (auto* settings = GetWorld().Service<PromoSettings>(); settings && !settings->server.empty()) {
        for (Links& l : _links) {
            l.TextUrl = WithPromoServer(l.TextUrl, settings->server);
            l.ImageUrl = WithPromoServer(l.ImageUrl, settings->server);
        }
        AdsStatusLink = WithPromoServer(AdsStatusLink, settings->server);
        bannerAdLink = WithPromoServer(bannerAdLink, settings->server);
    }
    // Must follow the address changes: the cache is looked up by TextUrl and ImageUrl, and the
    // fetches later store under the same strings.
    FillPresets();
}

void cpManager::OnDestroy() { ReleaseInstance(this, instance); }

// Logs when there is no client. Only GetTexture asks through here; the other sequences ask for the
// service directly and end quietly, so a missing client is reported once rather than four times.
HttpClient* cpManager::Http() {
    HttpClient* http = GetWorld().Service<HttpClient>();
    if (!http) LogLine("cpManager: no HTTP client in this build; the catalogue fetches nothing");
    return http;
}

// No value means no settings or no cache folder; callers then skip the cache and still preset and
// fetch.
std::optional<PromoCache> cpManager::Cache() const {
    auto* settings = GetWorld().Service<PromoSettings>();
    if (!settings || settings->cacheFolder.empty()) return std::nullopt;
    return PromoCache(settings->cacheFolder);
}

// Scene presets first, then the offline copy, which is newer than any scene.
void cpManager::FillPresets() {
    // The client is needed here for decoding, not for fetching. Without it no picture is preset,
    // but cached links are still read.
    HttpClient* http = GetWorld().Service<HttpClient>();
    auto cache = Cache();
    for (Links& l : _links) {
        std::string why;
        if (l.CpTexturePreset && http) {
            std::string bytes;
            // An empty reason means the file was read; the size limit is the client's own for
            // images. A failed read or decode is logged and the entry goes on without a preset
            // picture.
            why = ReadSmallFile(l.CpTexturePreset.file, http->Limits().maxImageBytes, bytes);
            if (why.empty()) l.CpTexture = http->DecodeNow(bytes, why);
            if (!l.CpTexture)
                LogLine("cpManager: the preset picture " + l.CpTexturePreset.name + " of \"" + l.name +
                        "\" cannot be shown: " + why);
        }
        if (!cache) continue;
        if (auto link = cache->ReadLink(l.TextUrl)) l.Link = std::move(*link);
        if (std::string bytes = cache->ReadPicture(l.ImageUrl); !bytes.empty() && http) {
            // A cached picture replaces the scene's only once it decodes. One that does not is
            // discarded with the reason, and the scene's picture stays.
            if (auto picture = http->DecodeNow(bytes, why)) l.CpTexture = std::move(picture);
            else cache->Discard(l.ImageUrl, why);
        }
    }
}

NumberFormat cpManager::Numbers() const {
    const Device* device = GetWorld().Service<Device>();
    return device ? device->Numbers() : NumberFormat{};
}

void cpManager::Start() {
    if (instance != this) return;
    StartSequence(GetTexture(), "GetTexture");
    StartSequence(GetText(), "GetText");
    // The app's own version is read only along with the switches; otherwise versionID keeps its
    // value from the scene data.
    if (isAdBackendCall) {
        StartSequence(checkAdsStatus(), "checkAdsStatus");
        StartSequence(checkBannerAds(), "checkBannerAds");
        if (const Device* device = GetWorld().Service<Device>()) ReadNumber(device->Version(), Numbers(), versionID);
    }
}

Sequence cpManager::GetTexture() {
    HttpClient* http = Http();
    if (!http) co_return;
    // Entries are fetched one after another. Each is reached by index again after the wait, so no
    // reference into _links is held while the sequence is suspended.
    for (size_t i = 0; i < _links.size(); ++i) {
        auto request = http->GetImage(_links[i].ImageUrl);
        co_await WaitFor(request);
        // A network failure skips only this entry: its preset stays and the next one is tried.
        if (request->NetworkFailed()) continue;
        _links[i].CpTexture = request->Picture();
        if (auto cache = Cache()) cache->StorePicture(_links[i].ImageUrl, request->Body());
    }
}

Sequence cpManager::GetText() {
    HttpClient* http = GetWorld().Service<HttpClient>();
    if (!http) co_return;
    for (size_t i = 0; i < _links.size(); ++i) {
        auto request = http->GetText(_links[i].TextUrl);
        co_await WaitFor(request);
        if (request->NetworkFailed()) continue;
        LogLine(ReceivedForLog(request->Body()));
        // An empty answer is still a value, so a tile that starts later sees a link and does not
        // fetch it again.
        _links[i].Link = request->Body();
        if (auto cache = Cache()) cache->StoreLink(_links[i].TextUrl, request->Body());
    }
}

// A failed switch request carries no answer: its text is empty.
Sequence cpManager::checkAdsStatus() {
    HttpClient* http = GetWorld().Service<HttpClient>();
    if (!http) co_return;
    auto request = http->GetText(AdsStatusLink);
    co_await WaitFor(request);
    const std::string text = request->NetworkFailed() ? std::string() : request->Body();
    LogLine(ReceivedForLog(text));
    getAdsStatus = text;
    // The answer is kept twice, as received and as a number read in the device's number format.
    ReadNumber(getAdsStatus, Numbers(), AdsVersionID);
}

Sequence cpManager::checkBannerAds() {
    HttpClient* http = GetWorld().Service<HttpClient>();
    if (!http) co_return;
    auto request = http->GetText(bannerAdLink);
    co_await WaitFor(request);
    const std::string text = request->NetworkFailed() ? std::string() : request->Body();
    LogLine(ReceivedForLog(text));
    // Overwritten on failure too: an earlier status does not outlive a failed request.
    getBannerStatus = text;
}

bool FieldCodec<cpManager::Links>::Load(const nlohmann::json& j, cpManager::Links& v, FieldContext& c) {
    if (!j.is_object()) return c.Expected("an object with name, TextUrl, ImageUrl, Link and CpTexture", j);
    // Loading goes on past a bad key, so one pass reports the faults of all keys; a single one
    // makes the result false. Keys left out keep what v already holds.
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Matches only at the very start of the key, which lets scene data carry notes as keys
        // beginning with two slashes.
        if (key.rfind("//", 0) == 0) continue;
        FieldContext::Scope s(c, key);
        if (key == "name") ok &= FieldCodec<std::string>::Load(*it, v.name, c);
        else if (key == "TextUrl") ok &= FieldCodec<std::string>::Load(*it, v.TextUrl, c);
        else if (key == "ImageUrl") ok &= FieldCodec<std::string>::Load(*it, v.ImageUrl, c);
        else if (key == "Link") {
            // Null and empty text differ: null leaves no value, which makes a tile fetch the link,
            // while empty text counts as a link already there.
            if (it->is_null()) v.Link.reset();
            else if (std::string link; FieldCodec<std::string>::Load(*it, link, c)) v.Link = std::move(link);
            else ok = false;
        } else if (key == "CpTexture") {
            if (it->is_null()) continue;
            ok &= FieldCodec<SpriteRef>::Load(*it, v.CpTexturePreset, c);
            const auto ext = v.CpTexturePreset.file.extension();
            // The comparison is case-sensitive: .png passes and .PNG is refused.
            if (v.CpTexturePreset && ext != ".png" && ext != ".jpg" && ext != ".jpeg") {
                c.Error("a preset picture must be a PNG or a JPEG asset, found " + v.CpTexturePreset.file.string());
                ok = false;
            }
        } else {
            c.Error("unknown key \"" + key + "\"; a catalogue entry has name, TextUrl, ImageUrl, Link and CpTexture");
            ok = false;
        }
    }
    return ok;
}

nlohmann::json FieldCodec<cpManager::Links>::Dump(const cpManager::Links& v, const DumpContext&) {
    nlohmann::json j = {{"name", v.name}, {"TextUrl", v.TextUrl}, {"ImageUrl", v.ImageUrl}};
    j["Link"] = v.Link ? nlohmann::json(*v.Link) : nlohmann::json(nullptr);
    // The picture is written as its size, such as 256x128, not as the asset it came from, so a
    // dump does not restore the preset when loaded.
    j["CpTexture"] = v.CpTexture ? nlohmann::json(std::to_string(v.CpTexture->Width()) + "x" +
                                                  std::to_string(v.CpTexture->Height()))
                                 : nlohmann::json(nullptr);
    return j;
}

}  // namespace snip
