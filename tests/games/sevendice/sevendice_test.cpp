// More-or-less dice: the choice, the stake at the roll, the draws at the animation's event
// (with the re-roll of a first 7) and the settlement at its later event.

#include <gtest/gtest.h>

#include <string>

#include "core/wallet/balance_memory.h"
#include "games/sevendice/odds.h"
#include "games/sevendice/seven_dice.h"
#include "support/casino_harness.h"

namespace casino::sevendice {
namespace {

constexpr double kToDraw = 0.75;    ///< past "SetRandDice"
constexpr double kToSettle = 0.62;  ///< from there past "SetInteractabletrue"
constexpr double kToIdle = 0.4;     ///< "EndGAme"'s wait

class SevenDice : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("SevenDice");
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    void choose(const char* name) {
        h().press(name);
        h().release(name);
    }
    /// A whole roll with the given draws, up to the end of the roll.
    void roll(std::initializer_list<double> draws) {
        h().tap("PlayBig");
        h().rng(draws);
        h().wait(kToDraw + kToSettle + kToIdle);
    }
    std::string spriteOf(const char* name) { return h().object(name).get<platform::SpriteRenderer>()->sprite(); }
};

TEST_F(SevenDice, SumsPayTheirChoice) {
    struct Case {
        const char* choice;
        std::initializer_list<double> draws;
        int sum;
        float balance;
    };
    const Case cases[] = {
        {"Seven", {3, 4, 6}, 7, 148},        // a 7 that stands (6 > 5): 5.8 × 10
        {"Seven", {3, 4, 5, 6, 1}, 7, 148},  // re-rolled into 7 again: it stays
        {"Seven", {3, 4, 1, 2, 2}, 4, 90},   // re-rolled into 4: lost
        {"Less", {2, 4}, 6, 113},           {"Less", {3, 4, 50}, 7, 90},  {"Less", {1, 1}, 2, 113},
        {"More", {4, 4}, 8, 113},           {"More", {6, 1, 100}, 7, 90}, {"More", {6, 6}, 12, 113},
        {"Less", {6, 1, 5, 2, 3}, 5, 113},  // a re-rolled 7 that lands on the choice wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.choice << " sum " << c.sum);
        BalanceMemory::shared.balance = 100;
        choose(c.choice);
        roll(c.draws);
        EXPECT_EQ(RandSevenDice::shared.itog, c.sum);
        EXPECT_EQ(h().textOf("resultText"), std::to_string(c.sum));
        EXPECT_FLOAT_EQ(balance(), c.balance);
        EXPECT_FALSE(StartAnim::shared.StartGame);
        h().wait(0.2);  // the advertisement draw
    }
}

TEST_F(SevenDice, RollTakesTheStakeFirstAndSettlesLater) {
    EXPECT_EQ(StartAnim::shared.but, 2);
    EXPECT_EQ(spriteOf("Seven"), "choice_selected");
    h().tap("PlayBig");
    EXPECT_TRUE(StartAnim::shared.StartGame);
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(StartAnim::shared.localMOLbet, 10.0f);
    EXPECT_TRUE(h().active("TextEffectLoose"));
    EXPECT_TRUE(h().object("PabAnim").get<platform::Animator>()->getBool("IsStart"));

    // During the roll the choice and the roll button are ignored.
    choose("Less");
    EXPECT_EQ(StartAnim::shared.but, 2);
    EXPECT_EQ(spriteOf("Less"), "choice_unselected");
    h().tap("PlayBig");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(h().textOf("PlayNotice"), "Wait for the round to end");

    h().rng({3, 4, 80});
    h().wait(kToDraw);
    EXPECT_EQ(RandSevenDice::shared.firstdice, 3);
    EXPECT_EQ(spriteOf("first"), "die3");
    EXPECT_EQ(spriteOf("sec"), "die4");
    EXPECT_EQ(balance(), 90.0f);
    h().wait(kToSettle);
    EXPECT_EQ(balance(), 148.0f);
    EXPECT_TRUE(h().active("TextEffectWin"));
    EXPECT_TRUE(StartAnim::shared.StartGame);  // until "EndGAme" has waited
    h().wait(kToIdle);
    EXPECT_FALSE(StartAnim::shared.StartGame);
    EXPECT_FALSE(h().object("PabAnim").get<platform::Animator>()->getBool("IsStart"));
    const auto sounds = takeSounds();
    EXPECT_EQ(count(sounds, "tap"), 1);
    EXPECT_EQ(count(sounds, "flip"), 1);
    EXPECT_EQ(count(sounds, "win"), 1);

    choose("More");
    EXPECT_EQ(StartAnim::shared.but, 3);
    EXPECT_EQ(spriteOf("More"), "choice_selected");
    EXPECT_EQ(spriteOf("Seven"), "choice_unselected");
}

TEST_F(SevenDice, RefusedRollDoesNothingAtAll) {
    BalanceMemory::shared.balance = 9;
    h().tap("PlayBig");
    EXPECT_FALSE(StartAnim::shared.StartGame);
    EXPECT_EQ(balance(), 9.0f);
    h().wait(1);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(h().object("animdices").get<platform::Animator>()->currentState(), "Idle");
}

TEST_F(SevenDice, LeavingDuringARollForfeitsTheStakeAndTheNextSceneStartsIdle) {
    h().tap("PlayBig");
    h().back();
    h().frames(2);
    h().load("SevenDice");
    EXPECT_FALSE(StartAnim::shared.StartGame);
    const float back = balance();  // the lobby gave its first-run grant on the way
    h().wait(2);
    EXPECT_EQ(balance(), back);  // no settlement of the abandoned roll arrives
}

TEST(SevenDiceOdds, ExactReturnFollowsTheRerollOfASeven) {
    const odds::Game g = sevendice::oddsGame();
    const double seven = 1.0 / 6 * (0.95 + 0.05 / 6);
    const double less = 15.0 / 36 + 1.0 / 6 * 0.05 * 15.0 / 36;
    EXPECT_NEAR(*g.exact({{"choice", "seven"}}), seven * 5.8, 1e-6);
    EXPECT_NEAR(*g.exact({{"choice", "less"}}), less * 2.3, 1e-6);
    EXPECT_NEAR(*g.exact({{"choice", "more"}}), less * 2.3, 1e-6);
}

}  // namespace
}  // namespace casino::sevendice
