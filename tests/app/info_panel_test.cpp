// The information panel of the game scenes: an "i" in every top bar opens the rules and odds
// cards over the game without touching the round, a tap or the back key closes it, and the
// odds card's figures are the odds table's for the settings in force.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/odds_card.h"
#include "core/history/recorder.h"
#include "core/wallet/balance_memory.h"
#include "games/mines/bomb_generator.h"
#include "platform/input.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string percentText(double v) { return fmt::format("{:.2f}%", 100 * v); }

class InfoPanelTest : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
    }
    std::string oddsCard() { return h().textOf("OddsText"); }
};

// Every game scene, the slots included: the "i" opens a panel with a rules card, and a scene
// with an odds entry also gets an odds card.
TEST_F(InfoPanelTest, EveryGameOpensItsRulesCardAndClosesOnATap) {
    struct Case {
        std::string_view scene;
        bool odds;
    };
    for (const Case c : {Case{"GameScene", true}, Case{"Cannon", true}, Case{"Chests", true}, Case{"Computer", true},
                         Case{"Crash", true}, Case{"Nvuti", true}, Case{"LuckyCards", true}, Case{"Mines", true},
                         Case{"SevenDice", true}, Case{"Sevens", true}, Case{"Tower", true}, Case{"Wheel", true},
                         Case{"Slot", true}, Case{"RidedEzar", false}, Case{"SlotChooser", false}}) {
        SCOPED_TRACE(c.scene);
        h().load(c.scene);
        EXPECT_FALSE(h().active("InfoPanel"));
        h().tap("InfoButton");
        ASSERT_TRUE(h().active("InfoPanel"));
        h().wait(0.5);  // a second tap at once is the double tap's, which the panel ignores
        EXPECT_GT(h().textOf("RulesText").size(), 40u);
        EXPECT_EQ(contains(oddsCard(), "Return"), c.odds) << oddsCard();
        EXPECT_EQ(h().active("OddsHeading"), c.odds);
        h().tap("InfoPanel");
        EXPECT_FALSE(h().active("InfoPanel"));
        EXPECT_EQ(sceneName(), c.scene);
    }
}

// The panel lies over a running round: the touch under it reaches the panel, not the game,
// the round waits with its stake, and it goes on once the panel closes.
TEST_F(InfoPanelTest, OpeningMidRoundPausesNothingAndShieldsTheBoard) {
    h().load("Mines");
    for (int c : {1, 2, 3, 4, 5}) h().queue(c);
    h().tap("PlayBig");
    ASSERT_TRUE(mines::BombGenerator::shared.GameStarting);
    const float staked = BalanceMemory::shared.balance;

    h().tap("InfoButton");
    h().wait(2);
    platform::Scene& s = *engine().scene();
    const platform::GameObject* under = platform::Input::hitTest(s, h().object("13").worldPosition());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->name(), "InfoPanel");
    EXPECT_TRUE(mines::BombGenerator::shared.GameStarting);
    EXPECT_EQ(BalanceMemory::shared.balance, staked);

    h().tap("InfoPanel");
    h().wait(0.5);
    EXPECT_EQ(platform::Input::hitTest(s, h().object("13").worldPosition())->name(), "13");
    h().tap("13");
    h().tap("take");
    EXPECT_GT(BalanceMemory::shared.balance, staked);
}

// The back key closes the panel first; the next press leaves the scene as before. Blackjack
// has its own back key handler, which must not see the press that closed the panel.
TEST_F(InfoPanelTest, BackKeyClosesThePanelBeforeLeavingTheScene) {
    for (std::string_view scene : {"Mines", "GameScene", "Slot"}) {
        SCOPED_TRACE(scene);
        h().load(scene);
        h().tap("InfoButton");
        h().back();
        h().frames(2);
        EXPECT_FALSE(h().active("InfoPanel"));
        EXPECT_EQ(sceneName(), scene);
        h().back();
        h().wait(1);
        EXPECT_EQ(sceneName(), "Main");
    }
}

// The card's figures are the odds table's for the settings now chosen: the exact return, and
// the simulation `casino rtp GAME --rounds 100000 --threads 1 --seed 1` prints.
TEST_F(InfoPanelTest, OddsCardShowsTheOddsTableFiguresForTheChosenSettings) {
    struct Case {
        std::string_view scene;
        std::string_view tap;  ///< the setting chosen before the card opens; empty: the default
        odds::Options expected;
    };
    for (const Case& c :
         {Case{"Mines", "SelectBombs3", {{"bombs", "10"}, {"picks", "1"}}},
          Case{"Wheel", "Green", {{"color", "green"}}}, Case{"Tower", "", {{"bombs", "2"}, {"rows", "1"}}},
          Case{"SevenDice", "", {{"choice", "seven"}}}}) {
        SCOPED_TRACE(c.scene);
        h().load(c.scene);
        if (!c.tap.empty()) {
            h().press(c.tap);
            h().release(c.tap);
        }
        const auto settings = app::cardSettings(c.scene);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->options, odds::resolveOptions(*settings->game, c.expected));

        h().tap("InfoButton");
        const std::string card = oddsCard();
        const odds::Result sim = odds::run(*settings->game, settings->options, app::oddsCardRun());
        const std::optional<double> exact = settings->game->exact(settings->options);
        ASSERT_TRUE(exact);
        EXPECT_TRUE(contains(card, "Return " + percentText(*exact))) << card;
        EXPECT_TRUE(contains(card, "Hit rate \u2248 " + percentText(sim.hitRate))) << card;
        EXPECT_TRUE(contains(card, fmt::format("Biggest win x{:.2f}", sim.biggestWin))) << card;
        h().wait(0.5);
        h().tap("InfoPanel");
    }
}

// Blackjack's figure comes from the recursion over the deck: the card shows it unmarked, and
// it is the one the profile tab shows.
TEST_F(InfoPanelTest, BlackjackShowsTheProfileTabsExactReturn) {
    h().load("GameScene");
    h().tap("InfoButton");
    const history::TheoreticalReturn* shown = history::theoreticalReturn("GameScene");
    ASSERT_TRUE(shown && shown->rtp);
    EXPECT_FALSE(shown->simulated);
    EXPECT_TRUE(contains(oddsCard(), "Return " + percentText(*shown->rtp) + "\n")) << oddsCard();
}

// The player's own return over their plays of the game, against the 99% range for that many
// plays; before any play, the card says so instead of a range.
TEST_F(InfoPanelTest, OddsCardSetsThePlayersReturnAgainstTheRangeForTheirPlays) {
    h().load("Wheel");
    h().tap("InfoButton");
    EXPECT_TRUE(contains(oddsCard(), "Your return: no plays yet")) << oddsCard();
    h().wait(0.5);
    h().tap("InfoPanel");

    history::recordPlay("Wheel", 10, 0, "lost");
    history::recordPlay("Wheel", 10, 21, "won");
    h().tap("InfoButton");
    const std::string card = oddsCard();
    EXPECT_TRUE(contains(card, "Your return 105.00% over 2 plays")) << card;
    EXPECT_TRUE(contains(card, "99% range for 2: ")) << card;
}

}  // namespace
}  // namespace casino
