#pragma once
// The tower game's class-level state, for `dump` and for the reset between tests.

#include <string>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "games/tower/logics_tower.h"
#include "games/tower/play_button_t.h"
#include "games/tower/touching_table.h"
#include "games/tower/tower_x.h"

namespace casino::tower {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LogicsTower::Shared, numofbombs, isstarting, bomblinecount, bomblinecount2,
                                   bomblinecount3, bomblinecount4)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayButtonT::Shared, TempBet, downedplay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TowerX::Shared, currenttx, mayaudio)

/// `isbomb` and the row flags by their names `EndLine1` .. `EndLine10`.
inline void to_json(nlohmann::json& j, const TouchingTable::Shared& s) {
    j = nlohmann::json::object();
    j["isbomb"] = s.isbomb;
    for (size_t i = 0; i < s.EndLine.size(); ++i) j["EndLine" + std::to_string(i + 1)] = s.EndLine[i];
}

/// The ladder by its names `x1` .. `x10`.
inline void to_json(nlohmann::json& j, const TowerXText::Shared& s) {
    j = nlohmann::json::object();
    for (size_t i = 0; i < s.x.size(); ++i) j[fmt::format("x{}", i + 1)] = s.x[i];
}

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("LogicsTower", LogicsTower::shared);
    visit("PlayButtonT", PlayButtonT::shared);
    visit("TouchingTable", TouchingTable::shared);
    visit("TowerX", TowerX::shared);
    visit("TowerXText", TowerXText::shared);
}

}  // namespace casino::tower
