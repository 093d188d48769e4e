// Mines: the bomb draw, the four ladders and their "-" labels, the take, the loss and its
// reveal with "Clone" copies under "Canvas", and the guards of the selectors and cells.
// A round's bomb draw takes one integer in [1, 25] per try, so queued cells place the bombs.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/kit/kit.h"
#include "core/odds/odds.h"
#include "core/wallet/balance_memory.h"
#include "games/mines/bomb_generator.h"
#include "games/mines/mines_button.h"
#include "games/mines/mines_counter.h"
#include "games/mines/odds.h"
#include "platform/anim.h"
#include "support/casino_harness.h"

namespace casino::mines {
namespace {

// Plays whole rounds in the loaded scene by taps and queued random draws, then checks the wallet,
// labels, sprites, tints and sounds. Each fixture test starts from a fresh load with a balance of
// 100, and play() fixes the bomb cells before it taps PlayBig. State is read from the shared
// objects of the game, so a test that loops has to reset the balance and reload. Calling
// takeSounds() before an action drops the earlier sounds, so the next call reports that action
// alone. The closing odds test needs no scene and compares the odds entry with hand-computed
// returns.
class Mines : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Mines");
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    bool running() const { return BombGenerator::shared.GameStarting; }
    void choose(const char* selector) {
        h().press(selector);
        h().release(selector);
    }
    /// Starts a round whose bombs lie on `cells` (in draw order).
    void play(const std::vector<int>& cells) {
        // The cells have to be queued before the tap, because the round draws its bombs during it.
        // Repeats are skipped by the draw, so the list needs as many distinct cells as the
        // selected bomb count, or some bombs would land on cells the test did not choose.
        for (int c : cells) h().queue(c);
        h().tap("PlayBig");
    }
    /// Every cell but `safe`.
    static std::vector<int> allBut(int safe) {
        std::vector<int> v;
        for (int i = 1; i <= 25; ++i)
            if (i != safe) v.push_back(i);
        return v;
    }
    // In order: the current multiplier, the next two steps, and the top of the ladder. Once the
    // third label has reached the top, the fourth turns into "-", as with three bombs after 20
    // crystals.
    std::array<std::string, 4> labels() {
        return {h().textOf("x1Text"), h().textOf("x2Text"), h().textOf("x3Text"), h().textOf("x4Text")};
    }
    int copies() { return static_cast<int>(h().object("Canvas").children().size()); }
};

using Labels = std::array<std::string, 4>;

TEST_F(Mines, SceneOpensOnFiveBombsWithItsLadderPreview) {
    EXPECT_EQ(BombGenerator::shared.bombcount, 5);
    EXPECT_FALSE(running());
    EXPECT_EQ(labels(), (Labels{"x0.00", "x1.21", "x1.53", "x51540.00"}));
    EXPECT_EQ(h().textOf("currentWinText"), "0.00");
    // Five bombs leave 20 safe cells, so index 19 is the twentieth and last step, the same value
    // the fourth label previews.
    EXPECT_EQ(MinesCounter::shared.x[19], 51540.0f);
}

TEST_F(Mines, LaddersShowDashesOnlyPastTheirTop) {
    struct Case {
        const char* selector;
        std::vector<int> bombs;
        int crystals;
        Labels want;
        const char* win;  ///< stake 10
    };
    // The bombs take the highest cells, so tapping upwards from cell 1 meets only crystals: up to
    // 22 taps with three bombs, up to 15 with ten.
    const std::vector<int> three = {23, 24, 25};
    const std::vector<int> ten = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    const Case cases[] = {
        {"SelectBombs1", three, 19, {"x111.55", "x223.10", "x557.75", "x2230.00"}, "1115.50"},
        {"SelectBombs1", three, 20, {"x223.10", "x557.75", "x2230.00", "-"}, "2231.00"},
        {"SelectBombs1", three, 22, {"x2230.00", "-", "-", "-"}, "22300.00"},
        {"SelectBombs3", ten, 13, {"x48040.00", "x288000.00", "x3170000.00", "-"}, "480400.00"},
        {"SelectBombs3", ten, 15, {"x3170000.00", "-", "-", "-"}, "31700000.00"},
        {"SelectBombs2", {21, 22, 23, 24, 25}, 1, {"x1.21", "x1.53", "x1.96", "x51540.00"}, "12.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " after " + std::to_string(c.crystals));
        // The previous case ends with its round still running and its stake spent, so each case
        // reloads the scene and refills the balance.
        h().load("Mines");
        BalanceMemory::shared.balance = 100;
        choose(c.selector);
        play(c.bombs);
        for (int cell = 1; cell <= c.crystals; ++cell) h().tap(std::to_string(cell));
        EXPECT_EQ(MinesButton::shared.matches, c.crystals);
        EXPECT_EQ(labels(), c.want);
        EXPECT_EQ(h().textOf("currentWinText"), c.win);
    }
}

// With 24 bombs only one cell is safe, so the ladder has a single step and the last two labels are
// dashes even before the round.
TEST_F(Mines, TwentyFourBombsPayTwentyFourQuarterOnTheOnlySafeCell) {
    choose("SelectBombs4");
    EXPECT_EQ(labels(), (Labels{"x0.00", "x24.25", "-", "-"}));
    play(allBut(13));
    EXPECT_EQ(BombGenerator::shared.bomblist.size(), 24u);
    h().tap("13");
    EXPECT_EQ(labels(), (Labels{"x24.25", "-", "-", "-"}));
    EXPECT_EQ(h().textOf("currentWinText"), "242.50");
    takeSounds();
    h().tap("take");
    EXPECT_FALSE(running());
    // The stake left at the start (100 to 90), and the take adds the full 10 × 24.25 = 242.5,
    // leaving 332.5. effectval holds that payout, not the net gain.
    EXPECT_EQ(balance(), 90.0f + 242.5f);
    EXPECT_EQ(BalanceMemory::shared.effectval, 242.5f);
    EXPECT_EQ(labels(), (Labels{"x0.00", "x24.25", "-", "-"}));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"take"});
}

TEST_F(Mines, BombDrawSkipsCellsAlreadyTaken) {
    choose("SelectBombs1");
    // Traced: 7 is placed, the second 7 is skipped, 3 is placed, 7 and 3 are skipped, and 19
    // completes the three bombs. All six queued values are consumed, and bombnumber keeps the last
    // one.
    play({7, 7, 3, 7, 3, 19});
    EXPECT_EQ(BombGenerator::shared.bomblist, (std::vector<int>{7, 3, 19}));
    EXPECT_EQ(BombGenerator::shared.bombnumber, 19);
    EXPECT_EQ(engine().random.queued(), 0u);
}

TEST_F(Mines, TakeBeforeAnyCrystalPaysNothingAndEndsTheRound) {
    play({1, 2, 3, 4, 5});
    EXPECT_EQ(balance(), 90.0f);
    h().tap("take");
    EXPECT_FALSE(running());
    // The multiplier is still 0 before the first crystal, so the take returns nothing and the
    // stake of 10 is not refunded.
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(BalanceMemory::shared.effectval, 0.0f);
    takeSounds();
    h().tap("take");  // idle: ignored, silent
    h().tap("10");
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(MinesButton::shared.downedlist.empty());
}

TEST_F(Mines, BombRevealsTheFieldWithCopiesThatTheNextRoundClears) {
    play({1, 2, 3, 4, 5});
    h().tap("10");
    h().tap("11");
    EXPECT_EQ(h().textOf("currentWinText"), "15.30");
    takeSounds();
    h().tap("3");
    EXPECT_FALSE(running());
    EXPECT_EQ(MinesCounter::shared.currentX, 0.0f);
    EXPECT_EQ(labels(), (Labels{"x0.00", "x1.21", "x1.53", "x51540.00"}));
    EXPECT_EQ(h().textOf("currentWinText"), "0.00") << "no offer is left after a loss";
    // The escape takes exactly four hex digits, so this is the minus sign U+2212 followed by
    // "10.00", not an ordinary hyphen.
    EXPECT_EQ(h().textOf("PlayNotice"), "LOST \u221210.00");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"lose"});
    // checklist keeps the opened cells in tap order, including the bomb that ended the round.
    EXPECT_EQ(BombGenerator::shared.checklist, (std::vector<int>{10, 11, 3}));
    h().frames(1);
    ASSERT_EQ(copies(), 25) << "one copy per cell: two crystals, the hit bomb, then the reveal";
    int bombs = 0;
    for (platform::GameObject* c : h().object("Canvas").children()) {
        EXPECT_EQ(c->tag, "Clone");
        bombs += c->name() == "bomb";
    }
    EXPECT_EQ(bombs, 5);
    // One cell of each kind: the hit bomb, an opened crystal and a cell never tapped. All three
    // end up down.
    for (const char* cell : {"3", "10", "25"}) {
        EXPECT_EQ(h().object(cell).get<platform::SpriteRenderer>()->sprite(), "cell_down");
        // The bomb that was hit is marked; the rest of the reveal is greyed.
        EXPECT_EQ(tintOf(cell), std::string_view(cell) == "3" ? kit::kLose : platform::Color::grey(0.65f));
    }
    h().tap("12");
    EXPECT_EQ(balance(), 90.0f) << "nothing is paid after a loss";

    play({21, 22, 23, 24, 25});
    h().frames(1);
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(h().object("3").get<platform::SpriteRenderer>()->sprite(), "cell_up");
    EXPECT_EQ(tintOf("3"), platform::Color::white());
    EXPECT_EQ(h().textOf("currentWinText"), "0.00");
}

TEST_F(Mines, SecondPlayDuringARoundTakesAnotherStakeAndStartsOver) {
    play({1, 2, 3, 4, 5});
    h().tap("10");
    // Cell 10 was opened in the first round and is a bomb in this one, so the new draw must not be
    // limited by earlier picks. Two stakes of 10 leave 80, and the abandoned crystal pays nothing.
    play({6, 7, 8, 9, 10});
    EXPECT_EQ(balance(), 80.0f);
    EXPECT_TRUE(running());
    EXPECT_EQ(MinesButton::shared.matches, 0);
    EXPECT_EQ(MinesCounter::shared.currentX, 0.0f);
    EXPECT_TRUE(MinesButton::shared.downedlist.empty());
    EXPECT_EQ(BombGenerator::shared.bomblist, (std::vector<int>{6, 7, 8, 9, 10}));
}

TEST_F(Mines, SelectorsAreSilentAndInertDuringARound) {
    choose("SelectBombs3");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(h().object("SelectBombs3").get<platform::SpriteRenderer>()->sprite(), "pill_down");
    EXPECT_EQ(h().object("SelectBombs2").get<platform::SpriteRenderer>()->sprite(), "pill_up");
    play({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    takeSounds();
    choose("SelectBombs4");
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(BombGenerator::shared.bombcount, 10);
    EXPECT_EQ(h().object("SelectBombs3").get<platform::SpriteRenderer>()->sprite(), "pill_down");
}

TEST_F(Mines, StakeMayBeTheWholeBalanceAndARefusedOneOnlySounds) {
    BalanceMemory::shared.balance = 10;
    play({1, 2, 3, 4, 5});
    EXPECT_TRUE(running());
    EXPECT_EQ(balance(), 0.0f);
    // Taking without a crystal pays 0, which leaves the balance empty for the refused play below.
    h().tap("take");
    takeSounds();
    h().tap("PlayBig");
    EXPECT_FALSE(running());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});
}

TEST_F(Mines, PressedIdleCellStaysGreyUntilARoundRuns) {
    h().press("8");
    h().release("8");
    EXPECT_EQ(tintOf("8"), platform::Color::grey(0.65f));
    play({1, 2, 3, 4, 5});
    EXPECT_EQ(tintOf("8"), platform::Color::white());
    h().press("8");
    h().release("8");
    EXPECT_EQ(tintOf("8"), platform::Color::white());
}

TEST_F(Mines, DumpShowsTheRoundByItsFieldNames) {
    play({1, 2, 3, 4, 5});
    h().tap("9");
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["BombGenerator.bomblist"], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(j["state"]["MinesButton.downedlist"], std::vector<int>{9});
    EXPECT_EQ(j["state"]["MinesButton.matches"], 1);
    // Read back as float because 1.21f widened to double differs from the double 1.21.
    EXPECT_EQ(j["state"]["MinesCounter.currentX"].get<float>(), 1.21f);
    // The dumped names count from 1, so x20 is the element x[19].
    EXPECT_EQ(j["state"]["MinesCounter.x20"].get<float>(), 51540.0f);
    EXPECT_TRUE(j["state"].contains("MinesCounter.x22"));
    EXPECT_EQ(j["state"]["BombGenerator.GameStarting"], true);
}

TEST_F(Mines, PlayPanelFollowsTheRoundOnlyWhenEnteredAsMines) {
    struct Case {
        int lvl;
        bool follows;
    };
    for (const Case c : {Case{15, true}, Case{1, false}}) {
        SCOPED_TRACE(c.lvl);
        // lvl is set before the load, so the scene already opens with it. Only the panel's flag
        // differs between the cases; the round itself is played the same way.
        BalanceMemory::shared.lvl = c.lvl;
        BalanceMemory::shared.balance = 100;
        h().load("Mines");
        play({1, 2, 3, 4, 5});
        h().frames(1);
        EXPECT_EQ(h().object("PlayPanel").get<platform::Animator>()->getBool("GameStart"), c.follows);
        h().tap("take");
        h().frames(1);
        EXPECT_FALSE(h().object("PlayPanel").get<platform::Animator>()->getBool("GameStart"));
    }
}

TEST(MinesRules, OddsEntryHasTheExactReturnOfEachLadderStep) {
    const odds::Game g = mines::oddsGame();
    struct Case {
        const char* bombs;
        const char* picks;
        double exact;
    };
    // Each exact return is the chance that all picks are safe times the multiplier of that step.
    // For five bombs and two picks: 20/25 × 19/24 × 1.53 ≈ 0.969.
    const Case cases[] = {
        {"24", "1", 24.25 / 25},
        {"3", "1", 22.0 / 25 * 1.10},
        {"5", "2", 20.0 / 25 * 19 / 24 * 1.53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bombs) + " bombs, " + c.picks + " picks");
        const odds::Options o = odds::resolveOptions(g, {{"bombs", c.bombs}, {"picks", c.picks}});
        EXPECT_NEAR(*g.exact(o), c.exact, 1e-6);
        odds::RunConfig run;
        run.rounds = 100'000;
        run.threads = 2;
        EXPECT_TRUE(odds::run(g, o, run).exactInside());
    }
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"bombs", "4"}})), std::invalid_argument);
    // 24 bombs leave one safe cell, so a second pick has no ladder step. Either call inside the
    // macro may throw and satisfy the check.
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"bombs", "24"}, {"picks", "2"}})), std::invalid_argument);
}

}  // namespace
}  // namespace casino::mines
