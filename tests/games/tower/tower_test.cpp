// Tower: the row drawn at each tap, the climbing labels and the idle preview, the take,
// the loss with its row-by-row reveal and the lock it puts on "PlayBig", the sounds owed
// through `mayaudio`, and the cell look. A row draw takes one integer in [1, 5] per bomb
// (again while it repeats one before it): "PlayBig" draws a row, and so does every
// accepted tap.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/odds/odds.h"
#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "games/tower/logics_tower.h"
#include "games/tower/odds.h"
#include "games/tower/play_button_t.h"
#include "games/tower/touching_table.h"
#include "games/tower/tower_x.h"
#include "platform/anim.h"
#include "platform/random.h"
#include "support/casino_harness.h"

namespace casino::tower {
namespace {

using Labels = std::array<std::string, 4>;

// Opens the tower with 100 coins, of which a round stakes 10. The helpers fix each row in advance:
// cells are numbered 1 to 50 from the lowest row, five to a row, and the layout drawn by a tap
// decides whether that same tap hits a bomb.
class Tower : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Tower");
        // Drops the sounds made while the scene opened, so a test hears only its own.
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    bool running() const { return LogicsTower::shared.isstarting; }
    void choose(const char* selector) {
        h().press(selector);
        h().release(selector);
    }
    /// A layout with the bombs on the highest positions (so position 1 is safe).
    std::vector<int> safeLayout() const {
        // Two bombs give {5, 4} and four give {5, 4, 3, 2}. The positions differ, so no value is
        // redrawn and a row uses exactly as many queued values as there are bombs.
        std::vector<int> v;
        for (int i = 0; i < LogicsTower::shared.numofbombs; ++i) v.push_back(5 - i);
        return v;
    }
    void queue(const std::vector<int>& layout) {
        for (int p : layout) h().queue(p);
    }
    // The start draws a row as well, so its values must be queued before the tap; otherwise it
    // would take those meant for the first cell.
    void play() {
        queue(safeLayout());
        h().tap("PlayBig");
    }
    /// Clears `row` by tapping its position 1 with the bombs elsewhere.
    void clearRow(int row) {
        queue(safeLayout());
        // Row 1 starts at cell 1 and row 3 at 5 * 2 + 1 = 11.
        h().tap(std::to_string(5 * (row - 1) + 1));
    }
    Labels labels() { return {h().textOf("x1text"), h().textOf("x2text"), h().textOf("x3text"), h().textOf("x4text")}; }
    std::string stateOf(int cell) { return h().object(std::to_string(cell)).get<platform::Animator>()->currentState(); }
    std::string spriteOf(int cell) {
        return h().object(std::to_string(cell)).get<platform::SpriteRenderer>()->sprite();
    }
};

TEST_F(Tower, SceneOpensOnTwoBombsWithItsPreview) {
    EXPECT_EQ(LogicsTower::shared.numofbombs, 2);
    EXPECT_FALSE(running());
    // While idle the first label is zero, the next two show the first two steps and the last shows
    // the top of the ladder.
    EXPECT_EQ(labels(), (Labels{"x0.00", "x1.62", "x2.69", "x160.42"}));
    EXPECT_EQ(h().object("SelectBombs2").get<platform::SpriteRenderer>()->sprite(), "pill_down");
    EXPECT_EQ(tintOf("x1"), TowerX::kIdle);
    // Index 9 is the tenth and highest step, the same figure as in the fourth label.
    EXPECT_EQ(TowerXText::shared.x[9], 160.42f);
}

TEST_F(Tower, OneBombLabelsRunOutOfStepsNearTheTop) {
    choose("SelectBombs1");
    play();
    struct Step {
        int rows;
        Labels want;
    };
    // The labels show the current step, the two after it and the top. After 8 of 10 rows the third
    // label already shows the top, so the fourth becomes a dash; each further row then empties one
    // more.
    const Step steps[] = {
        {1, {"x1.21", "x1.52", "x1.89", "x9.03"}},
        {8, {"x5.78", "x7.23", "x9.03", "-"}},
        {9, {"x7.23", "x9.03", "-", "-"}},
        {10, {"x9.03", "-", "-", "-"}},
    };
    // Carried over between the cases, which all belong to one climb: the second case clears rows 2
    // to 8 and doesn't start again.
    int cleared = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.rows);
        while (cleared < s.rows) clearRow(++cleared);
        EXPECT_EQ(labels(), s.want);
        EXPECT_EQ(TowerX::shared.currenttx, tower::ladderFor(1)[static_cast<size_t>(s.rows - 1)]);
    }
    EXPECT_EQ(tintOf("x1"), TowerX::kClimbing);
    // The stake of 10 times the top step of 9.03.
    EXPECT_EQ(h().textOf("winText"), "90.30");
    const uint64_t draws = engine().random.draws();
    // Cell 46 is position 1 of row 10, which has just been cleared.
    h().tap("46");
    EXPECT_EQ(engine().random.draws(), draws) << "no row above the tenth";
    EXPECT_TRUE(running()) << "the round waits for the take";
    h().tap("take");
    EXPECT_EQ(balance(), 90.0f + 10.0f * 9.03f);
    EXPECT_EQ(labels(), (Labels{"x0.00", "x1.21", "x1.52", "x9.03"}));
}

TEST_F(Tower, FourBombsAllTheWayPayTheSinglePrecisionTop) {
    choose("SelectBombs4");
    // The preview still shows the quarter, but at this size neighbouring floats are 1 apart, so
    // the multiplier reached in play is 9472656.00.
    EXPECT_EQ(labels(), (Labels{"x0.00", "x4.85", "x24.25", "x9472656.25"}));
    play();
    for (int row = 1; row <= 10; ++row) clearRow(row);
    EXPECT_EQ(labels(), (Labels{"x9472656.00", "-", "-", "-"}));
    h().tap("take");
    // The sum is written in float on purpose: near 94 million floats are 8 apart, so 90 + 94726560
    // = 94726650 becomes 94726648, and an exact figure would not match.
    EXPECT_EQ(balance(), 90.0f + 10.0f * 9472656.0f);
}

TEST_F(Tower, TakeInTheFrameOfACellTapPaysTheRowThatTapCleared) {
    play();
    clearRow(1);
    // Both taps reach the scene in one frame, before any update has moved the shown
    // multiplier: the take must pay the second row's step, as the odds tool does.
    queue(safeLayout());
    // Only queues the pointer events, without running a frame, so that the cell and the take can
    // arrive together.
    auto tapNow = [this](std::string_view name) {
        platform::GameObject& o = h().object(name);
        engine().input.queue({platform::PointerPhase::Down, o.worldPosition(), 0, o.handle(), true});
        engine().input.queue({platform::PointerPhase::Up, o.worldPosition(), 0, o.handle(), true});
    };
    // The order matters: cell 6 clears row 2 first, and the take behind it must already see that
    // row.
    tapNow("6");
    tapNow("take");
    h().frames(1);
    EXPECT_FALSE(running());
    // Index 1 is the second row's step, 2.69, so the take brings the balance to 90 + 26.90.
    EXPECT_EQ(balance(), 90.0f + 10.0f * tower::ladderFor(2)[1]);
}

TEST_F(Tower, TakeRightAfterPlayReturnsTheStake) {
    play();
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(h().textOf("winText"), "0.00");
    takeSounds();
    h().tap("take");
    EXPECT_FALSE(running());
    EXPECT_EQ(balance(), 100.0f);
    // With no row cleared the take hands back the bare stake of 10, though the shown win is 0.00.
    EXPECT_EQ(BalanceMemory::shared.effectval, 10.0f);
    // The start's owed sound was never paid by a cleared row, so the idle frame plays it.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"take", "lose", "tap"}));
    // Guards against the stake being returned twice.
    h().tap("take");
    EXPECT_EQ(balance(), 100.0f) << "a take while idle pays nothing";
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(Tower, TapsOffTheActiveRowDrawNothing) {
    play();
    clearRow(1);
    // The flags, multiplier and draw count are noted here, so the taps below can be shown to
    // change none of them.
    const auto flags = TouchingTable::shared.EndLine;
    const float x = TowerX::shared.currenttx;
    const uint64_t draws = engine().random.draws();
    takeSounds();
    // Row 2, cells 6 to 10, is active. Cells 2 and 5 belong to the row already cleared, 11 to the
    // one above and 50 to the top row.
    for (const char* cell : {"2", "5", "11", "50"}) {
        h().tap(cell);
        EXPECT_EQ(takeSounds(), (std::vector<std::string>{"coin", "tap"}))
            << cell << ": a tap during the round still sounds";
    }
    EXPECT_EQ(engine().random.draws(), draws);
    EXPECT_EQ(TouchingTable::shared.EndLine, flags);
    EXPECT_EQ(TowerX::shared.currenttx, x);
    EXPECT_TRUE(running());
}

TEST_F(Tower, BombRevealsRowByRowAndLocksPlayUntilTheEnd) {
    play();
    clearRow(1);
    h().rng({2, 4});
    h().tap("9");  // row 2, position 4: a bomb
    EXPECT_FALSE(running());
    EXPECT_TRUE(TouchingTable::shared.isbomb);
    // The message is in the log, but not as a warning.
    EXPECT_EQ(warnings("BOMB!"), 0);
    EXPECT_EQ(engine().log.lines().back().text, "BOMB!");
    EXPECT_EQ(balance(), 90.0f);
    // The notice uses the typographic minus sign U+2212, so a plain hyphen would not match.
    EXPECT_EQ(h().textOf("PlayNotice"), "LOST \u221210.00");
    h().frames(1);
    EXPECT_EQ(tintOf("9"), kit::kLose);  // the bomb that was hit is marked

    // Long enough to be in the middle of the reveal, yet too short for the lock to be gone.
    h().wait(0.3);
    takeSounds();
    h().tap("PlayBig");
    // A refused start must not take a second stake from the 90 that are left.
    EXPECT_EQ(balance(), 90.0f) << "refused while the reveal runs";
    EXPECT_EQ(h().textOf("PlayNotice"), "Wait for the round to end");
    h().frames(1);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"play", "lose", "tap"}));

    h().wait(0.35);
    EXPECT_FALSE(TouchingTable::shared.isbomb);
    // The reveal goes through the whole tower, so at its end even the rows never reached count as
    // played.
    for (bool played : TouchingTable::shared.EndLine) EXPECT_TRUE(played);
    for (int cell = 46; cell <= 50; ++cell) EXPECT_EQ(spriteOf(cell), "cell_down");
    play();
    EXPECT_TRUE(running());
    // The first stake stays lost and the new round takes another: 100 - 10 - 10.
    EXPECT_EQ(balance(), 80.0f);
    h().frames(1);
    // The mark on the bomb that was hit must not carry over into the new round.
    EXPECT_EQ(tintOf("9"), platform::Color::white());
}

TEST_F(Tower, CellsShowTheirRowLayoutAndLightTheActiveRow) {
    play();
    // At the start row 1 is the active one, and only its cells are raised.
    for (int cell = 1; cell <= 5; ++cell) EXPECT_EQ(spriteOf(cell), "cell_up");
    EXPECT_EQ(spriteOf(6), "cell_down");
    h().wait(0.2);
    // Bombs at 3 and 5 make the tap on position 1 safe, so the row is cleared and shown.
    h().rng({3, 5});
    h().tap("1");
    h().wait(0.3);
    EXPECT_EQ(stateOf(1), "Crystal");
    EXPECT_EQ(stateOf(3), "Bomb");
    EXPECT_EQ(stateOf(5), "Bomb");
    // Position 2 was never tapped: a played row uncovers all its cells, not just the chosen one.
    EXPECT_EQ(stateOf(2), "Crystal");
    EXPECT_EQ(stateOf(6), "Default");
    EXPECT_EQ(spriteOf(1), "cell_down");
    for (int cell = 6; cell <= 10; ++cell) EXPECT_EQ(spriteOf(cell), "cell_up");
    // Rows count from 1 here, so this is the row just cleared.
    EXPECT_EQ(TouchingTable::shared.highestPlayed(), 1);
}

TEST_F(Tower, SoundsOwedByTapsPlayOnTheNextFrame) {
    h().tap("PlayBig");  // bet 10, balance 100: accepted
    // The start is heard at once, whereas the sounds of the cell tap below are collected after one
    // more frame.
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});
    h().wait(0.2);
    clearRow(1);
    h().frames(1);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"coin", "tap"}));
    h().tap("take");
    // Less than the bet of 10, so the next start is refused.
    BalanceMemory::shared.balance = 5;
    takeSounds();
    h().tap("PlayBig");
    h().frames(1);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"play", "lose", "tap"})) << "a refused start still sounds";
    EXPECT_FALSE(running());
}

TEST_F(Tower, DifficultyChangesOnlyWhileIdle) {
    choose("SelectBombs3");
    EXPECT_EQ(LogicsTower::shared.numofbombs, 3);
    EXPECT_EQ(labels(), (Labels{"x0.00", "x2.42", "x6.06", "x9250.64"}));
    play();
    takeSounds();
    // During a round the choice must be ignored altogether: the same bomb count, no sound and the
    // old button still pressed.
    choose("SelectBombs1");
    EXPECT_EQ(LogicsTower::shared.numofbombs, 3);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(h().object("SelectBombs3").get<platform::SpriteRenderer>()->sprite(), "pill_down");
}

TEST_F(Tower, DumpShowsTheRowFlagsAndLadderByName) {
    play();
    clearRow(1);
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["TouchingTable.EndLine1"], true);
    EXPECT_EQ(j["state"]["TouchingTable.EndLine10"], false);
    EXPECT_EQ(j["state"]["LogicsTower.numofbombs"], 2);
    // With two bombs the third slot of a row layout is unused and stays 0.
    EXPECT_EQ(j["state"]["LogicsTower.bomblinecount3"], 0);
    // Read back as float, because the stored value is the single-precision 2.69 and not the double
    // of that name.
    EXPECT_EQ(j["state"]["TowerXText.x2"].get<float>(), 2.69f);
    EXPECT_EQ(j["state"]["PlayButtonT.TempBet"], 10);
    EXPECT_TRUE(j["state"].contains("TowerX.mayaudio"));
}

TEST_F(Tower, PlayPanelFollowsTheRoundWhenEnteredAsTower) {
    // Must be set before the load below; the scene opened by the fixture was entered without it.
    BalanceMemory::shared.lvl = 1;
    h().load("Tower");
    play();
    h().frames(1);
    EXPECT_TRUE(h().object("PlayPanel").get<platform::Animator>()->getBool("GameStart"));
    h().tap("take");
    h().frames(1);
    EXPECT_FALSE(h().object("PlayPanel").get<platform::Animator>()->getBool("GameStart"));
}

TEST(TowerRules, RowDrawRedrawsRepeatsAndLeavesUnusedSlotsEmpty) {
    platform::Random rng;
    // Of the eight values 3, 1, 4 and 2 are kept. The last 3 is dropped although it doesn't follow
    // another 3, so a value is compared with all the positions drawn before it.
    for (double v : {3, 3, 3, 1, 1, 4, 3, 2}) rng.queue(v);
    EXPECT_EQ(tower::drawRow(rng, 4), (tower::RowLayout{3, 1, 4, 2}));
    // Nothing left over means each repeat cost exactly one more draw.
    EXPECT_EQ(rng.queued(), 0u);
    for (double v : {5, 5, 2}) rng.queue(v);
    const tower::RowLayout two = tower::drawRow(rng, 2);
    EXPECT_EQ(two, (tower::RowLayout{5, 2, 0, 0}));
    // Unused slots hold 0, which must not be taken for a bomb at position 0.
    EXPECT_FALSE(tower::isBomb(two, 0));
    EXPECT_TRUE(tower::isBomb(two, 2));
}

TEST(TowerRules, OddsEntryHasTheExactReturnOfEachDifficulty) {
    const odds::Game g = tower::oddsGame();
    struct Case {
        const char* bombs;
        const char* rows;
        double exact;
    };
    // The exact return is the chance of clearing the rows times the step paid. With four bombs one
    // cell in five is safe, so two rows give 0.2 * 0.2 = 0.04, and 0.04 * 24.25 = 0.97. With no
    // rows the stake simply comes back, hence 1.0.
    const Case cases[] = {
        {"2", "0", 1.0},
        {"1", "1", 0.8 * 1.21},
        {"4", "2", 0.04 * 24.25},
        {"3", "3", 0.064 * 15.16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bombs) + " bombs, " + c.rows + " rows");
        const odds::Options o = odds::resolveOptions(g, {{"bombs", c.bombs}, {"rows", c.rows}});
        EXPECT_NEAR(*g.exact(o), c.exact, 1e-5);
        odds::RunConfig run;
        run.rounds = 100'000;
        run.threads = 2;
        // The simulation serves as a second check: the exact return must lie inside the range that
        // its rounds allow.
        EXPECT_TRUE(odds::run(g, o, run).exactInside());
    }
    // Five bombs would leave no safe cell in a row, and the tower has only ten rows, so both
    // values must be rejected instead of being played.
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"bombs", "5"}})), std::invalid_argument);
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"rows", "11"}})), std::invalid_argument);
}

}  // namespace
}  // namespace casino::tower
