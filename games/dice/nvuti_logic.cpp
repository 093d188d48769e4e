#include "games/dice/nvuti_logic.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/history/recorder.h"
#include "core/kit/kit.h"
#include "core/kit/number_text.h"
#include "core/wallet/bet_tower.h"
#include "core/limits/limits.h"
#include "core/wallet/play_notice.h"
#include "core/rounds/rounds.h"
#include "core/wallet/stake.h"
#include "i18n/play_words.h"
#include "games/dice/names.h"
#include "games/dice/rules.h"
#include "platform/engine.h"

namespace casino::dice {

// ---------------------------------------------------------------- NvutiLogic

void NvutiLogic::start() {
    shared.iswin = 0;
    // The chance comes from this visit's field, read now for a tap in the first frame: one
    // kept from an earlier visit would price a roll at a chance the screen does not show
    // while the field holds no number.
    shared.chance = 0;
    readChance();
    if (resultspr) resultspr->setSprite(YR);
    separator_ = kit::decimalSeparator(platform::engine().locale());
}

void NvutiLogic::readChance() {
    // The text is parsed only when it changed; while it holds no number the chance keeps its
    // last value.
    if (!chancetext || chancetext->version() == readVersion_) return;
    readVersion_ = chancetext->version();
    if (auto v = platform::engine().locale().parse(chancetext->text())) {
        shared.chance = *v;
        parsed_ = true;
    }
}

void NvutiLogic::update() {
    if (!chancetext) return;
    // The price still follows the bet: a win is paid from it, and a price kept from an
    // earlier bet would pay a bet lowered since as if it were the old one.
    readChance();
    if (!parsed_) return;
    if (resultspr) {
        if (shared.iswin == 1) resultspr->setSprite(YW);
        else if (shared.iswin == 2) resultspr->setSprite(YL);
    }
    // A chance of 0 would price the roll at infinity; such a chance is refused anyway, so
    // the shown win waits for a usable one.
    if (shared.chance == 0) return;
    shared.vyig = lessMorePayout(shared.chance, BetTower::shared.betTower);
    if (wintext && (!shown_ || shared.vyig != shownVyig_)) {
        thread_local std::string buf;
        if (kit::formatHashDotHash(shared.vyig, separator_, buf)) wintext->setText(buf);
        shownVyig_ = shared.vyig;
        shown_ = true;
    }
}

// ---------------------------------------------------------------- ButtonsNvutiLogic

void ButtonsNvutiLogic::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
}

void ButtonsNvutiLogic::onPress() { kit::holdTint(Spr, true, kPress); }

void ButtonsNvutiLogic::onRelease() { kit::holdTint(Spr, false); }

void ButtonsNvutiLogic::onTap() {
    if (audioSource) audioSource->PlayOneShot(playsound);
    const std::string_view name = gameObject().name();
    auto& logic = NvutiLogic::shared;
    const float bet = BetTower::shared.betTower;
    const bool named = name == kLess || name == kMore;
    if (named && canStake(bet) && lessMoreChanceAccepted(logic.chance) && !limits::betRefused()) {
        // Staked and settled in one step, so its round opens here, before the roll. A play
        // left open elsewhere is settled first, as a stake would: its round would otherwise
        // still be open and take this roll's draws into its record.
        history::openRound();
        auto& rng = platform::engine().random;
        shared.rand = rollLessMore(rng);
        const bool hit = lessMoreHits(name == kMore, logic.chance, shared.rand);
        const std::string outcome = fmt::format("{} {}", name == kMore ? "more" : "less", shared.rand);
        rounds::keepActions(fmt::format("v1 bet={} chance={}", name == kMore ? "more" : "less", logic.chance));
        if (hit && confirmLessMore(rng)) {
            // Priced now, from the bet taken: the price the label shows is a frame behind the
            // bet field, and a bet lowered in that frame must not be paid as the old one.
            logic.vyig = lessMorePayout(logic.chance, bet);
            settleAtOnce(kScene, bet, logic.vyig, outcome, TextEffectWin, TextEffectLoose);
            logic.iswin = 1;
        } else {
            settleAtOnce(kScene, bet, 0, outcome, TextEffectWin, TextEffectLoose);
            logic.iswin = 2;
        }
        const bool won = logic.iswin == 1;
        PlayNotice::result(fmt::format("{}{}   {}", i18n::word(i18n::Word::Rolled), shared.rand,
                                       won ? PlayNotice::won(logic.vyig - bet) : PlayNotice::lost(bet)),
                           won ? kit::kWin : kit::kLose);
    } else if (named && !canStake(bet)) {
        PlayNotice::refused(bet);
    }
    startRoutine(InterAd(interad::kNvuti));
}

}  // namespace casino::dice
