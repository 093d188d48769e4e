// The daily bonus in the lobby's bank tab: the first claim, the seven-step ladder, the
// countdown, the reminder, and the refusals while the clock cannot be trusted.

#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "core/wallet/balance_memory.h"
#include "services/bonus/daily_bonus.h"
#include "services/clock/time_checker.h"

namespace casino {
namespace {

// Each test works on a lobby with the bank tab already open, taps CollectButton and reads the
// result from the balance, the countdown text, the stored prefs or the log. The passing of days is
// faked by rewriting the stored claim time, while clock tests move the device clock under the
// running game. Changes that the bonus must see at its start are made before openLobby, which
// loads the scene and shows the tab again. Balance, ladder step and clock verdict are read from
// shared objects, so loops that claim repeatedly compare differences in the balance.
class DailyBonusTest : public testing::BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        h().ads().interstitialLoaded = false;
        h().load("Main");
        h().frames(2);  // the clock check's reply
        h().tap("BankIcon");
    }
    float balance() const { return BalanceMemory::shared.balance; }
    std::string countdown() { return h().textOf("countdownText"); }
    /// As if the last claim was a day ago, and the lobby opened again.
    void nextDay() {
        // Only the claim time is rewritten; BonusState stays, so the next claim goes on from the
        // step the last one left.
        storeTimeAgo(DailyBonus::kLastClickKey, DailyBonus::kWaitSeconds, platform::DateKind::Utc);
        openLobby();
    }
    void openLobby() {
        h().load("Main");
        h().frames(2);
        h().tap("BankIcon");  // the daily bonus starts when its tab first shows
    }
};

TEST_F(DailyBonusTest, FirstLaunchOffersCollectAndTheClaimStartsA24HourCountdown) {
    EXPECT_EQ(countdown(), "Collect");
    EXPECT_TRUE(interactable("CollectButton"));
    EXPECT_EQ(balance(), 1000.0f) << "the first-run grant";

    h().tap("CollectButton");
    EXPECT_EQ(balance(), 1250.0f);
    EXPECT_EQ(countdown(), "23:59:59");
    EXPECT_FALSE(interactable("CollectButton"));
    // The stored step is the one to be paid next, so claiming step 1 leaves 2, and bonus2 is the
    // picture highlighted below.
    EXPECT_EQ(prefs().getInt("BonusState"), 2);
    EXPECT_EQ(said("Button clicked!"), 1);
    const auto stored = platform::parseBinary(prefs().getString("LastClickTime"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, platform::DateKind::Utc);
    // Exact equality holds only while no time passes between the tap and this check, so don't put
    // a wait or extra frames in between.
    EXPECT_EQ(stored->utc_ticks, engine().clock.utcNow());
    EXPECT_TRUE(prefs().hasKey("LastRealTimeSinceStartup"));
    EXPECT_EQ(h().object("bonus2").get<platform::SpriteRenderer>()->sprite(), "bonus_day_selected");
    EXPECT_EQ(h().object("bonus1").get<platform::SpriteRenderer>()->sprite(), "bonus_day");

    h().wait(2.0);
    // After two seconds 86,400 - 2 = 86,398 seconds are left, which reads 23:59:58.
    EXPECT_EQ(countdown(), "23:59:58");
    h().tap("CollectButton");
    EXPECT_EQ(balance(), 1250.0f) << "a second claim the same day pays nothing";
}

TEST_F(DailyBonusTest, LadderPaysItsSevenStepsThenStartsOverAndAMissedDayKeepsTheStep) {
    // Seven steps, then the first again: the eighth claim pays 250.
    const float pays[] = {250, 500, 1000, 500, 1000, 2500, 5000, 250};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        const float before = balance();
        h().tap("CollectButton");
        EXPECT_EQ(balance() - before, pays[i]);
        // The step after claim i + 1, counted from 1: i = 0 gives 2, i = 6 gives 7 % 7 + 1 = 1,
        // and i = 7 gives 2 again.
        EXPECT_EQ(DailyBonus::shared.bonusstate, (i + 1) % 7 + 1);
        nextDay();
    }
    // Three days away: the ladder goes on where it was.
    storeTimeAgo(DailyBonus::kLastClickKey, 3 * DailyBonus::kWaitSeconds, platform::DateKind::Utc);
    openLobby();
    const float before = balance();
    h().tap("CollectButton");
    // Eight claims left the ladder on step 2, which pays 500; a reset to the first step would pay
    // 250.
    EXPECT_EQ(balance() - before, 500.0f);
}

TEST_F(DailyBonusTest, StoredStepOutsideTheLadderCountsAsTheFirst) {
    // The values just outside the ladder on both sides, and a negative one further out.
    for (int stored : {0, 8, -3}) {
        SCOPED_TRACE(stored);
        prefs().setInt("BonusState", stored);
        // Reopening comes after the pref is written so that the bonus starts from the bad step,
        // and it also makes the claim due again after the previous pass.
        nextDay();
        EXPECT_EQ(h().object("bonus1").get<platform::SpriteRenderer>()->sprite(), "bonus_day_selected");
        const float before = balance();
        h().tap("CollectButton");
        EXPECT_EQ(balance() - before, 250.0f);
    }
}

TEST_F(DailyBonusTest, ClaimSchedulesTheReminderForTomorrowInTheDeviceLanguage) {
    // The lobby is already open here, yet the reminder must still come out in the language set
    // now.
    engine().locale().setDeviceCulture("de-DE");
    h().tap("CollectButton");
    const auto pending = engine().notifications().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "channel_id");
    EXPECT_EQ(pending[0].smallIcon, "icon_0");
    EXPECT_EQ(pending[0].title, "Täglicher Bonus verfügbar");
    EXPECT_EQ(pending[0].text, "Vergessen Sie nicht, Ihren täglichen Bonus einzufordern!");
    EXPECT_EQ(pending[0].fireTime, engine().clock.utcNow() + 86'400 * platform::kTicksPerSecond);
    const auto& channels = engine().notifications().channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
}

TEST_F(DailyBonusTest, RefusedPermissionShowsNoReminderButTheClaimPays) {
    testing::PersistentDir dir;
    restartOn(dir);
    // Set before the lobby loads, so the refusal already holds whenever the game asks for
    // permission.
    engine().notifications().grantsPermission = false;
    h().load("Main");
    h().tap("BankIcon");
    h().tap("CollectButton");
    EXPECT_EQ(BalanceMemory::shared.balance, 1250.0f);
    EXPECT_TRUE(engine().notifications().pending().empty());
    EXPECT_EQ(engine().notifications().permissionRequests, 1);
}

TEST_F(DailyBonusTest, ClockMovedWhileRunningRefusesWithLoadingAndPaysNothing) {
    // The lobby's own check has already passed, so the claim itself has to notice the two-minute
    // jump.
    engine().clock.move(120);
    h().tap("CollectButton");
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(countdown(), "loading...");
    EXPECT_FALSE(interactable("CollectButton"));
    // A refusal stores no claim time, so it starts no 24-hour wait.
    EXPECT_FALSE(prefs().hasKey("LastClickTime"));
    h().wait(1.0);
    EXPECT_EQ(countdown(), "Collect") << "the next second rewrites the text";
}

TEST_F(DailyBonusTest, ClockWrongBeforeTheStartIsRefusedWithTheWarning) {
    engine().clock.move(3600);
    openLobby();  // a new check against the network's time
    EXPECT_TRUE(TimeChecker::shared.isTimeModified);
    h().tap("CollectButton");
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(countdown(), "loading...");
    EXPECT_EQ(warnings("Системное время изменено. Бонус не может быть получен."), 1);
    // The refused claim must not move the ladder either.
    EXPECT_FALSE(prefs().hasKey("BonusState"));
}

TEST_F(DailyBonusTest, ClockMovedBackADayAfterAClaimWrapsTheHoursAndRefuses) {
    h().tap("CollectButton");
    engine().clock.move(-86'400);
    h().wait(2.0);
    // With the clock a day back, 24 + 24 hours less 2 seconds remain, or 47:59:58; dropping the
    // whole day leaves 23:59:58.
    EXPECT_EQ(countdown(), "23:59:58") << "47 hours shown without the days";
    EXPECT_FALSE(interactable("CollectButton"));
}

TEST_F(DailyBonusTest, ClaimThatIsNotDueYetOnlyLogs) {
    // The button still says "Collect" when the stored time changes under it.
    storeTimeAgo(DailyBonus::kLastClickKey, 10, platform::DateKind::Utc);
    // A real claim leaves this key behind too, so the faked one sets both.
    prefs().setFloat("LastRealTimeSinceStartup", 0);
    h().tap("CollectButton");
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(said("You can't click the button yet. Please wait for 24 hours."), 1);
}

TEST_F(DailyBonusTest, UnreadableStoredTimeIsReportedOnceAndTheNextClaimRepairsIt) {
    // Text that is no number, a negative number and the largest signed 64-bit value.
    for (const char* bad : {"yesterday", "-5", "9223372036854775807"}) {
        SCOPED_TRACE(bad);
        prefs().setString("LastClickTime", bad);
        prefs().setFloat("LastRealTimeSinceStartup", 1);
        openLobby();
        // The countdown is rewritten every second, so three seconds would reveal a report repeated
        // on each rewrite.
        h().wait(3.0);
        EXPECT_EQ(countdown(), "Collect");
        EXPECT_EQ(said(std::string("the stored time '") + bad + "'"), 1) << "one line, not one a second";
        const float before = balance();
        // A step below 2 counts as the first. Each pass claims once, so the three passes expect
        // 250, 500 and 1000; kLadder is indexed from 0, hence step - 1.
        const int step = DailyBonus::shared.bonusstate < 2 ? 1 : DailyBonus::shared.bonusstate;
        h().tap("CollectButton");
        EXPECT_EQ(balance() - before, DailyBonus::kLadder[static_cast<size_t>(step - 1)]);
        EXPECT_TRUE(platform::parseBinary(prefs().getString("LastClickTime")));
    }
}

}  // namespace
}  // namespace casino
