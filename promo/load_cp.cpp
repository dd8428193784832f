/*
 * Shows one catalogue entry as a tile and opens its link on request. Start hides the image, then
 * uses the picture and link the entry already has and fetches only what is lacking. Fetched
 * results go back into the shared entry, where other tiles with the same CpID find them.
 * EntryKnown guards Start, OpenLink and the return from each wait, because the static catalogue
 * and its list are reached afresh each time.
 */
#include "promo/load_cp.h"

#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/http/http_client.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "promo/cp_manager.h"
#include "promo/received_text.h"
#include "shell/required_ref.h"

namespace snip {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Cuts blanks at both ends and keeps those inside: a link followed by a line break loses just the
// break, and text of blanks alone becomes empty.
std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && Blank(s[a])) ++a;
    while (b > a && Blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

}  // namespace

void LoadCp::Describe(ClassBuilder<LoadCp>& c) {
    c.Field("CpID", &LoadCp::CpID).Field("YourRawImage", &LoadCp::YourRawImage).Op("OpenLink", &LoadCp::OpenLink);
}

bool LoadCp::EntryKnown(const char* step) const {
    if (!cpManager::instance) {
        LogLine(Object().Path() + ": LoadCp " + step + ": no catalogue (cpManager) is live; the tile stays as it is");
        return false;
    }
    // The sign is tested first, so the cast to size_t only sees values from 0 up. With three
    // entries, 0 to 2 pass.
    if (CpID < 0 || static_cast<size_t>(CpID) >= cpManager::instance->_links.size()) {
        LogLine(Object().Path() + ": LoadCp " + step + ": CpID " + std::to_string(CpID) + " is not an entry of the catalogue (" +
                std::to_string(cpManager::instance->_links.size()) + " entries); the tile stays as it is");
        return false;
    }
    return true;
}

void LoadCp::Start() {
    if (!RequiredRef(*this, YourRawImage, "YourRawImage")) return;
    // Hidden until ShowPicture turns it on, so a tile whose picture never arrives shows no empty
    // image.
    YourRawImage->SetEnabled(false);
    if (!EntryKnown("start")) return;
    const cpManager::Links& entry = cpManager::instance->_links[CpID];
    if (entry.CpTexture) ShowPicture(entry.CpTexture);
    else StartSequence(GetTextureOnline(), "GetTextureOnline");
    // Tests for a value, not for text: an entry whose link is empty is not fetched again.
    if (!entry.Link) StartSequence(GetTextOnline(), "GetTextOnline");
}

void LoadCp::OnDestroy() {
    // Clears the image only while it still shows this tile's picture; a texture set by something
    // else since then is left in place.
    if (YourRawImage && GetWorld().Alive(YourRawImage) && YourRawImage->Texture() == (shown_ ? shown_->Texture() : nullptr))
        YourRawImage->SetTexture(nullptr);
}

void LoadCp::ShowPicture(PictureRef picture) {
    // The tile keeps its own PictureRef, since the catalogue's GetTexture may replace the entry's
    // picture while this one is on show.
    shown_ = std::move(picture);
    YourRawImage->SetTexture(shown_->Texture());
    YourRawImage->SetEnabled(true);
    SceneObject& o = YourRawImage->Object();
    if (auto* button = o.Get<Button>()) button->interactable = true;
    if (SceneObject* first = o.FirstChild()) first->SetActive(true);
}

// The catalogue and the entry are looked up again after each wait: the
// catalogue lives for the run, but nothing is assumed across a frame.
Sequence LoadCp::GetTextureOnline() {
    auto* http = GetWorld().Service<HttpClient>();
    if (!http) co_return;
    auto request = http->GetImage(cpManager::instance->_links[CpID].ImageUrl);
    co_await WaitFor(request);
    // EntryKnown comes last, so it logs a missing entry only when there is a picture to store.
    if (request->NetworkFailed() || !request->Picture() || !EntryKnown("GetTextureOnline")) co_return;
    cpManager::instance->_links[CpID].CpTexture = request->Picture();
    ShowPicture(request->Picture());
}

Sequence LoadCp::GetTextOnline() {
    auto* http = GetWorld().Service<HttpClient>();
    if (!http) co_return;
    auto request = http->GetText(cpManager::instance->_links[CpID].TextUrl);
    co_await WaitFor(request);
    if (request->NetworkFailed() || !EntryKnown("GetTextOnline")) co_return;
    LogLine(ReceivedForLog(request->Body()));
    cpManager::instance->_links[CpID].Link = request->Body();
}

void LoadCp::OpenLink() {
    std::string link;
    if (EntryKnown("OpenLink")) link = cpManager::instance->_links[CpID].Link.value_or(std::string());
    LogLine("link is " + ReceivedForLog(link));
    // Empty covers three cases: an unknown entry, a link not fetched yet and an empty answer. Each
    // is logged above and opens nothing.
    if (link.empty()) return;
    // A text file's closing line break is no part of the address; anything
    // else that is not a plain http or https address is refused by the device.
    GetWorld().Service<Device>()->OpenURL(Trimmed(link));
}

}  // namespace snip
