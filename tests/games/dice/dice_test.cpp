// Dice: the slider roll (the 1..96 clamp, the capped roll, the walking result and the
// direction toggle) and "Less"/"More" (the chance text, the confirmation draw, the payout
// less the bet and the refusals). Each test queues the draws it needs right before the tap.

#include <gtest/gtest.h>

#include <string>

#include "core/kit/number_text.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "games/dice/dice_play.h"
#include "games/dice/nvuti_logic.h"
#include "platform/engine.h"
#include "support/casino_harness.h"

namespace casino::dice {
namespace {

// Plays the dice scene in its two ways, with queued draws in place of chance. A slider roll is
// settled at the tap while its marker, label and win text follow over later frames, so tests step
// frames before reading them. "Less" and "More" take their chance and price from
// NvutiLogic::shared and the stake from BetTower::shared, which are refreshed from the text fields
// when frames run; several tests tap before that refresh to pin down what is bet and paid. The
// NumberText test at the end checks the number formatting without a scene.
class Dice : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Nvuti");
        h().wait(1.1);  // the scene-start advertisement draws are behind us
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    platform::Slider& sliderOf(std::string_view name) { return *h().object(name).get<platform::Slider>(); }
    /// Sets the chance slider and lets the clamp and the labels see it.
    void chance(float v) {
        h().slider("checkslider", v);
        // The clamp runs in the frame update, so a tap without this frame could meet a value
        // outside the range.
        h().frames(1);
    }
};

// ---------------------------------------------------------------- the slider roll

TEST_F(Dice, SliderIsHeldInOneToNinetySix) {
    chance(100);
    EXPECT_EQ(sliderOf("checkslider").value(), 96.0f);
    EXPECT_EQ(h().textOf("textplan"), "96.00");
    EXPECT_EQ(h().textOf("textwin"), "10.42");  // 100 / 96 × 10
    // 0 is raised to 1, which also keeps the price finite: 100 / 1 × 10 = 1000.00.
    chance(0);
    EXPECT_EQ(sliderOf("checkslider").value(), 1.0f);
    EXPECT_EQ(h().textOf("textwin"), "1000.00");
}

TEST_F(Dice, SliderRollWinsWhenTheChanceReachesTheRoll) {
    struct Case {
        float chance;
        int draw;  ///< the draw in [1, 103]
        bool wins;
        const char* shown;
    };
    // A draw equal to the chance wins, so the pairs sit on that edge: 96 against 96 wins, 97
    // loses, and likewise 1 against 1 and 2.
    const Case cases[] = {
        {96, 96, true, "96.00"},    {96, 97, false, "97.00"}, {96, 100, false, "100.00"},
        {96, 103, false, "100.00"},  // 101..103 are capped to a 100, which no chance reaches
        {1, 1, true, "1.00"},       {1, 2, false, "2.00"},    {50, 50, true, "50.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chance " << c.chance << " draw " << c.draw);
        BalanceMemory::shared.balance = 100;
        chance(c.chance);
        h().rng({static_cast<double>(c.draw)});
        h().tap("PlayBig");
        h().frames(1);
        EXPECT_EQ(DicePlay::shared.localdicebet, 10.0f);
        // The bet of 10 leaves the balance first and a win adds the full price: at chance 50 that
        // is 90 + 100 / 50 × 10 = 110.
        const float expected = c.wins ? 90 + 100.0f / c.chance * 10 : 90;
        EXPECT_FLOAT_EQ(balance(), expected);  // settled at the tap
        EXPECT_EQ(count(takeSounds(), "win"), c.wins ? 1 : 0);
        // A roll close to the previous one, such as 2 after 1, may be reached within the single
        // frame run above, so these checks apply while the marker is still on its way.
        if (DicePlay::shared.moving) {
            // Until the marker gets there, neither the roll nor the win shows.
            EXPECT_EQ(h().textOf("textresult"), "?");
            // The real balance already holds the win here; the label keeps showing the balance
            // after the bet so that it does not give the result away.
            EXPECT_EQ(h().textOf("balancetext"), "90.00");
            EXPECT_FALSE(h().active("TextEffectWin"));
        }
        h().frames(40);  // the longest walk is 34 frames
        ASSERT_FALSE(DicePlay::shared.moving);
        EXPECT_EQ(h().textOf("textresult"), c.shown);
        EXPECT_EQ(h().textOf("balancetext"), platform::Locale::f2(expected));
        EXPECT_EQ(h().active("TextEffectWin"), c.wins);
        h().wait(1.1);  // the after-roll advertisement draw
    }
}

TEST_F(Dice, SliderRollAboveTheBalanceOnlyPlaysTheSound) {
    BalanceMemory::shared.balance = 5;
    h().tap("PlayBig");
    EXPECT_EQ(balance(), 5.0f);
    EXPECT_EQ(h().textOf("textresult"), "?");
    // The play sound belongs to the tap and not to an accepted bet, so a refused roll makes it
    // too.
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});
    EXPECT_FALSE(h().active("TextEffectLoose"));
}

TEST_F(Dice, ResultSliderWalksToTheRollAndTintsTheMarker) {
    chance(40);
    h().rng({57});
    h().tap("PlayBig");
    EXPECT_TRUE(DicePlay::shared.moving);
    // The marker starts at 50, so two frames towards 57 must leave it strictly between the two;
    // six more let it arrive.
    h().frames(2);
    const float partway = sliderOf("showSlider").value();
    EXPECT_GT(partway, 50.0f);
    EXPECT_LT(partway, 57.0f);
    h().frames(6);
    EXPECT_EQ(sliderOf("showSlider").value(), 57.0f);
    EXPECT_FALSE(DicePlay::shared.moving);
    EXPECT_EQ(tintOf("ShowerSpr"), DicePlay::kAbove);  // 57 lies above the chance of 40

    // The second roll starts from 57 and the chance is still 40. As 12 lies under it, the tint has
    // to change back.
    h().rng({12});
    h().tap("PlayBig");
    h().frames(20);
    EXPECT_EQ(sliderOf("showSlider").value(), 12.0f);
    EXPECT_EQ(tintOf("ShowerSpr"), DicePlay::kWithin);
}

TEST_F(Dice, ANewRollDuringTheWalkRedirectsTheSameSlider) {
    h().rng({100});
    h().tap("PlayBig");
    h().frames(3);
    // The second roll comes while the marker is heading for 100. Ending on 2 with moving false
    // after 60 frames shows that the first walk was dropped and does not pull the marker back.
    h().rng({2});
    h().tap("PlayBig");
    h().frames(60);
    EXPECT_EQ(sliderOf("showSlider").value(), 2.0f);
    EXPECT_FALSE(DicePlay::shared.moving);
}

TEST_F(Dice, DirectionToggleMirrorsTheResultAndIsIgnoredWhileItWalks) {
    using platform::SliderDirection;
    h().rng({30});
    h().tap("PlayBig");
    h().tap("SliderControl");  // still walking: ignored
    EXPECT_EQ(sliderOf("checkslider").direction, SliderDirection::RightToLeft);
    h().frames(20);

    h().tap("SliderControl");
    EXPECT_EQ(sliderOf("checkslider").direction, SliderDirection::LeftToRight);
    EXPECT_EQ(sliderOf("showSlider").direction, SliderDirection::LeftToRight);
    // The shown result is mirrored in 100: 100 − 30 = 70. The next toggle gives 100 − 70 = 30, so
    // two taps restore both the value and the direction.
    EXPECT_EQ(sliderOf("showSlider").value(), 70.0f);
    h().tap("SliderControl");
    EXPECT_EQ(sliderOf("checkslider").direction, SliderDirection::RightToLeft);
    EXPECT_EQ(sliderOf("showSlider").direction, SliderDirection::RightToLeft);
    EXPECT_EQ(sliderOf("showSlider").value(), 30.0f);
}

// ---------------------------------------------------------------- "Less" and "More"

TEST_F(Dice, LessAndMoreWinOnTheirEndOfTheRoll) {
    struct Case {
        const char* button;
        const char* chance;
        int roll;
        bool hits;
    };
    // "Less" wins on a roll up to the chance, "More" on a roll above 100 minus the chance. At 95
    // "More" needs more than 5, so 6 wins and 5 loses.
    const Case cases[] = {
        {"Less", "1", 1, true},   {"Less", "1", 2, false},   {"More", "1", 100, true},  {"More", "1", 99, false},
        {"Less", "95", 95, true}, {"Less", "95", 96, false}, {"More", "95", 6, true},   {"More", "95", 5, false},
        {"Less", "50", 50, true}, {"More", "50", 51, true},  {"More", "50", 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " at " << c.chance << " roll " << c.roll);
        BalanceMemory::shared.balance = 100;
        h().text("chancetext", c.chance);
        h().frames(1);
        const float chance = std::stof(c.chance);
        // A hit takes a second draw to confirm the win, and 4 is the lowest value that lets it
        // stand. A miss takes one draw, so a second value would be left in the queue for a later
        // draw.
        if (c.hits) h().rng({static_cast<double>(c.roll), 4});
        else h().rng({static_cast<double>(c.roll)});
        h().tap(c.button);
        EXPECT_EQ(ButtonsNvutiLogic::shared.rand, c.roll);
        // The net win is the price less the bet: at chance 50 it is 20 − 10 = 10, at chance 1 it
        // is 1000 − 10 = 990.
        const float net = 100.0f / chance * 10 - 10;
        EXPECT_FLOAT_EQ(balance(), c.hits ? 100 + net : 90);
        // iswin is 1 after a win and 2 after a loss; the refused taps further down leave it at 0.
        // effectval is positive in both outcomes, and the sign appears in the text.
        EXPECT_EQ(NvutiLogic::shared.iswin, c.hits ? 1 : 2);
        EXPECT_FLOAT_EQ(BalanceMemory::shared.effectval, c.hits ? net : 10);
        const std::string result = c.hits ? PlayNotice::won(BalanceMemory::shared.effectval) : "LOST \u221210.00";
        EXPECT_EQ(h().textOf("PlayNotice"), "ROLLED " + std::to_string(c.roll) + "   " + result);
        h().wait(0.4);  // the 3-in-1000 draw
    }
}

TEST_F(Dice, ConfirmationDrawTurnsThreeInAHundredWinsIntoLosses) {
    struct Case {
        int confirm;
        float balance;
    };
    // The roll of 10 hits at chance 50 in each case, so the second draw alone decides: 3 still
    // turns the win into a loss, 4 is the first to keep it.
    const Case cases[] = {{1, 90}, {3, 90}, {4, 110}, {100, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm);
        BalanceMemory::shared.balance = 100;
        h().rng({10, static_cast<double>(c.confirm)});
        h().tap("Less");
        EXPECT_EQ(balance(), c.balance);  // chance 50, bet 10: a win adds 20 less the bet
        h().wait(0.4);
    }
    // The last case was a win, so after this frame the result sprite has to show the win mark.
    h().frames(1);
    EXPECT_EQ(h().object("resultspr").get<platform::SpriteRenderer>()->sprite(), "emoji:✅");
}

TEST_F(Dice, RefusedLessMoreTapsChangeNothingButStillDrawForAnAdvertisement) {
    struct Case {
        const char* chance;
        float bet;
        const char* why;
    };
    const Case cases[] = {
        {"96", 10, "chance above 95"},
        {"0.5", 10, "chance below 1"},
        {"0", 10, "chance 0"},
        {"50", 200, "bet above the balance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        h().text("chancetext", c.chance);
        // The shared bet and the field are set to the same amount, because the bet reader takes
        // the field's text on the next frame.
        BetTower::shared.betTower = c.bet;
        h().text("InpField", c.bet == 10 ? "10.00" : "200.00");
        h().frames(1);
        // The draw count shows that a refused tap never rolls: it is unchanged right after the tap
        // and grows by one once the delayed advertisement draw has run.
        const uint64_t before = engine().random.draws();
        h().tap("More");
        EXPECT_EQ(balance(), 100.0f);
        EXPECT_EQ(NvutiLogic::shared.iswin, 0);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"tap"});
        EXPECT_EQ(engine().random.draws(), before);
        // With a balance of 100, c.bet > 100 picks out the case of the bet of 200, the one refusal
        // here that is answered in words.
        EXPECT_EQ(h().textOf("PlayNotice"), c.bet > 100 ? "Bet above your balance" : "");
        h().wait(0.35);
        EXPECT_EQ(engine().random.draws(), before + 1);  // the after-tap advertisement chance
    }
}

TEST_F(Dice, ATapInTheSceneFirstFrameBetsWhatTheFieldShows) {
    // The bet is shared by every game: the one the last game read must not be taken by a
    // tap that reaches a scene before its bet reader has run (a switch at the end of a frame,
    // the tap in the next).
    BetTower::shared.betTower = 50;
    // Loads through the engine and runs no frame before the tap, so the shared bet is still 50
    // when "Less" is handled. Playing that 50 would end at 150 and not at 110.
    engine().loadScene("Nvuti");
    h().rng({10, 50});
    h().tap("Less");
    EXPECT_EQ(h().textOf("InpField"), "10.00");
    EXPECT_EQ(BetTower::shared.betTower, 10.0f);
    EXPECT_EQ(balance(), 110.0f) << "chance 50: the win on the 10 shown, not on the 50 of another game";
}

TEST_F(Dice, AChanceFromAnEarlierVisitIsNotPlayedWhileTheFieldHoldsNoNumber) {
    h().text("chancetext", "10");
    h().frames(1);
    h().load("Main");
    engine().loadScene("Nvuti");
    // The text is replaced before the scene's first frame, so this visit never reads a valid
    // chance, while the shared state may still carry the 10.
    h().object("chancetext").get<platform::InputField>()->setText("inf");  // before its first frame
    h().frames(1);
    // 5 would win at the old chance of 10 and 50 would confirm it, so a roll on the stale chance
    // would show up as a changed balance.
    h().rng({5, 50});
    const float before = balance();
    h().tap("Less");
    EXPECT_EQ(balance(), before) << "a roll priced at the old chance of 10 while the field shows 'inf'";
}

TEST_F(Dice, ChanceTextThatIsNoNumberKeepsTheLastChanceAndPrice) {
    h().text("chancetext", "25");
    h().frames(1);
    EXPECT_EQ(NvutiLogic::shared.chance, 25.0f);
    // 100 / 25 × 10 = 40, and the price label drops the trailing zeros.
    EXPECT_EQ(h().textOf("wintext"), "40");
    for (const char* bad : {"", "abc", "1e999"}) {
        SCOPED_TRACE(bad);
        h().text("chancetext", bad);
        h().frames(1);
        EXPECT_EQ(NvutiLogic::shared.chance, 25.0f);
        EXPECT_EQ(NvutiLogic::shared.vyig, 40.0f);
        EXPECT_EQ(h().textOf("wintext"), "40");
    }
    // A roll on the kept chance still plays.
    h().rng({25, 50});
    h().tap("Less");
    EXPECT_EQ(balance(), 130.0f);
}

TEST_F(Dice, AWinWhileTheChanceTextIsNoNumberIsPricedForTheBetTaken) {
    h().text("chancetext", "25");
    h().text("InpField", "100");
    // The price is 100 / 25 × 100 = 400. It is computed from the bet read a frame earlier, hence
    // the two frames.
    h().frames(2);  // the price follows the bet reader a frame later
    EXPECT_EQ(NvutiLogic::shared.vyig, 400.0f);
    h().text("chancetext", "abc");
    h().text("InpField", "1");
    // A single frame lets the bet reader take the 1 but leaves the price one step behind, which is
    // the state the tap must cope with.
    h().frames(1);
    h().rng({25, 50});
    h().tap("Less");  // the bet reader took 1; the label still shows the price of 100
    // 100 − 1 + 100 / 25 × 1 = 103.
    EXPECT_EQ(balance(), 103.0f) << "a win on 1 at 25% pays 4, not the 400 priced for the old bet";
    h().frames(1);
    EXPECT_EQ(h().textOf("wintext"), "4") << "the price follows the bet while the chance text is no number";
}

TEST_F(Dice, ChanceTextIsReadInTheDeviceCulture) {
    // The culture is set before the scene is loaded again, so input and labels both use the
    // decimal comma: "12,5" is read as 12.5 and priced at 100 / 12.5 × 10 = 80.
    engine().locale().setDeviceCulture("de-DE");
    h().load("Nvuti");
    h().text("chancetext", "12,5");
    h().frames(1);
    EXPECT_EQ(NvutiLogic::shared.chance, 12.5f);
    EXPECT_EQ(h().textOf("wintext"), "80");
    h().text("chancetext", "30");
    h().frames(1);
    EXPECT_EQ(h().textOf("wintext"), "33,33");
}

TEST(NumberText, HashDotHashDropsZerosTheWayThePatternDoes) {
    struct Case {
        float v;
        const char* text;
    };
    // The pattern writes no zero before the point and none at the end: 0.5 becomes ".5", and 0.004
    // rounds to nothing and leaves an empty text.
    const Case cases[] = {{20, "20"},      {33.333f, "33.33"}, {0.5f, ".5"},    {0.004f, ""},        {12.345f, "12.35"},
                          {-2.5f, "-2.5"}, {100, "100"},       {10.1f, "10.1"}, {1000000, "1000000"}};
    for (const Case& c : cases) {
        // Starts with a leftover text, so that the case with the empty result also proves that out
        // was written.
        std::string out = "stale";
        ASSERT_TRUE(kit::formatHashDotHash(c.v, '.', out));
        EXPECT_EQ(out, c.text) << c.v;
    }
    std::string out = "kept";
    // Infinity cannot be written in this pattern: the call returns false and leaves out as it was,
    // so a caller keeps its previous text.
    EXPECT_FALSE(kit::formatHashDotHash(1.0f / 0.0f, '.', out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(kit::formatGeneral(7.5f, ','), "7,5");
    EXPECT_EQ(kit::formatGeneral(15, '.'), "15");
}

}  // namespace
}  // namespace casino::dice
