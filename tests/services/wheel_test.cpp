// The bonus wheel "Vuda Varuv": one spin every ten minutes, the clip drawn from the shared
// generator, the prize paid by the clip's last event, and the refusals on a moved clock.

#include <gtest/gtest.h>

#include <vector>

#include "bonus_fixture.h"
#include "core/wallet/balance_memory.h"
#include "platform/anim.h"
#include "services/bonus/fw_button.h"

namespace casino {
namespace {

// Opens the wheel's scene, taps its button and follows the spin through the label, the balance,
// the animator and the stored click time. A test queues the number that the next spin will draw,
// so the clip is known in advance, and a number still queued after a tap proves that nothing was
// spun. The stored click time decides whether a spin is due: tests delete it, write it or let a
// spin set it.
class WheelTest : public testing::BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        open();
    }
    void open() {
        h().load("Vuda Varuv");
        h().wait(1.0);  // the first countdown update
    }
    std::string countdown() { return h().textOf("countdownText"); }
    float balance() const { return BalanceMemory::shared.balance; }
    // Looked up anew on each call, because open() loads the scene again and a reference kept from
    // before would belong to the old one.
    platform::Animator& wheel() { return *h().object("FWheelAnim").get<platform::Animator>(); }
};

TEST_F(WheelTest, EachClipLandsOnItsSegmentAndPaysItsPrizeAtTheEnd) {
    const float prizes[] = {10, 25, 50, 10, 100, 25, 250, 50};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // Without this the spin of the previous pass would still hold the button for ten minutes;
        // open() then reads the cleared store.
        prefs().deleteKey(FWButton::kLastClickKey);
        open();
        ASSERT_EQ(countdown(), "Spin");
        const float before = balance();
        h().rng({static_cast<double>(n)});
        h().tap("CollectButton");
        // The first clip's name has no number: a draw of 1 gives "VudaVaruv", a draw of 2
        // "VudaVaruv2".
        EXPECT_EQ(wheel().currentState(), n == 1 ? "VudaVaruv" : "VudaVaruv" + std::to_string(n));
        // The two waits bracket the payment between 3.9 and 4.1 seconds after the tap.
        h().wait(3.9);
        EXPECT_EQ(balance(), before) << "paid only when the wheel stops";
        h().wait(0.2);
        EXPECT_EQ(balance() - before, prizes[n - 1]);
    }
}

TEST_F(WheelTest, CountdownRunsFromNineFiftyNineToZeroThenOffersTheNextSpin) {
    h().tap("CollectButton");
    EXPECT_FALSE(interactable("CollectButton"));
    const auto stored = platform::parseBinary(prefs().getString(FWButton::kLastClickKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, platform::DateKind::Local);
    EXPECT_TRUE(prefs().hasKey(FWButton::kLastRealtimeKey));

    std::vector<std::string> seen{countdown()};
    // The frame limit, 601 seconds at 60 frames each, ends the loop if "Spin" never comes back.
    for (int f = 0; f < 601 * 60 && seen.back() != "Spin"; ++f) {
        h().frames(1);
        if (countdown() != seen.back()) seen.push_back(countdown());
    }
    // 600 countdown texts from 09:59 to 00:00 plus the final "Spin". Entry k shows 599 - k
    // seconds, so entry 1 is 09:58 and entry 599 is 00:00; the ASSERT guards those indexes.
    ASSERT_EQ(seen.size(), 601u);
    EXPECT_EQ(seen.front(), "09:59");
    EXPECT_EQ(seen[1], "09:58");
    EXPECT_EQ(seen[599], "00:00");
    EXPECT_EQ(seen.back(), "Spin");
    EXPECT_TRUE(interactable("CollectButton"));
}

TEST_F(WheelTest, SpinBeforeItsTimeOnlyLogs) {
    // Puts a click 30 seconds old in the store while the scene is open, so the tap must be refused
    // by the stored time and not by the button's state.
    storeTimeAgo(FWButton::kLastClickKey, 30, platform::DateKind::Local);
    prefs().setFloat(FWButton::kLastRealtimeKey, 0);
    h().rng({3});
    h().tap("CollectButton");  // still interactable from the last "Spin"
    EXPECT_EQ(said("You can't click the button yet. Please wait for the countdown to finish."), 1);
    EXPECT_EQ(engine().random.queued(), 1u) << "no clip was drawn";
}

TEST_F(WheelTest, MovedClockShowsLoadingAndSpinsNothing) {
    struct Case {
        const char* what;
        bool beforeStart;
    };
    for (const Case c : {Case{"moved while open", false}, Case{"wrong when opened", true}}) {
        SCOPED_TRACE(c.what);
        // The first pass moves the clock under a scene already open; the second moves it 300
        // seconds more and opens the scene afterwards.
        engine().clock.move(300);
        if (c.beforeStart) open();
        h().rng({2});
        h().tap("CollectButton");
        EXPECT_EQ(countdown(), "loading...");
        EXPECT_EQ(engine().random.queued(), 1u);
        EXPECT_FALSE(prefs().hasKey(FWButton::kLastClickKey));
        EXPECT_TRUE(interactable("CollectButton")) << "the button keeps its state";
        // The refused spin left its number queued; kept, it would make the next pass count two.
        engine().random.clearQueue();
        open();
    }
}

}  // namespace
}  // namespace casino
