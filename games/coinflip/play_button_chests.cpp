/*
 * Runs the start and the cash-out of a coin-flip round from one component class, where the
 * object's name decides which button a tap means. Starting takes the stake and resets the round
 * state that the coin then updates on each landing. Taking closes the round and pays the stake
 * times the coin's multiplier. The round's calls gather in a shared string, which keepCalls
 * formats for the record.
 */
#include "games/coinflip/play_button_chests.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/rounds/rounds.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "games/coinflip/coin_anim_controller.h"
#include "games/coinflip/names.h"
#include "games/coinflip/rules.h"
#include "i18n/english.h"

namespace casino::coinflip {

// The first letter is the face shown at the stake and the rest are the calls, so "HHT" becomes
// start=H calls=HT. An empty string returns early, since front() needs at least one character.
void keepCalls(std::string_view end) {
    const std::string_view c = PlayButtonChests::shared.calls;
    if (c.empty()) return;
    rounds::keepActions(fmt::format("v1 start={} calls={} end={}", c.front(), c.substr(1), end));
}

void PlayButtonChests::start() {
    shared.GameStart = false;
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
}

void PlayButtonChests::onPress() { kit::holdTint(Spr, true); }

void PlayButtonChests::onRelease() { kit::holdTint(Spr, false); }

void PlayButtonChests::onTap() {
    const std::string_view name = gameObject().name();
    if (name == kPlayBig) startGame();
    else if (name == kTake) take();
}

void PlayButtonChests::startGame() {
    // The coin in the air lands on the round that flipped it: a stake taken now would have
    // that flip settle the new round, whose calls did not draw it.
    if (CoinAnimController::shared.animplays) {
        PlayNotice::hint(i18n::english::kHintWaitRound);
        return;
    }
    if (audioSource) audioSource->PlayOneShot(playsound);
    const float bet = BetTower::shared.betTower;
    // If the stake is not taken, the tap ends here with the round state and labels untouched.
    if (!takeStake(kScene, bet, TextEffectLoose)) return;
    if (ButtonSelect) ButtonSelect->setActive(true);
    if (moneytext) moneytext->setText("0.00");
    // The player has found how to start; the hint would only crowd the result line.
    if (betHint) betHint->setActive(false);
    if (UIAnim) UIAnim->setBool(kGameStartParam, true);
    // The payout uses this copy, so a bet changed during the round does not alter it.
    shared.localChestBet = bet;
    shared.GameStart = true;
    // assign replaces the whole string, which also drops the previous round's calls.
    shared.calls.assign(1, CoinAnimController::shared.CurrentSideCoin == kHeads ? 'H' : 'T');
    CoinAnimController::shared.currentX = 0;
    if (currentxtext) currentxtext->setText("x0.00");
    if (nextxtext) nextxtext->setText(kit::multiplierText(kFirstMultiplier));
}

void PlayButtonChests::take() {
    auto& coin = CoinAnimController::shared;
    // A flip in the air must land first; otherwise its landing could settle a round that was
    // already paid.
    if (!shared.GameStart || coin.animplays) return;
    if (ButtonSelect) ButtonSelect->setActive(false);
    shared.GameStart = false;
    if (UIAnim) UIAnim->setBool(kGameStartParam, false);
    if (audioSource) audioSource->PlayOneShot(takesound);

    // currentX is 0 until the first right call, so a take before it gives a win of 0; a stake of 5
    // at 4 gives 20.
    const float win = shared.localChestBet * coin.currentX;
    keepCalls("take");
    payWin(kScene, shared.localChestBet, win, fmt::format("took x{:.2f}", coin.currentX), TextEffectWin);
    if (moneytext) moneytext->setText("0.00");
    startRoutine(InterAd(interad::kCoinFlip));
}

}  // namespace casino::coinflip
