#include "games/luckycards/cards_logic.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "core/history/recorder.h"
#include "core/kit/kit.h"
#include "core/rounds/rounds.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/stake.h"
#include "games/luckycards/cards_control.h"
#include "games/luckycards/names.h"
#include "games/luckycards/rules.h"
#include "platform/engine.h"

namespace casino::luckycards {

void CardsLogic::onLoad() {
    auto& e = platform::engine();
    auto it = e.generators.find(kShuffleGenerator);
    if (it == e.generators.end()) it = e.generators.emplace(std::string(kShuffleGenerator), platform::Random{}).first;
    shuffler_ = &it->second;
    // A clock seed (in headless runs one that the run's seed replays); values a script
    // queued stay queued.
    shuffler_->seed(e.clockSeed());
    place = {0, 1, 2, 3, 4, 5};
}

void CardsLogic::shuffle() {
    if (!shuffler_) onLoad();
    const std::array<int, 6> from = place;
    // Fisher-Yates over the cards: each card from the last trades places with one at or below it.
    for (int i = kCards - 1; i > 0; --i)
        std::swap(place[static_cast<size_t>(i)], place[static_cast<size_t>(shuffler_->range(0, i + 1))]);
    if (dealTo) dealTo(from, place);
}

void CardsLogic::start() {
    shared.cardsplay = false;
    if (playbut) playbut->interactable = true;
    if (inpcards) inpcards->setActive(true);
    GetX();
    if (label) label->setActive(false);
}

void CardsLogic::onDestroy() {
    // Dealt and left without a stake: the six draws belong to no play.
    if (rounds::heldFor(kScene)) rounds::setAside();
}

float CardsLogic::SetX() { return drawMultiplier(platform::engine().random); }

void CardsLogic::GetX() {
    // The six are shown before the bet, so they open the round the first stake joins: its
    // seeds then vouch for them. A play left open elsewhere is settled first, as a stake would.
    history::openRound();
    rounds::holdFor(kScene);
    dealRound_ = rounds::openCounter();
    for (int i = 1; i <= kCards; ++i) {
        const float x = SetX();
        shared.setMultiplier(i, x);
        if (auto* t = xtext[static_cast<size_t>(i - 1)]) t->setText(kit::multiplierText(x));
    }
    dealQueued_ = platform::engine().random.roundUsedQueue();
}

std::string CardsLogic::actionsText(int card) const {
    std::string text = card > 0 ? fmt::format("v1 card={}", card) : std::string("v1");
    if (dealRound_ >= 0) fmt::format_to(std::back_inserter(text), " deal={}", dealRound_);
    fmt::format_to(std::back_inserter(text), " cards={},{},{},{},{},{}", shared.cx1, shared.cx2, shared.cx3, shared.cx4,
                   shared.cx5, shared.cx6);
    return text;
}

void CardsLogic::StartGame() {
    shared.cardsbet = BetTower::shared.betTower;
    if (audioSource) {
        audioSource->PlayOneShot(playsound);
        audioSource->PlayOneShot(cardsound);
    }
    if (!takeStake(kScene, shared.cardsbet, TextEffectLoose)) return;
    // A later game of the visit plays on six drawn in an earlier round, which its record
    // names; when a queued value set them, the seeds cannot vouch for this game either.
    if (dealQueued_ && rounds::openCounter() != dealRound_) rounds::drewOutside();
    rounds::keepActions(actionsText(0));
    // Dealt face down to new places: a card watched on its way cannot be followed.
    shuffle();
    if (CardsAnim) CardsAnim->play(kDealState, 0, 0);
    if (playbut) playbut->interactable = false;
}

void CardsLogic::CardPlay() {
    shared.cardsplay = true;
    if (label) label->setActive(true);
}

void CardsLogic::GetBalane() {
    const int i = CardsControl::shared.cardtap;
    if (i < 1 || i > kCards) return;
    const float win = shared.cardsbet * shared.multiplier(i);
    rounds::keepActions(actionsText(i));
    // A card of x0 is settled as a win of 0, with no floating text.
    payWin(kScene, shared.cardsbet, win, fmt::format("card {}, x{:.2f}", i, shared.multiplier(i)),
           win > 0 ? TextEffectWin : nullptr);
    if (win > 0 && audioSource) audioSource->PlayOneShot(magicsound);
}

void CardsLogic::DownedCard() {
    if (label) label->setActive(false);
}

void CardsLogic::BlockPlay() {
    if (playbut) playbut->interactable = false;
    if (darkpanelanim) darkpanelanim->play(kDarkInState, 0, 0);
}

void CardsLogic::ActPlay() {
    if (playbut) playbut->interactable = true;
    shared.cardsplay = false;
    if (darkpanelanim) darkpanelanim->play(kDarkOutState, 0, 0);
}

}  // namespace casino::luckycards
