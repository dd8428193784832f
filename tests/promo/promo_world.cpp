/*
 * Builds the world that the catalogue and tile tests run in and writes the small JSON scenes they
 * load. The constructor registers the HTTP client and the settings with the game, so scenes are
 * loaded after it. RunUntil alternates frames with short waits for network activity, and Settle
 * uses it to let downloads end. The text helpers nest: Entry goes into CatalogueObject, and that
 * or TileObject into Scene.
 */
#include "tests/promo/promo_world.h"

#include <chrono>
#include <stdexcept>

namespace snip::test {
namespace {

std::unique_ptr<Graphics> OffscreenGraphics() {
    GraphicsSettings gs;
    gs.headless = true;
    gs.width = 320;
    gs.height = 180;
    std::string error;
    auto g = Graphics::Create(gs, &error);
    if (!g) throw std::runtime_error("no offscreen graphics: " + error);
    return g;
}

}  // namespace

HttpLimits TestHttpLimits() {
    HttpLimits l;
    l.connectTimeoutMs = 2000;
    l.totalTimeoutMs = 4000;
    l.stallSeconds = 2;  // a drip trips it; a loaded machine does not
    return l;
}

PromoWorld::PromoWorld(GameWorldOptions options)
    : graphics(OffscreenGraphics()), http(graphics.get(), TestHttpLimits()), game(std::move(options)) {
    game.world->SetService(&http);
    game.world->AddSystem(&http);
    game.world->SetService(&settings);
}

bool PromoWorld::RunUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        game.Frames(1);
        if (!done()) http.WaitForActivity(5);
    }
    return true;
}

bool PromoWorld::Settle() {
    // Objects of a scene just loaded may not have sent their requests yet; without this frame the
    // count could be 0 and the wait would end at once.
    game.Frames(1);
    // An answer can set off another request, so two more frames run and a new one makes the result
    // false.
    return RunUntil([&] { return http.InFlight() == 0; }) && (game.Frames(2), http.InFlight() == 0);
}

std::string CatalogueObject(const std::string& entries, const std::string& extra) {
    return R"({"name":"Catalogue","components":[{"class":"cpManager","_links":[)" + entries + "]" + extra + "}]}";
}

// Nothing is escaped here, and `more` has to bring its own leading comma, as in ,"Link":"".
std::string Entry(const std::string& textUrl, const std::string& imageUrl, const std::string& more) {
    return R"({"name":"entry","TextUrl":")" + textUrl + R"(","ImageUrl":")" + imageUrl + "\"" + more + "}";
}

// The name also serves as the YourRawImage reference, which points the tile at its own picture, so
// it should be unique in the scene.
std::string TileObject(const std::string& name, int cpId) {
    return R"({"name":")" + name + R"(","components":[{"class":"RawImage"},{"class":"Button","interactable":false},
        {"class":"LoadCp","CpID":)" + std::to_string(cpId) + R"(,"YourRawImage":")" + name + R"("}],
        "children":[{"name":"Frame","active":false}]})";
}

std::string Scene(const std::string& objects) { return R"({"objects":[)" + objects + "]}"; }

}  // namespace snip::test
