#pragma once
// A game world with the real HTTP client, graphics on an offscreen target and
// the promotion settings, for the catalogue's and the tiles' tests against
// the test server. Frames run until a condition holds, for at most ten
// seconds of real time, as the answers come in real time.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/http_client.h"
#include "platform/render/graphics.h"
#include "promo/cp_manager.h"
#include "promo/promo_settings.h"
#include "tests/support/game/game_world.h"

namespace snip::test {

HttpLimits TestHttpLimits();

struct PromoWorld {
    explicit PromoWorld(GameWorldOptions options = {});
    // Runs frames until `done` holds; false when it did not within 10 s.
    bool RunUntil(const std::function<bool()>& done);
    // Runs frames until nothing is in flight any more.
    bool Settle();

    std::unique_ptr<Graphics> graphics;
    HttpClient http;
    PromoSettings settings;
    GameWorld game;  // last: it ends first, while the client and the graphics stand
};

// A catalogue object "Catalogue" for a scene's "objects": `entries` is the
// JSON of its _links, `extra` more of its fields (",\"isAdBackendCall\":true").
std::string CatalogueObject(const std::string& entries, const std::string& extra = "");
// An entry of the catalogue.
std::string Entry(const std::string& textUrl, const std::string& imageUrl, const std::string& more = "");
// A tile object named `name` on entry `cpId`: "NAME" with RawImage, Button and
// LoadCp, and a first child "Frame" that starts inactive.
std::string TileObject(const std::string& name, int cpId);
std::string Scene(const std::string& objects);

}  // namespace snip::test
