/*
 * Runs a round of the dice game from choice to payout over two static Shared structs. Buts stores
 * the choice; a tap on the roll button takes the stake, sets StartGame and plays the dice
 * animation. That animation's events call SetRandDice, which draws and shows the sum, and then
 * SetInteractabletrue, which pays or settles on it, so their order matters. EndGAme clears
 * StartGame 0.3 s later, and until then new choices and new rolls are turned away.
 */
#include "games/sevendice/seven_dice.h"

#include <string>

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/rounds/rounds.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "games/sevendice/names.h"
#include "games/sevendice/rules.h"
#include "i18n/play_words.h"
#include "platform/engine.h"

namespace casino::sevendice {

// ---------------------------------------------------------------- Buts

void Buts::start() {
    // Each of the three buttons runs this with the same result, so their start order does not
    // matter. It also replaces a choice left in the static state by an earlier visit.
    StartAnim::shared.but = kSeven;
    select(B2Spr);
}

void Buts::onPress() {
    // The settlement reads `but` only when the dice lie still, so a change allowed during the roll
    // would alter the bet after the draw.
    if (StartAnim::shared.StartGame) return;
    if (audiosource) audiosource->PlayOneShot(checksound);
    const std::string_view name = gameObject().name();
    if (name == kLessName) {
        StartAnim::shared.but = kLess;
        select(B1Spr);
    } else if (name == kSevenName) {
        StartAnim::shared.but = kSeven;
        select(B2Spr);
    } else if (name == kMoreName) {
        StartAnim::shared.but = kMore;
        select(B3Spr);
    }
}

void Buts::select(platform::SpriteRenderer* chosen) {
    for (platform::SpriteRenderer* r : {B1Spr, B2Spr, B3Spr})
        if (r) r->setSprite(r == chosen ? Selected : Unselected);
}

// ---------------------------------------------------------------- StartAnim

void StartAnim::start() {
    // The flag is static and outlives the scene. If it were still set from a roll cut short, onTap
    // would refuse to start another.
    shared.StartGame = false;
    Spr = gameObject().get<platform::SpriteRenderer>();
}

void StartAnim::onPress() {
    if (!shared.StartGame) kit::holdTint(Spr, true);
}

void StartAnim::onRelease() { kit::holdTint(Spr, false); }

void StartAnim::onTap() {
    // A roll under way keeps the button; the tap that asks for another is told why nothing rolls.
    if (shared.StartGame) {
        PlayNotice::hint(i18n::word(i18n::Word::HintWaitRound));
        return;
    }
    StartDicesAnim();
}

void StartAnim::StartDicesAnim() {
    const float bet = BetTower::shared.betTower;
    // A refused stake returns before anything has changed: no sound, no animation and StartGame
    // still false.
    if (!takeStake(kScene, bet, TextEffectLoose)) return;
    startRoutine(Diceaudio());
    shared.StartGame = true;
    if (animdices) animdices->play(kDicesAnim, 0, 0);
    InteractableFalse();
    // The settlement uses this copy, so a bet changed during the roll does not affect the payout.
    shared.localMOLbet = bet;
}

platform::Routine StartAnim::Diceaudio() {
    if (audioSource) audioSource->PlayOneShot(buttonsound);
    co_await platform::wait(0.5);
    if (audioSource) audioSource->PlayOneShot(dicessound);
}

void StartAnim::InteractableFalse() {
    if (PabAnim) PabAnim->setBool(kIsStart, true);
}

// ---------------------------------------------------------------- RandSevenDice

void RandSevenDice::start() { sceneEntryAdChance(); }

void RandSevenDice::SetRandDice() {
    const Roll r = rollSum(platform::engine().random);
    shared.firstdice = r.first;
    shared.seconddice = r.second;
    shared.itog = r.sum();
    SetSkinDice(1, shared.firstdice);
    SetSkinDice(2, shared.seconddice);
    if (resultText) resultText->setText(std::to_string(shared.itog));
}

void RandSevenDice::SetSkinDice(int c, int n) {
    // Keeps n - 1 inside the six entries of `faces`.
    if (n < 1 || n > 6) return;
    platform::SpriteRenderer* die = c == 1 ? first : sec;
    if (die) die->setSprite(faces[static_cast<size_t>(n - 1)]);
}

void RandSevenDice::SetInteractabletrue() {
    const int but = StartAnim::shared.but;
    // Only a roll that took a stake settles: the roll animation plays for nothing else.
    if (StartAnim::shared.StartGame) {
        const float stake = StartAnim::shared.localMOLbet;
        const std::string outcome = fmt::format("rolled {}", shared.itog);
        rounds::keepActions(but == kLess ? "v1 bet=less" : but == kSeven ? "v1 bet=seven" : "v1 bet=more");
        if (wins(but, shared.itog)) {
            if (audioSource) audioSource->PlayOneShot(winsound);
            // The amount is the stake times the multiplier: 10 on seven gives 58, and 10 on less
            // or more gives 23.
            payWin(kScene, stake, stake * multiplier(but), outcome, TextEffectWin);
        } else {
            settleLoss(kScene, stake, outcome);
        }
    }
    if (but >= kLess && but <= kMore) startRoutine(InterAd(interad::kSevenDice));
    startRoutine(EndGAme());
}

platform::Routine RandSevenDice::EndGAme() {
    // Counted from the settlement event at 1.3 s, this ends at about 1.6 s, after the 1.4 s clip,
    // so a new roll does not cut into the old one.
    co_await platform::wait(0.3);
    if (PabAnim) PabAnim->setBool(kIsStart, false);
    StartAnim::shared.StartGame = false;
}

}  // namespace casino::sevendice
