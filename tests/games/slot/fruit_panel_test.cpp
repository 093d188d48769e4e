// The fruit slot's panel: its texts, the spin button's faces, the lines and bet buttons and
// their rules while the reels turn and while free spins run, and taps at every moment.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/core/slot_wins.h"
#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/free_spins.h"
#include "games/slot/scene/slot_simple_gui.h"
#include "tests/games/slot/fruit_fixture.h"

namespace casino::slot::testing {
namespace {

bool interactable(platform::testing::Harness& h, std::string_view name) {
    return h.object(name).get<platform::Button>()->interactable;
}
std::string face(platform::testing::Harness& h) { return h.object("spin").get<platform::SpriteRenderer>()->sprite(); }

TEST_F(FruitSlot, PanelShowsBalanceBetAndLinesAndTheButtonsChangeThem) {
    BalanceMemory::shared.balance = 1234.5f;
    h().frames(1);
    EXPECT_EQ(h().textOf("BalanceText"), "1234.50");
    EXPECT_EQ(h().textOf("LinesText"), "1");
    EXPECT_EQ(h().textOf("BetPerLineText"), "1");
    EXPECT_EQ(h().textOf("TotalBetText"), "1");

    h().tap("minus2");  // lines +
    h().tap("minus2");
    h().tap("minus4");  // bet per line +: 1 -> 2
    h().tap("minus4");  // 2 -> 5
    EXPECT_EQ(h().textOf("LinesText"), "3");
    EXPECT_EQ(h().textOf("BetPerLineText"), "5");
    EXPECT_EQ(h().textOf("TotalBetText"), "15");
    h().tap("minus1");  // lines -
    h().tap("minus3");  // bet per line -
    EXPECT_EQ(h().textOf("LinesText"), "2");
    EXPECT_EQ(h().textOf("BetPerLineText"), "2");

    // Wrapping both ways: 1 line down is 20, 20 up is 1; the first bet step down is 100.
    h().tap("minus1");
    h().tap("minus1");
    EXPECT_EQ(h().textOf("LinesText"), "20");
    h().tap("minus2");
    EXPECT_EQ(h().textOf("LinesText"), "1");
    h().tap("minus3");
    h().tap("minus3");
    EXPECT_EQ(h().textOf("BetPerLineText"), "100");
}

TEST_F(FruitSlot, SpinButtonTogglesItsFaceAndTheBonusCheckTurnsItBack) {
    EXPECT_EQ(face(h()), "slot_spin");
    h().tap("spin");
    EXPECT_EQ(slot().state, SlotState::spinning);
    EXPECT_EQ(face(h()), "slot_stop");
    EXPECT_EQ(balance(), 999.0f);
    settle();
    EXPECT_EQ(face(h()), "slot_spin");
}

TEST_F(FruitSlot, LinesAndBetButtonsAreOffWhileTheReelsTurnAndTapsThenChangeNothing) {
    h().tap("spin");
    h().frames(1);
    for (const char* b : {"minus1", "minus2", "minus3", "minus4"}) EXPECT_FALSE(interactable(h(), b)) << b;
    h().tap("minus2");
    h().tap("minus4");
    EXPECT_EQ(credits().linesPlayed, 1);
    EXPECT_EQ(credits().betPerLine, 1);
    h().tap("spin");  // snaps
    EXPECT_EQ(slot().state, SlotState::snapping);
    h().tap("spin");  // nothing during a snap
    EXPECT_EQ(slot().state, SlotState::snapping);
    EXPECT_EQ(balance(), 999.0f);
    settle();
    h().frames(1);
    for (const char* b : {"minus1", "minus2", "minus3", "minus4"}) EXPECT_TRUE(interactable(h(), b)) << b;
}

TEST_F(FruitSlot, AWinFillsTheWinTextsAndTheNextSpinClearsThem) {
    ResultGrid g = quiet();
    for (auto& reel : g) reel[1] = kCherries;  // five cherries on the middle line
    spinAndSettle(g);
    ASSERT_EQ(slot().state, SlotState::playingwins);
    h().frames(2);
    EXPECT_EQ(h().textOf("WinInformatorText"), "5 CHERRIES ON LINE 1 PAYS 20");
    EXPECT_EQ(h().textOf("TotalWonText"), "20");
    h().wait(0.5);  // the count-up is over
    EXPECT_EQ(balance(), 1000 - 1 + 20.0f);
    EXPECT_EQ(h().textOf("BalanceText"), "1019.00");
    h().tap("spin");
    EXPECT_EQ(h().textOf("WinInformatorText"), "");
    EXPECT_EQ(h().textOf("TotalWonText"), "");
    EXPECT_EQ(slot().state, SlotState::spinning);
    EXPECT_EQ(balance(), 1018.0f);
}

// The win line's text: the net result only when a spin paid back less than it took.
TEST(SlotWinLine, NamesTheNetLossOfASpinThatPaidLessThanItsStake) {
    struct Case {
        int win, stake;
        std::string_view shown;
    };
    for (const Case c :
         {Case{2, 20, "2 (\u221218)"}, Case{38, 20, "38"}, Case{20, 20, "20"}, Case{5, 0, "5"}, Case{0, 0, "0"}}) {
        char buf[48];
        EXPECT_EQ(winLineText(c.win, c.stake, buf), c.shown) << c.win << " of " << c.stake;
    }
}

// A spin on 20 lines that pays 2 lost 18: the win line says so, and not in the win colour.
// A free spin took nothing, so whatever it pays is shown alone.
TEST_F(FruitSlot, AWinBelowTheStakeShowsTheNetLossBesideIt) {
    h().tap("minus1");  // 1 line down wraps to 20
    ASSERT_EQ(credits().totalBet(), 20);
    ResultGrid g = quiet();
    for (size_t r = 0; r < 3; ++r) g[r][1] = kCherries;  // three cherries on the middle line
    spinAndSettle(g);
    h().frames(2);
    const int won = credits().lastWin;
    ASSERT_GT(won, 0);
    ASSERT_LT(won, 20);
    EXPECT_EQ(h().textOf("TotalWonText"), std::to_string(won) + " (\u2212" + std::to_string(20 - won) + ")");
    EXPECT_EQ(h().object("TotalWonText").get<platform::Text>()->color(), kit::kLose);

    Slot::shared.FSCount = 1;
    h().tap("spin");
    slot().spinWithResult(g);
    settle();
    h().frames(2);
    EXPECT_EQ(h().textOf("TotalWonText"), std::to_string(credits().lastWin));
    EXPECT_EQ(h().object("TotalWonText").get<platform::Text>()->color(), kit::kWin);
}

TEST_F(FruitSlot, WhileFreeSpinsRunThePanelNeverTurnsTheLinesAndBetButtonsBackOn) {
    spinAndSettle(withScatters(3));
    for (int f = 0; f < 60 * 60 && Slot::shared.FSCount > 0; ++f) {
        h().frames(1);
        for (const char* b : {"minus1", "minus2", "minus3", "minus4"})
            ASSERT_FALSE(interactable(h(), b)) << b << " frame " << f;
        if (f % 7 == 0) {  // taps at every moment: the bet and lines stay, nothing breaks
            h().tap("minus2");
            h().tap("minus4");
        }
        if (f % 50 == 0) h().tap("spin");
    }
    EXPECT_EQ(credits().linesPlayed, 1);
    EXPECT_EQ(credits().betPerLine, 1);
    EXPECT_EQ(balance(), 999.0f + static_cast<float>(credits().totalOut) - static_cast<float>(credits().queue));
}

TEST_F(FruitSlot, NotEnoughMoneyRefusesTheSpinAndFreeSpinsStillGo) {
    BalanceMemory::shared.balance = 0;
    h().tap("spin");
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_TRUE(engine().log.contains("OnSpinInsufficentCredits Callback"));
    Slot::shared.FSCount = 1;
    h().tap("spin");
    EXPECT_EQ(slot().state, SlotState::spinning);
    EXPECT_EQ(Slot::shared.FSCount, 0);
}

TEST_F(FruitSlot, TheBackButtonReturnsToThePortraitLobby) {
    EXPECT_TRUE(engine().screen.landscape());
    h().tap("BackButton");
    h().frames(2);
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_FALSE(engine().screen.landscape());
}

TEST_F(FruitSlot, HandlersWriteTheirLogLines) {
    ResultGrid g = quiet();
    for (auto& reel : g) reel[1] = kCherries;
    spinAndSettle(g);
    for (const char* line :
         {"OnSpinBegin Callback", "onSlotStateChangeFrom ready", "OnSlotStateChangeTo spinning", "OnSpinDone Callback",
          "OnLineWinComputed Callback", "win line 0 :: set: Cherries (5) paid: 20 matches: 5",
          "OnAllWinsComputed Callback", "OnSlotStateChangeTo playingwins"})
        EXPECT_TRUE(engine().log.contains(line)) << line;
    h().frames(2);
    EXPECT_TRUE(engine().log.contains("OnLineWinDisplayed Callback"));
    EXPECT_EQ(count(takeSounds(), "win"), 1);
}

}  // namespace
}  // namespace casino::slot::testing
