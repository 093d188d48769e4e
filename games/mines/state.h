#pragma once
// The mines game's class-level state, for `dump` and for the reset between tests.

#include <string>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "games/mines/bomb_generator.h"
#include "games/mines/mines_button.h"
#include "games/mines/mines_counter.h"

namespace casino::mines {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BombGenerator::Shared, bomblist, checklist, bombnumber, bombcount, GameStarting,
                                   localxMines)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MinesButton::Shared, downedlist, matches)

/// The ladder slots by their names `x1` .. `x22`.
inline void to_json(nlohmann::json& j, const MinesCounter::Shared& s) {
    j = nlohmann::json::object();
    for (size_t i = 0; i < s.x.size(); ++i) j[fmt::format("x{}", i + 1)] = s.x[i];
    j["currentX"] = s.currentX;
}

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("BombGenerator", BombGenerator::shared);
    visit("MinesButton", MinesButton::shared);
    visit("MinesCounter", MinesCounter::shared);
}

}  // namespace casino::mines
