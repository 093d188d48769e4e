#pragma once
// When an interstitial may be shown: the ad-free hour bought with rewarded videos, the
// after-play routine `InterAd` with each game's wait and chance, and the scene-entry chance.
//
// Sections: chances, the per-game table, tests and routines.

#include <string_view>

#include "core/store_keys.h"
#include "platform/routine.h"

namespace casino {

// ---------------------------------------------------------------- chances

/// A chance drawn from the shared generator: a uniform integer or real number in the closed
/// interval [lo, hi], which passes when it is at most `atMost`.
struct AdChance {
    enum class Draw { Integer, Real };
    Draw draw = Draw::Integer;
    int lo = 1;
    int hi = 100;
    float atMost = 0;

    /// Draws once and tells whether the chance came up.
    bool roll() const;
};

constexpr AdChance integerChance(int lo, int hi, int atMost) {
    return {AdChance::Draw::Integer, lo, hi, static_cast<float>(atMost)};
}
constexpr AdChance realChance(int lo, int hi, float atMost) { return {AdChance::Draw::Real, lo, hi, atMost}; }

/// The after-play routine's parameters: the wait, then the chance.
struct InterAdPolicy {
    double wait = 1;  ///< seconds of scaled time
    AdChance chance;
};

/// The chance drawn when a game scene opens (no wait).
inline constexpr AdChance kSceneEntryChance = integerChance(1, 100, 30);

// ---------------------------------------------------------------- the per-game table

namespace interad {
inline constexpr InterAdPolicy kBlackjack{1.0, integerChance(1, 100, 3)};  ///< `Game`
inline constexpr InterAdPolicy kCannon{1.0, integerChance(1, 100, 3)};     ///< `AnimCannonEvents`, `TakeMoneyCannon`
inline constexpr InterAdPolicy kCoinFlip{1.0, integerChance(1, 100, 3)};   ///< `CoinAnimController`, `PlayButtonChests`
inline constexpr InterAdPolicy kCrash{1.0, integerChance(1, 100, 3)};      ///< `AnimCrashPanels`, `CrashLogic`
inline constexpr InterAdPolicy kMines{1.0, integerChance(1, 100, 3)};      ///< `BombGenerator`, `MinesButton`
inline constexpr InterAdPolicy kTower{1.0, integerChance(1, 100, 3)};      ///< `PlayButtonT`, `TouchingTable`
inline constexpr InterAdPolicy kComputer{1.0, integerChance(1, 100, 2)};   ///< `ButtonsLogic`
inline constexpr InterAdPolicy kLuckyCards{1.0, realChance(1, 101, 2)};    ///< `CardsControl`
inline constexpr InterAdPolicy kSevens{0.5, realChance(1, 101, 3)};        ///< `SevensLogic`
inline constexpr InterAdPolicy kSevenDice{0.5, integerChance(1, 100, 2)};  ///< `RandSevenDice`
inline constexpr InterAdPolicy kWheel{0.5, integerChance(1, 100, 4)};      ///< `ButtonWheel`
inline constexpr InterAdPolicy kNvuti{0.3, integerChance(1, 1000, 3)};     ///< `ButtonsNvutiLogic`
/// `DicePlay`: the caller gives the chance out of 1000 (the dice game passes 5, and 200 at
/// scene start).
constexpr InterAdPolicy dicePlay(int perThousand) { return {1.0, integerChance(1, 1000, perThousand)}; }
}  // namespace interad

// ---------------------------------------------------------------- tests and routines

/// The store keys of the ad-free hour (written by the ad-free button).
inline constexpr std::string_view kAdFreeClickKey = keys::kAdFreeClick;
inline constexpr std::string_view kAdFreeRealtimeKey = keys::kAdFreeRealtime;
/// Length of the ad-free hour, seconds.
inline constexpr double kAdFreeSeconds = 3600;

/// Both keys exist, less than an hour of UTC time passed since the stored instant, and less
/// than an hour of real time since start-up passed since the stored real time (after a
/// restart that difference is negative, so only the wall clock ends the hour).
bool adFreeHourActive();

/// An interstitial is loaded and the ad-free hour is not active.
bool interstitialAllowed();

/// The after-play routine: wait, draw the chance, then show an interstitial if allowed.
/// Start it with `startRoutine(InterAd(interad::kCoinFlip))`; it dies with its owner.
platform::Routine InterAd(InterAdPolicy policy);

/// The scene-entry chance: draws 30 in 100 and shows an interstitial at once if allowed.
void sceneEntryAdChance();

}  // namespace casino
