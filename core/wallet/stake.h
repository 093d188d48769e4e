#pragma once
// The money path of a play, written once: taking a stake from the balance and paying a win
// back. Every game that bets from the bet field calls these two, so that the debit, the
// credit, the floating amount and the play history cannot drift apart between games. They
// also write the scene's `PlayNotice`: why a stake was refused, the bet a play took when the
// field showed another, and each settled round's signed result ("WIN +38.80", "PUSH",
// "LOST −10.00"), which a game may replace with a fuller one.
//
//     if (!takeStake(kScene, BetTower::shared.betTower, TextEffectLoose)) return;
//     ...
//     payWin(kScene, stake, stake * x, fmt::format("took x{:.2f}", x), TextEffectWin);

#include <string_view>

#include "platform/scene.h"

namespace casino {

/// Whether a bet may be staked now: a positive amount the balance covers. A bet of 0 (the
/// field is cleared while the scene is left) or above the balance plays nothing.
bool canStake(float bet);

/// Takes `bet` for a play of `scene` if `canStake(bet)`: debits it, notes it as the open play
/// of the history (settled by `payWin` or `settleLoss`), sets `effectval` to the bet and
/// activates `loseText` (the red floating amount; may be null). Returns whether it was taken;
/// nothing changes when it was not.
bool takeStake(std::string_view scene, float bet, platform::GameObject* loseText);

/// Pays `win` (the stake included) of a play of `scene` that staked `stake`: credits it, sets
/// `effectval` to it, activates `winText` (the green floating amount; may be null, and a
/// game that shows no text for a win of 0 passes null) and records the settled play with
/// `outcome` and the balance after the credit.
void payWin(std::string_view scene, float stake, float win, std::string_view outcome, platform::GameObject* winText);

/// Settles a play of `scene` that stakes and learns its result in one step, with no open play
/// in between (the caller has checked `canStake(bet)`): a win (`win` > 0, the stake
/// included) credits `win - bet` and shows that on `winText`; a loss (`win` 0) debits `bet`
/// and shows it on `loseText`. `effectval` takes the amount shown, and the play is recorded
/// with the balance after it.
void settleAtOnce(std::string_view scene, float bet, float win, std::string_view outcome, platform::GameObject* winText,
                  platform::GameObject* loseText);

/// Records a play of `scene` that staked `stake` and won nothing. The balance is left alone:
/// the stake went when it was taken.
void settleLoss(std::string_view scene, float stake, std::string_view outcome);

}  // namespace casino
