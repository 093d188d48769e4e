// Lucky cards: the multiplier draw at scene start, the deal, one pick paid once, and the
// taps and bets refused around them. The scene opens with the six multiplier draws, then
// each card's own advertisement draw; the fixture queues a known table for them.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/luckycards/cards_control.h"
#include "games/luckycards/cards_logic.h"
#include "games/luckycards/odds.h"
#include "games/luckycards/rules.h"
#include "support/casino_harness.h"

namespace casino::luckycards {
namespace {

constexpr double kDeal = 2.0;       ///< the deal clip and a frame to spare
constexpr double kPay = 0.6;        ///< from a pick to the payment of the reveal
constexpr double kRevealEnd = 1.1;  ///< from the payment to the end of the reveal

/// k, r (and the prize when r wins) for each card: x1.5, x0, x10, x0, x20, x3.
const std::vector<double> kTableDraws = {3, 1, 3, 67, 1, 20, 10, 2, 51, 4, 10, 20, 2, 50, 3};
const char* const kTableLabels[] = {"x1.50", "x0.00", "x10.00", "x0.00", "x20.00", "x3.00"};

class LuckyCards : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        open();
    }
    /// Loads the scene with the known table; the cards' advertisement draws all miss.
    void open() {
        for (double v : kTableDraws) h().queue(v);
        for (int i = 0; i < 6; ++i) h().queue(100);
        h().load("LuckyCards");
        ASSERT_EQ(engine().random.queued(), 0u);
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    bool playInteractable() { return h().object("playbut").get<platform::Button>()->interactable; }
    std::string cardsState() { return h().object("CardsAnim").get<platform::Animator>()->currentState(); }
    void deal() {
        h().tap("playbut");
        h().wait(kDeal);
    }
};

TEST_F(LuckyCards, TheSceneDrawsSixMultipliersFromTheTableAndShowsThem) {
    const float expected[] = {1.5f, 0, 10, 0, 20, 3};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CardsLogic::shared.multiplier(i), expected[i - 1]);
        EXPECT_EQ(h().textOf("xtext" + std::to_string(i)), kTableLabels[i - 1]);
    }
    EXPECT_FALSE(CardsLogic::shared.cardsplay);
    EXPECT_FALSE(h().active("label"));
    EXPECT_TRUE(h().active("inpcards"));
    EXPECT_TRUE(playInteractable());
}

class LuckyCardsDeal : public LuckyCards {
protected:
    void SetUp() override {
        LuckyCards::SetUp();
        for (int i = 0; i < 6; ++i) home[i] = h().object(card(i)).localPosition;
    }
    static std::string card(int i) { return "Card" + std::to_string(i + 1); }
    /// Queues the shuffle's draws: for cards 6 down to 2, the card (from 0) it trades places with.
    void shuffleWith(std::initializer_list<double> draws) {
        for (double v : draws) h().queue(CardsLogic::kShuffleGenerator, v);
    }
    void expectPlaces(const std::array<int, 6>& placeOfCard) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(card(i));
            const platform::Vec2 at = h().object(card(i)).localPosition;
            EXPECT_NEAR(at.x, home[placeOfCard[static_cast<size_t>(i)]].x, 1e-4);
            EXPECT_NEAR(at.y, home[placeOfCard[static_cast<size_t>(i)]].y, 1e-4);
        }
    }
    platform::Vec2 home[6];
};

TEST_F(LuckyCardsDeal, CardsAreDealtFaceDownToShuffledPlacesAndKeepTheirMultipliers) {
    shuffleWith({0, 1, 2, 1, 0});
    const uint64_t sharedDraws = engine().random.draws();
    deal();
    EXPECT_EQ(engine().random.draws(), sharedDraws) << "the shuffle took draws of the shared generator";
    expectPlaces({3, 5, 4, 2, 1, 0});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(card(i));
        EXPECT_TRUE(h().active("CardsAnim/" + card(i) + "/DownCard")) << "left face up by the deal";
        EXPECT_FALSE(h().active("xtext" + std::to_string(i + 1)));
    }
    // The x20 card, now in the second place, still pays x20; then all six turn up.
    h().tap("Card5");
    h().wait(kPay);
    EXPECT_EQ(balance(), 90.0f + 200.0f);
    h().wait(kRevealEnd);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(h().active("xtext" + std::to_string(i))) << i;
    expectPlaces({3, 5, 4, 2, 1, 0});
}

TEST_F(LuckyCardsDeal, NextDealStartsWhereTheLastLeftTheCards) {
    shuffleWith({0, 1, 2, 1, 0});
    deal();
    h().tap("Card2");
    h().wait(kPay + kRevealEnd);
    shuffleWith({0, 0, 0, 0, 0});
    h().tap("playbut");
    h().frames(6);  // the cards turn over where they lie before they gather
    expectPlaces({3, 5, 4, 2, 1, 0});
    h().wait(kDeal);
    expectPlaces({5, 4, 2, 1, 0, 3});
}

TEST_F(LuckyCards, ACardOfOneAndAHalfPaysFifteen) {
    h().tap("playbut");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(CardsLogic::shared.cardsbet, 10.0f);
    EXPECT_TRUE(h().active("TextEffectLoose"));
    EXPECT_FALSE(playInteractable());
    EXPECT_EQ(cardsState(), "LCardsAnim");
    EXPECT_EQ(h().object("darkpanelanim").get<platform::Animator>()->currentState(), "PanelDarkUi");
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"play", "flip"}));

    h().wait(kDeal);
    EXPECT_TRUE(CardsLogic::shared.cardsplay);
    EXPECT_TRUE(h().active("label"));
    EXPECT_TRUE(h().active("CardsAnim/Card1/DownCard"));

    h().tap("Card1");
    EXPECT_FALSE(CardsLogic::shared.cardsplay);
    EXPECT_EQ(CardsControl::shared.cardtap, 1);
    EXPECT_EQ(cardsState(), "LCard1");
    EXPECT_FALSE(h().active("label"));
    h().wait(kPay);
    EXPECT_FLOAT_EQ(balance(), 105.0f);
    EXPECT_FLOAT_EQ(BalanceMemory::shared.effectval, 15.0f);
    EXPECT_TRUE(h().active("TextEffectWin"));
    EXPECT_FALSE(h().active("CardsAnim/Card1/DownCard"));
    h().wait(kRevealEnd);
    EXPECT_TRUE(playInteractable());
    EXPECT_EQ(h().object("darkpanelanim").get<platform::Animator>()->currentState(), "OannelDarkUIBAckanim");
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"tap", "flip", "win", "flip"}));
    EXPECT_FLOAT_EQ(balance(), 105.0f);
}

TEST_F(LuckyCards, ACardOfZeroPaysNothingAndShowsNoWinText) {
    deal();
    takeSounds();
    h().tap("Card2");
    h().wait(kPay + kRevealEnd);
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(BalanceMemory::shared.effectval, 0.0f);
    EXPECT_FALSE(h().active("TextEffectWin"));
    EXPECT_EQ(count(takeSounds(), "win"), 0);
    EXPECT_TRUE(playInteractable());
}

TEST_F(LuckyCards, ASecondTapAfterAPickDoesNothingButMayShowAnAd) {
    h().ads().interstitialLoaded = true;
    deal();
    h().rng({50});  // the pick's own chance misses
    h().tap("Card5");
    h().wait(0.1);
    takeSounds();
    h().rng({1.5});  // 1 in 100 comes up
    h().tap("Card3");
    EXPECT_EQ(CardsControl::shared.cardtap, 5);
    EXPECT_EQ(cardsState(), "LCard5");
    EXPECT_TRUE(takeSounds().empty());  // no card sounds for a card not picked
    h().wait(kPay + kRevealEnd);
    EXPECT_FLOAT_EQ(balance(), 290.0f);  // card 5 only: 10 x 20
    EXPECT_EQ(h().ads().interstitialsShown, 1);
    EXPECT_EQ(engine().random.queued(), 0u);
}

TEST_F(LuckyCards, TapsBeforeTheDealEndsPickNothing) {
    h().tap("Card3");  // no game
    h().tap("playbut");
    h().wait(0.5);
    h().tap("Card3");  // mid-deal
    EXPECT_EQ(CardsControl::shared.cardtap, 0);
    EXPECT_EQ(cardsState(), "LCardsAnim");
    h().tap("playbut");  // a second play mid-deal is refused by the button
    EXPECT_EQ(balance(), 90.0f);
    h().wait(kDeal);
    EXPECT_TRUE(CardsLogic::shared.cardsplay);
    h().tap("Card3");
    h().tap("playbut");  // and mid-reveal
    h().wait(kPay + kRevealEnd);
    EXPECT_FLOAT_EQ(balance(), 190.0f);
}

TEST_F(LuckyCards, ARefusedBetPlaysTheTwoSoundsAndStartsNothing) {
    struct Case {
        const char* bet;
        float balance;
    };
    const Case cases[] = {{"0", 100}, {"10.01", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bet);
        BalanceMemory::shared.balance = c.balance;
        open();
        h().text("InpField", c.bet);
        h().frames(1);
        if (std::string_view(c.bet) == "0") BetTower::shared.betTower = 0;
        takeSounds();
        h().tap("playbut");
        EXPECT_EQ(takeSounds(), (std::vector<std::string>{"play", "flip"}));
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(CardsLogic::shared.cardsbet, BetTower::shared.betTower);
        EXPECT_TRUE(playInteractable());
        EXPECT_EQ(cardsState(), "Idle");
        EXPECT_FALSE(h().active("TextEffectLoose"));
    }
}

TEST_F(LuckyCards, EveryGameOfAVisitPlaysTheSameCardsAndANewVisitDrawsAnew) {
    deal();
    h().tap("Card6");
    h().wait(kPay + kRevealEnd);
    EXPECT_FLOAT_EQ(balance(), 120.0f);
    const uint64_t draws = engine().random.draws();
    deal();
    h().tap("Card6");
    h().wait(kPay + kRevealEnd);
    EXPECT_FLOAT_EQ(balance(), 140.0f);
    EXPECT_EQ(CardsLogic::shared.cx6, 3.0f);
    EXPECT_EQ(engine().random.draws() - draws, 1u);  // the pick's after-play chance only
    // Leaving mid-deal forfeits the stake; the next visit starts idle with new cards.
    h().tap("playbut");
    h().wait(0.5);
    h().rng({1, 100, 1, 100, 1, 100, 1, 100, 1, 100, 1, 100});
    h().load("LuckyCards");
    EXPECT_FLOAT_EQ(balance(), 130.0f);
    EXPECT_FALSE(CardsLogic::shared.cardsplay);
    EXPECT_EQ(CardsLogic::shared.cx6, 0.0f);
    EXPECT_EQ(h().textOf("xtext1"), "x0.00");
}

TEST_F(LuckyCards, PressGreysTheCardAndItsBack) {
    h().press("Card4");
    const platform::Color grey = CardsControl::kPressGrey;
    EXPECT_EQ(tintOf("Card4"), grey);
    EXPECT_EQ(h().object("CardsAnim/Card4/DownCard").get<platform::SpriteRenderer>()->color(), grey);
    h().release("Card4");
    EXPECT_EQ(tintOf("Card4"), platform::Color::white());
}

TEST_F(LuckyCards, DumpShowsTheClassLevelFields) {
    h().tap("playbut");
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["CardsLogic.cx1"], 1.5);
    EXPECT_EQ(j["state"]["CardsLogic.cardsbet"], 10);
    EXPECT_EQ(j["state"]["CardsLogic.cardsplay"], false);
    EXPECT_TRUE(j["state"].contains("CardsControl.cardtap"));
}

TEST(LuckyCardsOdds, ExactReturnIsTheMeanCardOfTheTable) {
    EXPECT_NEAR(luckycards::expectedMultiplier(), 1.035, 1e-12);
    const odds::Game g = luckycards::oddsGame();
    const odds::Options o = odds::resolveOptions(g, {});
    odds::RunConfig rc;
    rc.rounds = 200'000;
    rc.threads = 2;
    const odds::Result r = odds::run(g, o, rc);
    EXPECT_TRUE(r.exactInside()) << r.ciLow << " .. " << r.ciHigh;
    // k = 2 and r = 50 wins, r = 51 does not; k = 3 pays exactly 1.5.
    struct Queue {
        std::vector<int> ints;
        size_t at = 0;
        int range(int lo, int hi) {
            const int v = ints.at(at++);
            EXPECT_GE(v, lo);
            EXPECT_LT(v, hi);
            return v;
        }
    };
    Queue q{{2, 50, 3, 2, 51, 3, 66, 3, 67, 4, 10, 20}};
    EXPECT_EQ(luckycards::drawMultiplier(q), 3.0f);
    EXPECT_EQ(luckycards::drawMultiplier(q), 0.0f);
    EXPECT_EQ(luckycards::drawMultiplier(q), 1.5f);
    EXPECT_EQ(luckycards::drawMultiplier(q), 0.0f);
    EXPECT_EQ(luckycards::drawMultiplier(q), 20.0f);
}

}  // namespace
}  // namespace casino::luckycards
