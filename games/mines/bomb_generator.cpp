/*
 * Runs a mines round from stake to cash-out. One component serves both buttons and tells them
 * apart by object name. PLAY takes the stake, resets the counters and places the bombs; take turns
 * the crystals found so far into a payout. The round lives in shared state, which MinesButton and
 * MinesCounter complete with the picks, the matches and the ladder.
 */
#include "games/mines/bomb_generator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/rounds/rounds.h"
#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/stake.h"
#include "games/common/ladder_labels.h"
#include "games/mines/mines_button.h"
#include "games/mines/mines_counter.h"
#include "games/mines/names.h"
#include "games/mines/rules.h"
#include "platform/engine.h"

namespace casino::mines {

// Before the first pick the list is empty and the text reads "v1 bombs=5 picks= end=take".
void keepPicks(std::string_view end) {
    rounds::keepActions(fmt::format("v1 bombs={} picks={} end={}", BombGenerator::shared.bombcount,
                                    fmt::join(MinesButton::shared.downedlist, ","), end));
}

void BombGenerator::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    shared.bombcount = 5;
    shared.GameStarting = false;
    shared.bomblist.clear();
    shared.checklist.clear();
    MinesButton::shared.downedlist.clear();
    // The selectors load the same ladder; whichever starts first, the labels read it.
    MinesCounter::loadLadder(5);
    // The 5 preset bombs leave 25 - 5 = 20 cells without one.
    grid::writeIdle({x1Text, x2Text, x3Text, x4Text}, MinesCounter::shared.ladder(), 20, scratch_);
    if (currentWinText) currentWinText->setText("0.00");
}

void BombGenerator::onPress() { kit::holdTint(Spr, true); }

void BombGenerator::onRelease() { kit::holdTint(Spr, false); }

void BombGenerator::onTap() {
    const std::string_view name = gameObject().name();
    if (name == kPlayBig) startRound();
    else if (name == kTake) take();
}

void BombGenerator::startRound() {
    if (audioSource) audioSource->PlayOneShot(playsound);
    const float bet = BetTower::shared.betTower;
    // A refused stake returns before any round state changes, so the old field and counters stay
    // as they were.
    if (!takeStake(kScene, bet, TextEffectLoose)) return;
    MinesButton::shared.matches = 0;
    MinesCounter::shared.currentX = 0;
    // The take pays on this copy, so a bet changed during the round does not alter its payout.
    shared.localxMines = bet;
    shared.GameStarting = true;
    GenerateBombs();
    if (currentWinText) currentWinText->setText("0.00");
}

void BombGenerator::GenerateBombs() {
    ClearFields();
    int drawn[kCells];
    // The array has kCells slots; the clamp keeps the copy below within it, and a count of 0
    // leaves the bomb list empty.
    const int count = std::clamp(shared.bombcount, 0, kCells);
    shared.bombnumber = placeBombs(platform::engine().random, count, drawn);
    shared.bomblist.assign(drawn, drawn + count);
}

void BombGenerator::ClearFields() {
    shared.bomblist.clear();
    shared.checklist.clear();
    MinesButton::shared.downedlist.clear();
    for (platform::SpriteRenderer* cell : cells) {
        if (!cell) continue;
        cell->setSprite(upsprite);
        cell->setColor(platform::Color::white());
    }
    scene().destroyByTag(kCloneTag);
}

void BombGenerator::take() {
    // The flag is cleared further down, before the payout, so a second tap on take ends here.
    if (!shared.GameStarting) return;
    auto& counter = MinesCounter::shared;
    // The take pays what the odds tool pays for the same crystals, from the ladder itself.
    const Ladder ladder = ladderFor(shared.bombcount);
    const int crystals = MinesButton::shared.matches;
    const float win = cashOut(shared.localxMines, ladder, crystals);
    grid::writeIdle({x1Text, x2Text, x3Text, x4Text}, counter.ladder(), ladder.size, scratch_);
    if (audioSource) audioSource->PlayOneShot(takesound);
    shared.GameStarting = false;
    // Written before payWin, while the picks are still listed; the next ClearFields empties them.
    keepPicks("take");
    payWin(kScene, shared.localxMines, win,
           fmt::format("took x{:.2f} after {}", multiplierAfter(ladder, crystals), crystals), TextEffectWin);
    counter.currentX = 0;
    if (currentWinText) currentWinText->setText("0.00");  // taken: nothing left to take
    startRoutine(InterAd(interad::kMines));
}

}  // namespace casino::mines
