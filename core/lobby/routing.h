#pragma once
// Where each lobby button leads: the scene it loads, the list position the lobby restores
// on the way back, and the scene number it records.

#include <array>
#include <string_view>

namespace casino {

struct Route {
    enum class Action { Load, LoadLandscape, OpenStorePage };
    std::string_view object;  ///< the lobby button's object name
    std::string_view scene;   ///< the scene loaded ("" for the store page)
    float scrlpos = 1;        ///< written to BalanceMemory.scrlpos
    int lvl = 0;              ///< written to BalanceMemory.lvl
    Action action = Action::Load;
};

/// The routing table, in the order that also gives the scenes their build indices (from 2).
inline constexpr std::array<Route, 20> kRoutes{{
    {"StairsBtn", "Tower", 1, 1},
    {"CoinflipBtn", "Chests", 0.5f, 2},
    {"ComputerBtn", "Computer", 0, 3},
    {"WheelBtn", "Wheel", 0.5f, 4},
    {"DiceBtn", "Nvuti", 0, 5},
    {"CrashBtn", "Crash", 1, 6},
    {"Store", "GetMoney", 1, 7},
    {"777", "Sevens", 1, 8},
    {"MoreOrLessBtn", "SevenDice", 0, 9},
    {"About", "About", 0, 9},
    {"PirateGoldBtn", "Cannon", 0.5f, 10},
    {"BlackJackBtn", "GameScene", 1, 11},
    {"LuckyCardsBtn", "LuckyCards", 1, 11},
    {"MinesBtn", "Mines", 0.5f, 15},
    {"Durev Ivaduz", "Slot", 1, 16, Route::Action::LoadLandscape},
    {"VudaVaruvBtn", "Vuda Varuv", 1, 17},
    {"NewsBtn", "News", 1, 18},
    {"Support", "Support", 1, 19},
    {"SupportDev", "SupportDev", 1, 20},
    {"ttr", "", 0, 0, Route::Action::OpenStorePage},
}};

/// The row of a button, or nullptr when the name leads nowhere.
constexpr const Route* findRoute(std::string_view object) {
    for (const Route& r : kRoutes)
        if (r.object == object) return &r;
    return nullptr;
}

/// The scene number the lobby records for `scene` (0 when no button loads it).
constexpr int sceneLevel(std::string_view scene) {
    for (const Route& r : kRoutes)
        if (!scene.empty() && r.scene == scene) return r.lvl;
    return 0;
}

/// Scene numbers from which the lobby comes back on its slots tab: the 777, the fruit slot
/// and the support page, which the slots tab lists.
constexpr bool returnsToSlotsTab(int lvl) {
    return lvl == sceneLevel("Sevens") || lvl == sceneLevel("Slot") || lvl == sceneLevel("SupportDev");
}

}  // namespace casino
