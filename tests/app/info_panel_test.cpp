// The information panel of the game scenes: an "i" in every top bar opens the rules and odds
// cards over the game without touching the round, a tap or the back key closes it, and the
// odds card's figures are the odds table's for the settings in force.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/wallet/balance_memory.h"
#include "games/mines/bomb_generator.h"
#include "platform/input.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string percentText(double v) {
    return fmt::format("{:.2f}%", 100 * v);
}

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

}  // namespace
}  // namespace casino
