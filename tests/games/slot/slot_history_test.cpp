// The slot in the play history: each paid spin is a play, with the win it counts up into the
// balance; a run of free spins is one play of no stake, with its total, when its last spin
// ends; a spin left turning is a lost stake.

#include <gtest/gtest.h>

#include "core/wallet/balance_memory.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "platform/history.h"
#include "platform/testing/harness.h"
#include "support/casino_harness.h"
#include "test_machine.h"

namespace casino::slot {
namespace {

constexpr int C = testing::kCherry, L = testing::kLemon, W = testing::kWild;
// Each inner list is one reel, read top to bottom, so the cherries in the middle of the three
// reels form the middle line.
const ResultGrid kMiddleCherries = {{L, C, L}, {L, C, L}, {L, C, L}};  ///< pays 10 at a bet of 1
// The middle reel is all wilds, but the first reel shows only lemons, so no run of cherries can
// start from the left.
const ResultGrid kNothing = {{L, L, L}, {W, W, W}, {L, L, L}};

class SlotHistory : public casino::testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        machine_ = testing::testMachine("{}");
        start();
    }
    // Run again after a restart, to register the scene anew and put the balance back to 100. The
    // builder reads machine_ through this, so the fixture has to outlive the scene.
    void start() {
        BalanceMemory::shared.balance = 100;
        engine().registry().add("SlotTest", 900, [this](platform::Scene& s) { buildSlot(s, machine_); });
        h().load("SlotTest");
    }
    Slot& slot() { return *h().object("Slot").get<Slot>(); }
    platform::History& history() { return engine().history(); }
    // The newest play has the highest index. There must be at least one record, so the tests
    // assert the count before they call this.
    const platform::PlayRecord& last() { return history().recent(history().recentCount() - 1); }
    // Steps frame by frame until the reels are neither spinning nor snapping, for at most 300
    // frames, then gives the win time to reach the balance.
    void spinWith(const ResultGrid& g) {
        slot().spinWithResult(g);
        for (int i = 0; i < 300 && (slot().state == SlotState::spinning || slot().state == SlotState::snapping); ++i)
            h().frames(1);
        h().wait(0.5);  // the count-up
    }
    SlotMachine machine_;
};

// From 100, the first spin costs 1 and pays 10, which leaves 109; the second costs 1 and pays
// nothing, which leaves 108.
TEST_F(SlotHistory, PaidSpinsAreOnePlayEachWithTheCountedWin) {
    spinWith(kMiddleCherries);
    ASSERT_EQ(history().count(), 1u);
    EXPECT_EQ(last().stake, 1);
    EXPECT_EQ(last().win, 10);
    EXPECT_EQ(last().balance, 109) << "the win counting up is part of the balance after the play";
    EXPECT_EQ(BalanceMemory::shared.balance, 109);
    spinWith(kNothing);
    ASSERT_EQ(history().count(), 2u);
    EXPECT_EQ(last().win, 0);
    EXPECT_EQ(last().balance, 108);
}

TEST_F(SlotHistory, ARunOfFreeSpinsIsOnePlayWithItsTotal) {
    // Setting the shared counter starts a run directly, with no scatters needed. The three spins
    // win 10, 0 and 10, so the one record shows 20 and the balance goes from 100 to 120.
    Slot::shared.FSCount = 3;
    spinWith(kMiddleCherries);
    spinWith(kNothing);
    EXPECT_EQ(history().count(), 0u) << "the run is still going";
    spinWith(kMiddleCherries);
    ASSERT_EQ(history().count(), 1u);
    EXPECT_EQ(last().stake, 0);
    EXPECT_EQ(last().win, 20);
    EXPECT_EQ(last().balance, 120);
    spinWith(kNothing);  // paid again
    ASSERT_EQ(history().count(), 2u);
    EXPECT_EQ(last().stake, 1);
}

TEST_F(SlotHistory, ARunCutOffByTheEndOfTheProcessIsRecordedWithWhatItPaid) {
    casino::testing::PersistentDir dir;
    restartOn(dir);
    h().load("Main");  // the first-run coins, before the balance is set
    start();
    // Only two of these three spins are played, so the run is still open at the restart, with 10 +
    // 10 = 20 won.
    Slot::shared.FSCount = 3;
    spinWith(kMiddleCherries);
    h().load("Main");  // a visit to the lobby leaves the run going
    h().load("SlotTest");
    spinWith(kMiddleCherries);
    ASSERT_EQ(history().count(), 0u);
    restartOn(dir);
    // The record is there right after the restart, before the slot scene is registered or loaded
    // again.
    ASSERT_EQ(history().count(), 1u);
    EXPECT_EQ(last().scene, "SlotTest");
    EXPECT_EQ(last().stake, 0);
    EXPECT_EQ(last().win, 20);
    EXPECT_EQ(last().balance, 120);
    EXPECT_EQ(last().outcome, "free spins, won 20, cut off");

    start();
    Slot::shared.FSCount = 1;
    spinWith(kMiddleCherries);
    ASSERT_EQ(history().count(), 2u) << "a run played to its end";
    restartOn(dir);
    EXPECT_EQ(history().count(), 2u) << "is recorded once";
}

TEST_F(SlotHistory, ASpinLeftTurningIsALostStake) {
    // No frame is run before the scene changes, so the grid that would have paid 10 never comes to
    // rest and the record shows a win of 0.
    slot().spinWithResult(kMiddleCherries);
    h().load("Main");
    ASSERT_EQ(history().count(), 1u);
    EXPECT_EQ(last().scene, "SlotTest");
    EXPECT_EQ(last().stake, 1);
    EXPECT_EQ(last().win, 0);
    EXPECT_EQ(last().outcome, "left mid-round");
}

}  // namespace
}  // namespace casino::slot

namespace casino::slot {
namespace {

using platform::testing::Harness;

TEST(FruitSlotHistory, APaidSpinOfTheFruitSlotIsRecordedWithItsBet) {
    Harness h(casino::testing::gameOptions());
    BalanceMemory::shared.balance = 1000;
    h.ads().interstitialLoaded = false;
    h.load("Slot");
    h.tap("spin");
    // Read straight after the tap, before any frame can add a win, so the drop in the balance is
    // the stake alone.
    const float staked = 1000 - BalanceMemory::shared.balance;
    for (int i = 0; i < 600 && h.engine().history().count() == 0; ++i) h.frames(1);
    ASSERT_EQ(h.engine().history().count(), 1u);
    const platform::PlayRecord& p = h.engine().history().recent(0);
    EXPECT_EQ(p.scene, "Slot");
    EXPECT_GT(staked, 0);
    EXPECT_EQ(p.stake, staked);
    h.wait(1);  // the count-up
    // The loop stops at the frame the record appears. Its balance already holds the whole win, and
    // the wallet catches up with it during the wait.
    EXPECT_NEAR(p.balance, BalanceMemory::shared.balance, 1e-3);
}

}  // namespace
}  // namespace casino::slot
