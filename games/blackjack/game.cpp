#include "games/blackjack/game.h"

#include <cassert>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

#include "core/ads/interstitial.h"
#include "core/history/recorder.h"
#include "core/kit/info_panel.h"
#include "core/kit/kit.h"
#include "core/limits/limits.h"
#include "core/lobby/back_to_menu.h"
#include "core/rounds/rounds.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/names.h"
#include "games/blackjack/replay.h"
#include "i18n/play_words.h"
#include "platform/engine.h"

namespace casino::blackjack {

namespace {

float& balance() { return BalanceMemory::shared.balance; }

/// The general number format of the device culture: no fixed decimals (15, 7.5 or 7,5).
std::string generalNumber(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, static_cast<size_t>(r.ptr - buf));
    const std::string probe = platform::engine().locale().format00(0.5f);
    const char sep = probe.size() > 1 ? probe[1] : '.';
    for (char& c : s)
        if (c == '.') c = sep;
    return s;
}

SoundManager* sound() { return SoundManager::Instance(); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Game::Shared::reset() {
    *this = Shared{};
    RefSingleton<Game>::DestorySingleton();
    RefSingleton<SoundManager>::DestorySingleton();
    RefSingleton<UIChipsPanel>::DestorySingleton();
    RefSingleton<Chip>::DestorySingleton();
}

void Game::onLoad() { live_ = *this; }

void Game::onDestroy() {
    if (live_.refersTo(this)) live_.reset();
    // Chips on the table of a round never dealt are still the player's, however the table
    // closes (another scene opened without Exit, the end of the process): they go back, and
    // to the store too, since no frame of a wallet may follow to write it.
    if (!shared.GStart && (shared.chips > 0 || shared.chips2 > 0)) {
        balance() += static_cast<float>(shared.chips + shared.chips2);
        shared.chips = shared.chips2 = 0;
        platform::engine().prefs().setFloat(keys::kBalance, balance());
    }
}

void Game::start() {
    live_ = *this;
    shared = Shared{};
    moves_.reserve(32);
    actions_.reserve(64);
    if (chip1) chip1->Clear();
    if (chip2) chip2->Clear();
    for (CardsSlot* s : {playerSlot, playerSlot2, bankerSlot})
        if (s) s->RemoveAll();
    if (chip1) chip1->gameObject().setActive(false);
    ShowDealButtons(false);
    if (winPanel) winPanel->setActive(false);
    if (rewardPanel) rewardPanel->setActive(false);
    if (chipsPanel) chipsPanel->RefreshChips();
    if (dealer) {
        if (!dealer->random) dealer->onLoad();
        round_.emplace(shared, *dealer->random);
    }
    sceneEntryAdChance();
}

void Game::update() {
    auto& e = platform::engine();
    if (kit::closeInfoPanelOnBack(scene())) return;
    if (e.runtimePlatform == platform::RuntimePlatform::Android && e.input.backKey() && !shared.onexit) Exit();
}

void Game::Exit() {
    if (shared.onexit) return;  // already leaving
    shared.onexit = true;
    if (!shared.GStart) ClearChips();
    startRoutine(BTS());
}

platform::Routine Game::BTS() {
    co_await platform::wait(0.3);
    returnToLobby();
}

// ---------------------------------------------------------------- the stake

void Game::AddChips(int32_t chip) {
    // Chips after leaving started, or while a round runs (the panel is away then), are ignored.
    if (shared.onexit || shared.GStart || chip <= 0) return;
    shared.chips += chip;
    balance() -= static_cast<float>(chip);
    ShowDealButtons(true);
    if (chipsPanel) chipsPanel->RefreshChips();
}

void Game::ClearChips() {
    // The stake of a running round is taken for good.
    if (shared.GStart) return;
    if (SoundManager* sm = sound()) sm->PlayButton();
    balance() += static_cast<float>(shared.chips);
    shared.chips = 0;
    if (chip1) chip1->Clear();
    shared.chips2 = 0;
    if (chip2) chip2->Clear();
    ShowDealButtons(false);
    if (chipsPanel) chipsPanel->RefreshChips();
}

void Game::ShowDealButtons(bool show) {
    if (btnDeal) btnDeal->setActive(show);
    if (btnCancel) btnCancel->setActive(show);
}

void Game::RecycleCard(Card& card) {
    if (dealer) dealer->Recycle(card);
}

// ---------------------------------------------------------------- the deal

void Game::place(const CardEvent& e) {
    if (!dealer || e.id == 0) return;
    if (SoundManager* sm = sound()) sm->PlayFlip();
    slot(e.hand).AddCard(dealer->take(e.id), e.faceUp);
}

void Game::GameStart() {
    if (shared.GStart || shared.onexit || shared.chips <= 0 || !round_) return;
    // The chips stay on the table when the deal is refused: the player can take them back.
    if (limits::betRefused()) return;
    shared.wasfinal = false;
    shared.GStart = true;
    if (resultText) resultText->setText("");
    round_->clear();
    history::stakeTaken(kScene, static_cast<float>(shared.chips));
    dealtChips_ = shared.chips;
    moves_.clear();
    handDone_ = false;
    keepRound(kLeftRound);
    if (SoundManager* sm = sound()) sm->PlayButton();
    ShowDealButtons(false);
    if (chipsPanel) chipsPanel->HidePanel();
    playerSlot2->FiveStage();
    startRoutine(GameLoop({}, false));
}

platform::Routine Game::GameLoop(CardEvents dealt, bool split) {
    if (!split) {
        if (chip1) chip1->FlyToSide();
        co_await platform::wait(0.5);
        if (chipsPanel) chipsPanel->RefreshChips();
        for (const CardEvent& e : round_->deal()) {
            place(e);
            co_await platform::wait(0.5);
        }
        if (CheckResult(false)) co_return;
        const bool showDouble = offerDouble(balance(), shared.chips);
        buttonsPanel->ShowButtons(showDouble, round_->splitOffered(showDouble));
        co_return;
    }
    // The split: the pair's second card changes hands, then each hand takes a card.
    if (chip1) chip1->FlyToSide();
    co_await platform::wait(0.5);
    if (chipsPanel) chipsPanel->RefreshChips();
    for (const CardEvent& e : dealt) {
        if (e.moved) {
            if (playerSlot->cards.size() >= 2) {
                Card* moved = playerSlot->cards[1];
                playerSlot2->AddCard(*moved, false);
                playerSlot->RemoveCard(*moved, false);
            }
        } else {
            place(e);
        }
        co_await platform::wait(0.5);
    }
    startRoutine(SetToLow());
    ShowScore(2, true, playerSlot->GetPoint());
    ShowScore(2, true, playerSlot2->GetPoint());
}

platform::Routine Game::SetToLow() {
    co_await platform::wait(0.5);
    playerSlot->SetCardSmall();
    playerSlot2->FirstStage();
    buttonsPanel->ShowButtons(offerDouble(balance(), shared.chips), false);
}

// ---------------------------------------------------------------- the player's actions

void Game::noteMove(char move) {
    moves_ += move;
    keepRound(kLeftRound);
}

void Game::keepRound(std::string_view hand) {
    writeActions(actions_, dealtChips_, moves_, hand);
    rounds::keepActions(actions_);
}

void Game::Hit() {
    // The buttons take taps while they shrink away: a hand already doubled, or at 21 or more,
    // must not take another card.
    if (handDone_) return;
    if (hitNow()) noteMove(kMoveHit);
}

bool Game::hitNow() {
    // Once the banker plays, the player's turn is over: a late hit would draw into a hand
    // that is being settled.
    if (!shared.GStart || shared.wasfinal || !round_) return false;
    buttonsPanel->InterFalse();
    buttonsPanel->HideDouble();
    buttonsPanel->HideSplit();
    if (SoundManager* sm = sound()) sm->PlayButton();
    startRoutine(HitProcess());
    return true;
}

platform::Routine Game::HitProcess() {
    const bool second = shared.twohands;
    const CardEvent e = round_->hit();
    place(e);
    if (score(e.hand) >= 21) {
        buttonsPanel->HideButtons();
        handDone_ = true;
    }
    co_await platform::wait(0.5);
    // A stand in that half second started the banker, who settles the round: judging the
    // hand here as well would pay it twice.
    if (shared.wasfinal) co_return;
    const int points = score(e.hand);
    ShowScore(2, true, points);
    if (second) {
        if (points >= 21 && !shared.doubled) {
            co_await platform::wait(0.2);
            standNow();
        }
        co_return;
    }
    if (points >= 21) {
        co_await BankerProcess();
        buttonsPanel->InterFalseF();
        Final();
    } else {
        CheckResult(false);
    }
}

void Game::Stand() {
    // The table stands a finished hand itself; a stand tapped meanwhile would stand the next
    // hand of a split round too.
    if (handDone_) return;
    if (standNow()) noteMove(kMoveStand);
}

bool Game::standNow() {
    // A second stand once the banker plays would play the banker and pay the round again.
    if (!shared.GStart || shared.wasfinal || !round_) return false;
    if (SoundManager* sm = sound()) sm->PlayButton();
    startRoutine(StandProcess());
    return true;
}

platform::Routine Game::StandProcess() {
    if (shared.twohands) {
        // The first hand's Double asks the balance like every other offer: the stake comes
        // out of the balance again and must not take it below zero.
        const bool canDouble = offerDouble(balance(), shared.chips);
        buttonsPanel->ShowButtons(canDouble, false);
        round_->standSecond();
        handDone_ = false;
        if (canDouble) buttonsPanel->ShowDouble();
        buttonsPanel->InterFalse();
        playerSlot2->SetCardSmall();
        playerSlot->ThreeStage();
        playerSlot->FourStage();
        playerSlot2->FourStage();
        fade(playerScorePanel, 1);
        fade(playerScorePanel2, 0);
        co_return;
    }
    buttonsPanel->InterFalseF();
    co_await BankerProcess();
    Final();
}

void Game::Double() {
    // A double takes the hand's two cards only, and never once the banker plays: a tap that
    // reached the shrinking button after a hit or a stand used to double the stake anyway.
    if (!shared.GStart || !round_ || shared.wasfinal || handDone_ || shared.doubled ||
        round_->hand(round_->activeHand()).n != 2 || !offerDouble(balance(), shared.chips))
        return;
    handDone_ = true;
    buttonsPanel->InterFalse();
    noteMove(kMoveDouble);
    const auto extra = static_cast<float>(round_->doubleDown());
    balance() -= extra;
    history::stakeRaised(kScene, extra);
    if (shared.twohands) {
        if (chip2) chip2->Doub();
    } else {
        if (chip1) chip1->Doub();
    }
    startRoutine(DoubleStand());
}

platform::Routine Game::DoubleStand() {
    const bool second = shared.twohands;
    buttonsPanel->HideButtons();
    hitNow();
    if (second) {
        co_await platform::wait(0.7);
        standNow();
    } else {
        co_await platform::wait(0.5);
        if (score(HandId::First) <= 20) standNow();
    }
}

void Game::Split() {
    if (!shared.GStart || !round_ || shared.wasfinal || handDone_ || shared.wastwohands ||
        round_->hand(HandId::First).n != 2 || !offerDouble(balance(), shared.chips))
        return;
    buttonsPanel->InterFalse();
    noteMove(kMoveSplit);
    CardEvents dealt;
    const auto extra = static_cast<float>(round_->split(dealt));
    balance() -= extra;
    history::stakeRaised(kScene, extra);
    if (chip2 && chip1) {
        const std::string* pic = chip1->image ? &chip1->image->sprite() : nullptr;
        chip2->ShowChips(pic, chip1->gameObject().worldPosition());
        chip2->FlyToSide();
    }
    fade(playerScorePanel, 0);
    buttonsPanel->HideButtons();
    startRoutine(GameLoop(dealt, true));
    playerSlot->FirstStage();
}

// ---------------------------------------------------------------- the banker and the result

platform::Routine Game::BankerProcess() {
    for (;;) {
        freeze();
        bankerSlot->FlipAll();
        ShowScore(1, true, score(HandId::Banker));
        const CardEvent e = round_->bankerStep();
        if (e.id == 0) co_return;
        place(e);
        co_await platform::wait(0.5);
    }
}

int Game::score(HandId h) {
    // The shown cards are scored too, so that their aces drop when the round's do.
    const int shown = slot(h).GetPoint();
    const int s = round_->score(h);
    assert(shown == s && "Game: the table's cards and the round's hand disagree");
    (void)shown;
    return s;
}

void Game::freeze() {
    score(HandId::First);
    score(HandId::Second);
    round_->freeze();
}

void Game::Final() {
    freeze();
    CheckResult(true);
}

bool Game::CheckResult(bool final) {
    score(HandId::Banker);
    const int s1 = score(HandId::First);
    const int s2 = score(HandId::Second);
    ShowScore(2, true, s1);
    if (shared.twohands) ShowScore(2, true, s2);
    const Decision d = round_->check(final);
    if (!d.decided) return false;
    if (d.lockButtons) buttonsPanel->InterFalseF();
    ShowResult(d.result, d.point);
    return true;
}

void Game::fade(platform::FadingPanel* p, float to) {
    if (!p || p->alpha == to) return;
    platform::engine().tweens.alpha(*p, to, kFade);
}

void Game::ShowScore(int side, bool show, int score) {
    platform::engine().log.info("ShowScore();!!!!!!!!!!!!!!!!!!!!");
    if (side == 1 && show) kit::setNumber(bankerScore, score);
    kit::setNumber(playerScore, shared.wasfinal ? shared.score1 : playerSlot->GetPoint());
    kit::setNumber(playerScore2, shared.wasfinal ? shared.score2 : playerSlot2->GetPoint());
    const float t = show ? 1.0f : 0.0f;
    if (side == 0 || side == 1) fade(bankerScorePanel, t);
    if (side == 1) return;
    if (side == 0 || side == 2) {
        if (!(shared.twohands || (playerScorePanel2 && playerScorePanel2->alpha == 1))) fade(playerScorePanel, t);
        if (shared.twohands || !show) fade(playerScorePanel2, t);
    }
}

void Game::ShowResult(RESULT result, int point) {
    platform::engine().log.info(std::string(resultName(result)) + "," + std::to_string(point));
    startRoutine(ResultProcess(result, point));
}

void Game::InterAd() { startRoutine(casino::InterAd(interad::kBlackjack)); }

platform::Routine Game::ResultProcess(RESULT result, int point) {
    bankerSlot->FlipAll();
    ShowScore(1, true, bankerSlot->GetPoint());
    ShowScore(2, true, playerSlot->GetPoint());
    ShowScore(2, true, playerSlot2->GetPoint());
    buttonsPanel->HideButtons();
    co_await platform::wait(1);

    // One judged hand: the first of a split round (the second is judged by `thend`), the
    // second, or the only one. The advertisement comes once a round, with the first judgement.
    const HandSettled h = round_->settleHand(result, point);
    Chip* chip = h.hand == HandId::Second ? chip2 : chip1;
    if (result == RESULT::BANKER_WIN) {
        if (SoundManager* sm = sound()) sm->PlayFailed();
        if (chip) chip->FlyToBanker();
    } else {
        if (chip) chip->FlyToPlayer();
    }
    if (h.hand == HandId::First) InterAd();
    if (result == RESULT::PLAYER_WIN)
        if (SoundManager* sm = sound()) sm->PlayWin();
    if (h.payout.win > 0) ShowWinChips(h.payout.win, h.payout.blackjack);
    if (h.payout.credit != 0) balance() += h.payout.credit;
    keepRound(h.firstOfSplit ? kFirstHand : (h.hand == HandId::Second ? kSecondHand : kOnlyHand));
    history::recordPlay(kScene, static_cast<float>(h.stake), h.payout.credit, handOutcome(result, point, h.number));
    // The second hand's stake stays in the round until it is judged, or is lost if the
    // player leaves first.
    if (h.firstOfSplit) keepRound(kLeftSecond);
    showResultText(h);
    if (h.payout.win > 0) co_await platform::wait(2);

    if (h.firstOfSplit) {
        co_await platform::wait(0.5);
        fade(playerScorePanel, 0);
        fade(playerScorePanel2, 1);
        playerSlot2->SixStage();
        playerSlot->RemoveAll();
        round_->hand(HandId::First).clear();
        startRoutine(thend());
        co_await platform::nextFrame();
        co_return;
    }

    // Settle: the stake as placed goes down again next round when the balance allows.
    const int32_t c = round_->close();
    shared.lastChips = c;
    if (balance() < static_cast<float>(c)) shared.lastChips = 0;
    if (chipsPanel) chipsPanel->ShowPanel();
    co_await platform::wait(0.5);

    // Clean-up: back to betting.
    if (chip1) chip1->Clear();
    if (chip2) chip2->Clear();
    shared.chips2 = 0;
    playerSlot->RemoveAll();
    playerSlot2->RemoveAll();
    bankerSlot->RemoveAll();
    shared.GStart = false;
    ShowScore(0, false, 0);
    if (shared.lastChips >= 1) {
        if (chip1) chip1->ShowChips(nullptr, tableSpot({640, 0}));
        AddChips(shared.lastChips);
    }
    shared.seconiter = false;
    co_await platform::nextFrame();
}

platform::Routine Game::thend() {
    // The first hand has left the table: its frozen score reads 0 from here on.
    freeze();
    co_await platform::wait(0.5);
    shared.seconiter = true;
    CheckResult(true);
}

// ---------------------------------------------------------------- win and reward displays

void Game::showResultText(const HandSettled& h) {
    if (!resultText) return;
    using i18n::word;
    using i18n::Word;
    CardsSlot* hand = h.hand == HandId::Second ? playerSlot2 : playerSlot;
    const float net = h.payout.credit - static_cast<float>(h.stake);
    std::string text;
    platform::Color color = kit::kText;
    if (h.result == RESULT::PLAYER_WIN) {
        text = fmt::format("{} +{}", word(h.payout.blackjack ? Word::Blackjack : Word::Win), generalNumber(net));
        color = kit::kWin;
    } else if (h.result == RESULT::BANKER_WIN) {
        // A hand over 21 lost by itself; say so, rather than that the banker won it.
        const bool bust = hand && hand->GetPoint() > 21;
        text = fmt::format("{} \u2212{}", word(bust ? Word::Bust : Word::Lost),
                           generalNumber(static_cast<float>(h.stake)));
        color = kit::kLose;
    } else {
        text = word(Word::Push);
    }
    if (h.number == 0) {
        resultText->setFontSize(kResultPx);
        resultText->setText(text);
        resultText->setColor(color);
        return;
    }
    // A split round: one line per hand, the first judged kept above the second. The colour
    // follows what the two hands came to together.
    std::string line = fmt::format("{}{}  {}", word(Word::Hand), h.number, text);
    if (h.firstOfSplit) {
        resultText->setFontSize(kResultPx);
        splitLine_ = line;
        splitNet_ = net;
        resultText->setText(line);
        resultText->setColor(color);
        return;
    }
    const float total = splitNet_ + net;
    resultText->setFontSize(kSplitResultPx);
    resultText->setText(fmt::format("{}\n{}", splitLine_, line));
    resultText->setColor(total > 0 ? kit::kWin : (total < 0 ? kit::kLose : kit::kText));
}

void Game::ShowWinChips(float chip, bool blackjack) {
    if (winMoney) winMoney->setText(fmt::format("+{}", generalNumber(chip)));
    if (!winPanel) return;
    winPanel->localScale = {0, 0};
    winPanel->setActive(true);
    if (winBJ) winBJ->setActive(blackjack);
    platform::GameObject* panel = winPanel;
    platform::engine().tweens.scale(*panel, {1, 1}, 0.2f).setOnComplete([panel] {
        platform::engine().tweens.scale(*panel, {0, 0}, 0.2f).setDelay(1);
    });
}

void Game::ShowRewards(int32_t money) {
    kit::setNumber(rewardMoney, money);
    if (!rewardPanel) return;
    rewardPanel->localScale = {0, 0};
    rewardPanel->setActive(true);
    platform::GameObject* panel = rewardPanel;
    UIChipsPanel* chipsP = chipsPanel;
    platform::engine()
        .tweens.scale(*panel, {1, 1}, 0.2f)
        .setEase(platform::Ease::InBack)
        .setOnComplete([panel, money, chipsP] {
            platform::engine()
                .tweens.scale(*panel, {0, 0}, 0.2f)
                .setEase(platform::Ease::InBack)
                .setDelay(1)
                .setOnComplete([money, chipsP] {
                    balance() += static_cast<float>(money);
                    if (chipsP) chipsP->RefreshChips();
                });
        });
}

platform::Vec2 Game::tableSpot(platform::Vec2 px) const {
    const platform::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    return root->toWorld({px.x - 360, px.y - 640});
}

}  // namespace casino::blackjack
