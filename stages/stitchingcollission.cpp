/*
 * Handles the needle's contacts by looking the touched object's name up in a table, where each row
 * names a dress's dots, its GameManager counter and the count that writes a log line. Contacts
 * with names outside the table change nothing.
 */
#include "stages/stitchingcollission.h"

#include <array>
#include <string_view>

#include "platform/device/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"

namespace snip {

namespace {

struct DotRow {
    std::string_view dot;          // the stitch dots' object name
    int GameManager::*counter;
    int logAt;
    bool fromThereOn;              // the line again at every later count too
    std::string_view line;
};

// In the order the contact compares them.
const std::array<DotRow, 5> kDots{{
    {"RedDressDots", &GameManager::reddress, 157, false, "157"},
    {"PinkDressDots", &GameManager::Pinkdress, 151, false, "151"},
    {"PurpleDressDots", &GameManager::Purpledress, 149, false, "149"},
    {"GreenDressDots", &GameManager::greendress, 149, false, "149"},
    {"BlueDressDots", &GameManager::bluedress, 110, true, ":"},
}};

constexpr std::string_view kNeedle = "Needlecollission";

}  // namespace

void Stitchingcollission::OnTriggerEnter2D(SceneObject& other) {
    if (Object().Name() != kNeedle) return;
    for (const DotRow& row : kDots) {
        if (other.Name() != row.dot) continue;
        GameManager* record = GameManager::Instance;
        int count = 0;
        // The counter is raised first, so `count` includes this dot. Without a GameManager the dot
        // still shows and loses its collider, but nothing is counted or logged.
        if (record) count = ++(record->*row.counter);
        if (auto* image = other.Get<Image>()) image->SetEnabled(true);
        if (auto* box = other.Get<BoxCollider2D>()) box->SetEnabled(false);
        // Red logs at 157 alone; blue logs at 110 and again at 111, 112 and so on.
        if (record && (count == row.logAt || (row.fromThereOn && count > row.logAt))) LogLine(std::string(row.line));
        return;
    }
}

}  // namespace snip
