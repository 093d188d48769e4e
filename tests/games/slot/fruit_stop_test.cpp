// A stop (the second press of the spin button) on any frame of a spin: the reels then settle
// within the same few frames in no fixed order, and the spin must still pay the screen that
// comes to rest, never a column that has yet to make its last shift.

#include <gtest/gtest.h>

#include <array>

#include "games/slot/core/slot_rules.h"
#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/free_spins.h"
#include "tests/games/slot/fruit_fixture.h"

namespace casino::slot::testing {
namespace {

struct NoListeners {
    int add(const WinEvent& e) { return e.paid; }
    int reannounce() { return 0; }
    int lastPaid() const { return 0; }
    void removeLast() {}
    void keepOnlyLast() {}
    void error(std::string_view) {}
    void linked(int, const std::string&) {}
};

TEST_F(FruitSlot, AStopOnAnyFrameOfTheFirstSecondPaysTheScreenAtRest) {
    // Bars, Stars and Gems on the visible rows of every reel, so that a column caught one
    // shift early shows a different and still paying screen; every random draw is a scatter,
    // so the hidden rows above and below hold scatters that must never count.
    const ResultGrid screen(5, {kBar, kStar, kGem});
    std::vector<int> onlyScatters(13, 0);
    onlyScatters[kScatter] = 1;

    std::vector<int> cells;
    for (const auto& column : screen) {
        cells.push_back(kScatter);
        cells.insert(cells.end(), column.begin(), column.end());
        cells.push_back(kScatter);
    }
    NoListeners sink;
    const int lines = credits().linesPlayed;
    const int screenPay =
        evaluateSpin(*slot().rules(), CellGrid{cells.data(), 5, 5}, lines, 1, false, sink).totalWonAdjusted;
    ASSERT_GT(screenPay, 0);

    int won = -1;
    Slot::OnSpinDone.subscribe([&](int total, int) { won = total; });
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        Slot::shared.FSCount = 0;
        BonusAnim::shared.bonusstarting = false;
        callbacks().islastspin = false;
        writeWeights(slot(), onlyScatters);
        won = -1;
        slot().spinWithResult(screen);
        h().frames(frame);
        ASSERT_EQ(slot().state, SlotState::spinning);
        h().tap("spin");  // the stop
        settle();
        EXPECT_EQ(slot().getResultArray(), screen);
        EXPECT_EQ(won, screenPay);
        EXPECT_EQ(Slot::shared.FSCount, 0) << "hidden scatters gave free spins";
        EXPECT_EQ(infoLines("SCATTERS - 0"), 1);
        engine().log.clear();
    }
}

TEST_F(FruitSlot, AStopLeavesNoAnticipationEffectOverReelsThatAlreadyRest) {
    // Two scatters on the first two reels start the anticipation of the reels still turning.
    // After a stop the reels rest in any order; one that rests after the spin has ended must
    // not bring an effect back over reels already at rest.
    ResultGrid screen = quiet();
    screen[0][1] = kScatter;
    screen[1][1] = kScatter;
    for (int frame = 0; frame < 60; frame += 3) {
        SCOPED_TRACE(frame);
        Slot::shared.FSCount = 0;
        BonusAnim::shared.bonusstarting = false;
        writeWeights(slot(), kBaseWeights);
        slot().spinWithResult(screen);
        h().frames(frame);
        if (slot().state == SlotState::spinning) h().tap("spin");
        settle();
        for (const char* effect : {"byter3", "byter4", "byter5"})
            EXPECT_FALSE(h().object(effect).activeSelf()) << effect;
    }
}

}  // namespace
}  // namespace casino::slot::testing
