#pragma once
// The odds card of the information panel: a game's figures for the settings now in force,
// worked out by the same odds table that `casino rtp` prints, and the player's own return
// over their plays of the game against the range that chance allows for that many plays.

#include <optional>
#include <string>
#include <string_view>

#include <span>

#include "core/odds/odds.h"
#include "i18n/catalog.h"

namespace casino::app {

/// The card's simulation: `casino rtp GAME --rounds 100000 --threads 1 --seed 1` prints the
/// same figures.
odds::RunConfig oddsCardRun();

/// A scene's odds entry and the options its settings now stand at.
struct CardSettings {
    const odds::Game* game = nullptr;
    odds::Options options;  ///< resolved: every option present
    std::string settings;   ///< what the options mean to a player ("3 bombs, take after 1 pick")
};
/// Nothing for a scene that no odds entry describes.
std::optional<CardSettings> cardSettings(std::string_view scene);

/// The figures of a game for `options`: the exact return where the rules give one, and the
/// simulation's. Worked out once per game and options in a process.
struct CardFigures {
    std::optional<double> exact;
    odds::Result simulated;
};
const CardFigures& cardFigures(const odds::Game& game, const odds::Options& options);

/// The card's text for `scene` (empty for a scene without a game).
void writeOddsCard(std::string_view scene, std::string& out);

/// Gives the panel its odds card writer.
void installOddsCard();

/// The odds card's texts: the texts file's section and its keys with their English.
inline constexpr std::string_view kOddsCardSection = "OddsCard";
std::span<const i18n::TextEntry> oddsCardEntries();

}  // namespace casino::app
