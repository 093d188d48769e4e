#include "games/blackjack/game.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/history/recorder.h"
#include "core/lobby/back_to_menu.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/names.h"
#include "platform/engine.h"

namespace casino::blackjack {

namespace {

/// The list's text for a settled hand; `hand` is 1 or 2 in a split round, else 0.
std::string handOutcome(RESULT r, int point, int hand) {
    const char* what = r == RESULT::BANKER_WIN ? "banker wins" : (r == RESULT::PLAYER_WIN ? "player wins" : "push");
    return hand == 0 ? fmt::format("{} ({})", what, point) : fmt::format("hand {}: {} ({})", hand, what, point);
}

float& balance() {
    return BalanceMemory::shared.balance;
}

void setNumber(platform::Text* t, int v) {
    if (!t) return;
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    t->setText(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

/// The general number format of the device culture: no fixed decimals (15, 7.5 or 7,5).
std::string generalNumber(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, static_cast<size_t>(r.ptr - buf));
    const std::string probe = platform::engine().locale().format_00(0.5f);
    const char sep = probe.size() > 1 ? probe[1] : '.';
    for (char& c : s)
        if (c == '.') c = sep;
    return s;
}

SoundManager* sound() {
    return SoundManager::Instance();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Game::Shared::reset() {
    *this = Shared{};
    RefSingleton<Game>::DestorySingleton();
    RefSingleton<SoundManager>::DestorySingleton();
    RefSingleton<UIChipsPanel>::DestorySingleton();
    RefSingleton<Chip>::DestorySingleton();
}

void Game::onLoad() {
    live_ = this;
}

void Game::onDestroy() {
    if (live_ == this) live_ = nullptr;
    // Chips on the table of a round never dealt are still the player's, however the table
    // closes (another scene opened without Exit, the end of the process): they go back, and
    // to the store too, since no frame of a wallet may follow to write it.
    if (!shared.GStart && (shared.chips > 0 || shared.chips2 > 0)) {
        balance() += static_cast<float>(shared.chips + shared.chips2);
        shared.chips = shared.chips2 = 0;
        platform::engine().prefs().setFloat("Balance", balance());
    }
}

void Game::start() {
    live_ = this;
    shared = Shared{};
    if (chip1) chip1->Clear();
    if (chip2) chip2->Clear();
    for (CardsSlot* s : {playerSlot, playerSlot2, bankerSlot})
        if (s) s->RemoveAll();
    if (chip1) chip1->gameObject().setActive(false);
    ShowDealButtons(false);
    if (winPanel) winPanel->setActive(false);
    if (rewardPanel) rewardPanel->setActive(false);
    if (chipsPanel) chipsPanel->RefreshChips();
    sceneEntryAdChance();
}

void Game::update() {
    auto& e = platform::engine();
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

void Game::deal(CardsSlot& slot, bool faceUp) {
    if (!dealer) return;
    if (Card* c = dealer->Deal()) slot.AddCard(*c, faceUp);
}

void Game::GameStart() {
    if (shared.GStart || shared.onexit || shared.chips <= 0) return;
    shared.wasfinal = false;
    shared.GStart = true;
    history::stakeTaken(kScene, static_cast<float>(shared.chips));
    if (SoundManager* sm = sound()) sm->PlayButton();
    ShowDealButtons(false);
    if (chipsPanel) chipsPanel->HidePanel();
    playerSlot2->FiveStage();
    startRoutine(GameLoop(false));
}

platform::Routine Game::GameLoop(bool split) {
    if (chip1) chip1->FlyToSide();
    co_await platform::wait(0.5);
    if (chipsPanel) chipsPanel->RefreshChips();
    if (!split) {
        deal(*playerSlot, true);
        co_await platform::wait(0.5);
        deal(*playerSlot, true);
        co_await platform::wait(0.5);
        deal(*bankerSlot, true);
        co_await platform::wait(0.5);
        deal(*bankerSlot, false);
        co_await platform::wait(0.5);
        if (CheckResult(false)) co_return;
        const bool showDouble = offerDouble(balance(), shared.chips);
        const auto& cards = playerSlot->cards;
        const bool showSplit =
            cards.size() == 2 && offerSplit(showDouble, shared.wastwohands, cards[0]->point, cards[1]->point);
        buttonsPanel->ShowButtons(showDouble, showSplit);
        co_return;
    }
    if (playerSlot->cards.size() >= 2) {
        Card* moved = playerSlot->cards[1];
        playerSlot2->AddCard(*moved, false);
        playerSlot->RemoveCard(*moved, false);
    }
    co_await platform::wait(0.5);
    deal(*playerSlot2, true);
    co_await platform::wait(0.5);
    deal(*playerSlot, true);
    co_await platform::wait(0.5);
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

void Game::Hit() {
    // Once the banker plays, the player's turn is over: a late hit would draw into a hand
    // that is being settled.
    if (!shared.GStart || shared.wasfinal) return;
    buttonsPanel->InterFalse();
    buttonsPanel->HideDouble();
    buttonsPanel->HideSplit();
    if (SoundManager* sm = sound()) sm->PlayButton();
    startRoutine(HitProcess());
}

platform::Routine Game::HitProcess() {
    const bool second = shared.twohands;
    CardsSlot& hand = activeHand();
    deal(hand, true);
    if (hand.GetPoint() >= 21) buttonsPanel->HideButtons();
    co_await platform::wait(0.5);
    // A stand in that half second started the banker, who settles the round: judging the
    // hand here as well would pay it twice.
    if (shared.wasfinal) co_return;
    const int score = hand.GetPoint();
    ShowScore(2, true, score);
    if (second) {
        if (score >= 21 && !shared.doubled) {
            co_await platform::wait(0.2);
            Stand();
        }
        co_return;
    }
    if (score >= 21) {
        co_await BankerProcess();
        buttonsPanel->InterFalseF();
        Final();
    } else {
        CheckResult(false);
    }
}

void Game::Stand() {
    // A second stand once the banker plays would play the banker and pay the round again.
    if (!shared.GStart || shared.wasfinal) return;
    if (SoundManager* sm = sound()) sm->PlayButton();
    startRoutine(StandProcess());
}

platform::Routine Game::StandProcess() {
    if (shared.twohands) {
        // The first hand's Double asks the balance like every other offer: the stake comes
        // out of the balance again and must not take it below zero.
        const bool canDouble = offerDouble(balance(), shared.chips);
        buttonsPanel->ShowButtons(canDouble, false);
        shared.doubled = false;
        shared.twohands = false;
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
    if (!shared.GStart || !offerDouble(balance(), shared.chips)) return;
    buttonsPanel->InterFalse();
    shared.doubled = true;
    balance() -= static_cast<float>(shared.chips);
    history::stakeRaised(kScene, static_cast<float>(shared.chips));
    if (shared.twohands) {
        shared.chips2 *= 2;
        if (chip2) chip2->Doub();
    } else {
        shared.chips *= 2;
        if (chip1) chip1->Doub();
    }
    startRoutine(DoubleStand());
}

platform::Routine Game::DoubleStand() {
    const bool second = shared.twohands;
    buttonsPanel->HideButtons();
    Hit();
    if (second) {
        co_await platform::wait(0.7);
        Stand();
    } else {
        co_await platform::wait(0.5);
        if (playerSlot->GetPoint() <= 20) Stand();
    }
}

void Game::Split() {
    if (!shared.GStart || shared.wastwohands || playerSlot->cards.size() != 2 || !offerDouble(balance(), shared.chips))
        return;
    buttonsPanel->InterFalse();
    shared.wastwohands = true;
    balance() -= static_cast<float>(shared.chips);
    history::stakeRaised(kScene, static_cast<float>(shared.chips));
    shared.chips2 = shared.chips;
    if (chip2 && chip1) {
        const std::string* pic = chip1->image ? &chip1->image->sprite() : nullptr;
        chip2->ShowChips(pic, chip1->gameObject().worldPosition());
        chip2->FlyToSide();
    }
    fade(playerScorePanel, 0);
    buttonsPanel->HideButtons();
    shared.twohands = true;
    startRoutine(GameLoop(true));
    playerSlot->FirstStage();
}

// ---------------------------------------------------------------- the banker and the result

platform::Routine Game::BankerProcess() {
    for (;;) {
        shared.wasfinal = true;
        shared.score1 = playerSlot->GetPoint();
        shared.score2 = playerSlot2->GetPoint();
        bankerSlot->FlipAll();
        const int banker = bankerSlot->GetPoint();
        ShowScore(1, true, banker);
        const int target = bankerTarget(shared.wastwohands, shared.score1, shared.score2);
        if (!bankerDraws(banker, target)) co_return;
        deal(*bankerSlot, true);
        co_await platform::wait(0.5);
    }
}

void Game::Final() {
    shared.wasfinal = true;
    shared.score1 = playerSlot->GetPoint();
    shared.score2 = playerSlot2->GetPoint();
    CheckResult(true);
}

bool Game::CheckResult(bool final) {
    const int a = bankerSlot->GetPoint();
    const int s1 = playerSlot->GetPoint();
    const int s2 = playerSlot2->GetPoint();
    const int b = shared.seconiter ? s2 : s1;
    ShowScore(2, true, s1);
    if (shared.twohands) ShowScore(2, true, s2);
    const Decision d = decide(a, b, final);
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
    if (side == 1 && show) setNumber(bankerScore, score);
    setNumber(playerScore, shared.wasfinal ? shared.score1 : playerSlot->GetPoint());
    setNumber(playerScore2, shared.wasfinal ? shared.score2 : playerSlot2->GetPoint());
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

void Game::InterAd() {
    startRoutine(casino::InterAd(interad::kBlackjack));
}

platform::Routine Game::ResultProcess(RESULT result, int point) {
    bankerSlot->FlipAll();
    ShowScore(1, true, bankerSlot->GetPoint());
    ShowScore(2, true, playerSlot->GetPoint());
    ShowScore(2, true, playerSlot2->GetPoint());
    buttonsPanel->HideButtons();
    co_await platform::wait(1);

    if (shared.wastwohands) {
        // The first hand of a split round; the second is judged by `thend`.
        shared.wastwohands = false;
        if (result == RESULT::BANKER_WIN) {
            if (SoundManager* sm = sound()) sm->PlayFailed();
            if (chip1) chip1->FlyToBanker();
            history::recordPlay(kScene, static_cast<float>(shared.chips), 0, handOutcome(result, point, 1));
            InterAd();
            co_await platform::wait(0.5);
        } else {
            if (chip1) chip1->FlyToPlayer();
            InterAd();
            if (result == RESULT::NONE) {
                balance() += static_cast<float>(shared.chips);
                history::recordPlay(kScene, static_cast<float>(shared.chips), static_cast<float>(shared.chips),
                                    handOutcome(result, point, 1));
                co_await platform::wait(0.5);
            } else {
                if (SoundManager* sm = sound()) sm->PlayWin();
                const Payout p = payout(result, point, shared.chips, static_cast<int>(playerSlot->cards.size()), true);
                if (p.win > 0) {
                    ShowWinChips(p.win, p.blackjack);
                    balance() += p.credit;
                }
                history::recordPlay(kScene, static_cast<float>(shared.chips), p.win > 0 ? p.credit : 0,
                                    handOutcome(result, point, 1));
                if (p.win > 0) co_await platform::wait(2);
                co_await platform::wait(0.5);
            }
        }
        fade(playerScorePanel, 0);
        fade(playerScorePanel2, 1);
        playerSlot2->SixStage();
        playerSlot->RemoveAll();
        startRoutine(thend());
        co_await platform::nextFrame();
        co_return;
    }

    const bool second = shared.seconiter;
    const int32_t stake = second ? shared.chips2 : shared.chips;
    Chip* chip = second ? chip2 : chip1;
    CardsSlot& hand = second ? *playerSlot2 : *playerSlot;
    const int handNumber = second ? 2 : (shared.twohands ? 1 : 0);
    if (result == RESULT::BANKER_WIN) {
        if (SoundManager* sm = sound()) sm->PlayFailed();
        if (chip) chip->FlyToBanker();
        history::recordPlay(kScene, static_cast<float>(stake), 0, handOutcome(result, point, handNumber));
        if (!second) InterAd();
    } else {
        if (chip) chip->FlyToPlayer();
        if (!second) InterAd();
        if (result == RESULT::NONE) {
            balance() += static_cast<float>(stake);
            history::recordPlay(kScene, static_cast<float>(stake), static_cast<float>(stake),
                                handOutcome(result, point, handNumber));
        } else {
            if (SoundManager* sm = sound()) sm->PlayWin();
            const Payout p = payout(result, point, stake, static_cast<int>(hand.cards.size()), false);
            if (p.win > 0) {
                ShowWinChips(p.win, p.blackjack);
                balance() += p.credit;
            }
            history::recordPlay(kScene, static_cast<float>(stake), p.win > 0 ? p.credit : 0,
                                handOutcome(result, point, handNumber));
            if (p.win > 0) co_await platform::wait(2);
        }
    }

    // Settle: the stake as placed goes down again next round when the balance allows.
    int32_t c = shared.chips;
    if (shared.doubled) {
        shared.doubled = false;
        c /= 2;
    }
    shared.lastChips = c;
    shared.chips = 0;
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
    shared.wasfinal = true;
    shared.score1 = playerSlot->GetPoint();
    shared.score2 = playerSlot2->GetPoint();
    co_await platform::wait(0.5);
    shared.seconiter = true;
    CheckResult(true);
}

// ---------------------------------------------------------------- win and reward displays

void Game::ShowWinChips(float chip, bool blackjack) {
    if (winMoney) winMoney->setText("+" + generalNumber(chip));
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
    setNumber(rewardMoney, money);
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
