/*
 * Runs both round buttons from one component, with the object's name deciding what a tap does.
 * PLAY takes the stake and sets the shared round state; take is accepted only while `isstarting`
 * holds, and turns the rows cleared into a payout.
 */
#include "games/tower/play_button_t.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "i18n/play_words.h"
#include "games/tower/logics_tower.h"
#include "games/tower/names.h"
#include "games/tower/touching_table.h"
#include "games/tower/tower_x.h"

namespace casino::tower {

void PlayButtonT::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void PlayButtonT::onPress() { kit::holdTint(Spr, true); }

void PlayButtonT::onRelease() { kit::holdTint(Spr, false); }

void PlayButtonT::onTap() {
    const std::string_view name = gameObject().name();
    if (name == tower::kPlayBig) startRound();
    else if (name == tower::kTake) take();
}

void PlayButtonT::startRound() {
    if (audioSource) audioSource->PlayOneShot(playsound);
    TowerX::shared.mayaudio = true;
    const float bet = BetTower::shared.betTower;
    if (TouchingTable::shared.isbomb) {
        // The tower is still showing the last round's bombs.
        PlayNotice::hint(i18n::word(i18n::Word::HintWaitRound));
        return;
    }
    // A refused stake returns here, before the round flags, the drawn row and the recorded picks
    // are touched.
    if (!takeStake(tower::kScene, bet, TextEffectLoose)) return;
    TouchingTable::clearHit();
    // `take` multiplies this copy and not `betTower`, so a bet changed later leaves the payout
    // alone.
    shared.TempBet = bet;
    TowerX::shared.currenttx = 1;
    LogicsTower::shared.isstarting = true;
    TouchingTable::RandGen();
    TouchingTable::shared.isbomb = false;
    TouchingTable::shared.EndLine.fill(false);
    TouchingTable::shared.picks.clear();
    shared.downedplay = true;
}

void PlayButtonT::take() {
    auto& round = LogicsTower::shared;
    if (!round.isstarting) return;
    if (audioSource) audioSource->PlayOneShot(takesound);
    // The take pays what the odds tool pays for the same rows, from the ladder itself.
    const int bombs = LogicsTower::shared.numofbombs;
    // With no row cleared this is 0, the multiplier is 1 and the stake itself comes back.
    const int rows = TouchingTable::shared.highestPlayed();
    const float win = tower::cashOut(shared.TempBet, bombs, rows);
    // Cleared before the payout, so that another tap on take stops at the guard above.
    round.isstarting = false;
    keepPicks("take");
    payWin(tower::kScene, shared.TempBet, win, fmt::format("took x{:.2f}", tower::multiplierAt(bombs, rows)),
           TextEffectWin);
    startRoutine(InterAd(interad::kTower));
}

}  // namespace casino::tower
