// The player's limits through the whole game: the settings page and its fields, the session
// and daily loss limits, the cool-off across a restart and a moved clock, and the reality
// check between rounds. Coin flip stands for the shared money path; blackjack and the slot
// take their stakes their own way and are checked beside it.

#include "core/limits/limits.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/limits/settings_page.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/game.h"
#include "games/coinflip/coin_anim_controller.h"
#include "games/coinflip/play_button_chests.h"
#include "games/slot/core/slot.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

constexpr double kFlip = 1.05;  ///< a flip clip and a frame to spare

// Each test starts in the lobby through SetUp, with settings reached by tapping the real page. The
// helpers then drive the game by its buttons and read the outcome from the shared balance, the
// store, the log and the refusal panel. The usual order is settings(), a limit, chests(), then
// play() and call() for each round.
class Limits : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        open();
    }
    /// The lobby with its clock check answered, then the profile tab.
    void open() {
        // No interstitial is left ready, so none can come up over the scenes that the tests tap
        // through.
        h().ads().interstitialLoaded = false;
        h().load("Main");
        h().frames(2);
    }
    // Starts the game again on the same directory and goes back to the lobby. Tests call it once
    // before they change a setting, so that what they store lands in `dir` and the next restart
    // can find it.
    void restart(const testing::PersistentDir& dir) {
        restartOn(dir);
        open();
    }
    void settings() {
        h().tap("Profile");
        h().tap(limits::kSettingsButton);
        // A failed ASSERT leaves only this helper, and the calling test carries on without the
        // page.
        ASSERT_TRUE(h().active(limits::kSettingsPage));
    }
    platform::Prefs& prefs() { return engine().prefs(); }
    static float balance() { return BalanceMemory::shared.balance; }
    static bool flipping() { return coinflip::PlayButtonChests::shared.GameStart; }
    int said(std::string_view needle) {
        int n = 0;
        // Each comparison adds 0 or 1, so a line that holds the needle twice still counts once.
        for (const auto& l : engine().log.lines()) n += l.text.find(needle) != std::string::npos;
        return n;
    }

    /// Coin flip: tap play (a stake of 10 when taken).
    void chests() {
        h().load("Chests");
        // Set after the load, so that it replaces whatever the scene started with and the tests
        // can count from exactly 100. It also means that a bet refused after a restart was not
        // refused for want of coins.
        BalanceMemory::shared.balance = 100;
    }
    // Tells whether a stake was taken by comparing the balance around the tap: 100 to 90 is true,
    // an unchanged 100 is false. It doesn't say why a bet failed, so tests look at refusal()
    // beside it.
    bool play() {
        const float before = balance();
        h().tap("PlayBig");
        return balance() < before;
    }
    /// Calls heads and lands the coin on `heads` (from heads, clip 2 lands heads, clip 1 tails).
    void call(bool win) {
        const bool onHeads = coinflip::CoinAnimController::shared.CurrentSideCoin == 2;
        // Clip 2 keeps the coin on its side and clip 1 turns it over. Two losses in a row from
        // heads therefore need clip 1 (heads to tails), then clip 2 (tails stays). The number is
        // queued before the tap that uses it.
        h().rng({win == onHeads ? 2.0 : 1.0});
        h().tap("HeadsB");
        h().wait(kFlip);
    }
    std::string refusal() {
        // The panel may not exist yet, so active() is asked only once tryObject() has found it. An
        // empty string means that no refusal is showing.
        return h().tryObject(limits::kRefusalPanel) && h().active(limits::kRefusalPanel)
                   ? h().textOf(limits::kRefusalText)
                   : std::string();
    }
};

TEST_F(Limits, ANewPlayerPlaysAsBeforeAndNoSettingIsWritten) {
    EXPECT_FALSE(h().active(limits::kCoolOffBanner));
    chests();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(play());
        call(false);
    }
    // Three losses leave 70, enough for a fourth stake. Twenty minutes is longer than the 15 that
    // the first tap on the reality check row sets, so a check that was on by default would stop
    // the bet below.
    h().wait(20 * 60);
    EXPECT_TRUE(play()) << "no reality check, no limit by default";
    EXPECT_EQ(refusal(), "");
    for (std::string_view k : {keys::kRealityCheckMinutes, keys::kSessionLimitMinutes, keys::kDailyLossLimit,
                               keys::kCoolOffEnd, keys::kSoundOff, keys::kLanguage})
        EXPECT_FALSE(prefs().hasKey(k)) << k;
}

TEST_F(Limits, AFieldRefusesWhatIsNotAWholeNumberInRangeAndKeepsTheStoredValue) {
    struct Field {
        std::string_view field, message, key;
        std::string_view tooBig;
        // A reference into the shared state, so each read sees what the game holds now and not
        // what it held when the table was built.
        const int32_t& value;
    };
    const Field fields[] = {
        {limits::kSessionField, limits::kSessionMessage, keys::kSessionLimitMinutes, "1441",
         limits::State::shared.sessionLimitMinutes},
        {limits::kLossField, limits::kLossMessage, keys::kDailyLossLimit, "10000001",
         limits::State::shared.dailyLossLimit},
    };
    settings();
    for (const Field& f : fields) {
        SCOPED_TRACE(f.field);
        // A good value goes in first. A refused entry must then leave 30 behind, which tells
        // "kept" apart from "reset to 0".
        h().text(f.field, "30");
        EXPECT_EQ(h().textOf(f.message), "");
        EXPECT_EQ(prefs().getString(f.key), "30");
        for (std::string_view bad : {std::string_view("abc"), std::string_view("-5"), std::string_view("2.5"),
                                     std::string_view("3e2"), f.tooBig}) {
            SCOPED_TRACE(bad);
            h().text(f.field, bad);
            EXPECT_NE(h().textOf(f.message), "");
            EXPECT_EQ(prefs().getString(f.key), "30");
            EXPECT_EQ(f.value, 30);
        }
        h().tap(limits::kSoundSetting);
        EXPECT_NE(h().textOf(f.message), "") << "another setting's change keeps the field's message";
        h().text(f.field, "");
        EXPECT_EQ(h().textOf(f.message), "");
        EXPECT_EQ(f.value, 0) << "an empty field turns the limit off";
    }
}

TEST_F(Limits, SessionLimitLetsTheRunningRoundFinishThenRefusesTheNextBet) {
    settings();
    h().text(limits::kSessionField, "1");
    chests();
    ASSERT_TRUE(play());
    // The minute runs out while the round is still open: the stake was taken before the limit and
    // the call comes after it.
    h().wait(61);
    call(true);
    h().tap("take");
    h().wait(0.5);
    // The round must be over before the next tap, or play() could fail because of the running
    // round and not the limit.
    ASSERT_FALSE(flipping());
    // The stake brought 100 down to 90, so anything above 90 shows that the win was paid.
    const float after = balance();
    EXPECT_GT(after, 90.0f) << "the round begun before the limit was paid";
    EXPECT_FALSE(play());
    EXPECT_EQ(balance(), after);
    EXPECT_EQ(refusal(), limits::kSessionReached);
}

TEST_F(Limits, DailyLossLimitCountsSettledLossesAndHoldsAcrossARestart) {
    testing::PersistentDir dir;
    restart(dir);
    settings();
    h().text(limits::kLossField, "15");
    chests();
    // The limit looks at losses already settled, not at what the next stake could lose. With 10
    // lost the second bet is allowed, though losing it makes 20 against a limit of 15; only the
    // third is refused.
    ASSERT_TRUE(play());
    call(false);
    ASSERT_TRUE(play()) << "a loss of 10 is under the limit";
    call(false);
    EXPECT_FALSE(play()) << "a loss of 20 has reached it";
    EXPECT_EQ(refusal(), limits::kLossReached);
    EXPECT_EQ(balance(), 80.0f);

    restart(dir);
    chests();
    EXPECT_FALSE(play()) << "the day's loss survives a restart";

    // The loss was counted yesterday, and the clock is true: a new day counts from 0.
    const int64_t day = std::stoll(prefs().getString(keys::kLimitLossDay));
    // Moving the stored date back by one turns today's loss into yesterday's without touching the
    // clock, which would count as a moved clock.
    prefs().setString(keys::kLimitLossDay, std::to_string(day - 1));
    restart(dir);
    chests();
    EXPECT_TRUE(play()) << "a new day counts from 0";
}

TEST_F(Limits, AMovedClockNeverEndsTheDayOfALossLimit) {
    testing::PersistentDir dir;
    restart(dir);
    settings();
    h().text(limits::kLossField, "15");
    chests();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(play());
        call(false);
    }
    ASSERT_FALSE(play());

    engine().clock.move(86'400);
    EXPECT_FALSE(play()) << "moved forward a day while the game runs";
    // Two days back from one day ahead leaves the clock one day behind the true time.
    engine().clock.move(-2 * 86'400);
    EXPECT_FALSE(play()) << "set back a day while the game runs";

    restart(dir);
    // The restart put the clock right, so this move leaves it a full day ahead. Added to the
    // earlier shift of minus one day, it would only have brought it back to the true time.
    engine().clock.move(86'400);
    open();  // the lobby's clock check finds the device a day ahead
    chests();
    EXPECT_FALSE(play()) << "moved forward a day before a start";
    EXPECT_EQ(refusal(), limits::kLossReached);
    EXPECT_EQ(balance(), 100.0f);

    // Losses counted on a clock that ran days ahead unnoticed: the true clock keeps them, on
    // today's date, rather than waiting for that day or giving them back.
    const int64_t today = std::stoll(prefs().getString(keys::kLimitLossDay));
    prefs().setString(keys::kLimitLossDay, std::to_string(today + 5));
    restart(dir);
    chests();
    EXPECT_FALSE(play());
    EXPECT_EQ(prefs().getString(keys::kLimitLossDay), std::to_string(today));
}

TEST_F(Limits, CoolOffRefusesEveryStakePointYetTheBonusStillPays) {
    settings();
    h().tap(limits::kCoolOffButtons[0]);
    EXPECT_NE(h().textOf(limits::kCoolOffStatus).find("Cool-off until "), std::string::npos);
    h().tap(limits::kSettingsClose);

    h().tap("BankIcon");
    const float before = balance();
    h().tap("CollectButton");
    EXPECT_EQ(balance(), before + 250.0f) << "the daily bonus pays during a cool-off";

    chests();
    EXPECT_FALSE(play());
    EXPECT_EQ(refusal(), limits::kCoolOffRunning);

    BalanceMemory::shared.balance = 1000;
    h().load("GameScene");
    h().tap("chips2");  // 100 on the table
    h().tap("btnDeal");
    EXPECT_FALSE(blackjack::Game::shared.GStart);
    // Chips put on the table leave the balance, so the two are added up: nothing may be lost,
    // however the 100 is split between them after the refused deal.
    EXPECT_EQ(balance() + static_cast<float>(blackjack::Game::shared.chips), 1000.0f);
    EXPECT_EQ(refusal(), limits::kCoolOffRunning);
    h().tap("btnCancel");
    EXPECT_EQ(balance(), 1000.0f) << "the chips of a refused deal come back";

    h().load("Slot");
    ASSERT_EQ(balance(), 1000.0f);
    // Makes sure that the cool-off still runs after the scene changes, so that the unchanged
    // balance below can be put down to it.
    ASSERT_TRUE(limits::coolOffActive());
    h().tap("spin");
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(h().object("Slot").get<slot::Slot>()->state, slot::SlotState::ready);
    EXPECT_EQ(refusal(), limits::kCoolOffRunning);
}

TEST_F(Limits, CoolOffSurvivesARestartAndAMovedClockAndEndsOnTime) {
    testing::PersistentDir dir;
    restart(dir);
    settings();
    h().tap(limits::kCoolOffButtons[0]);

    restart(dir);
    EXPECT_TRUE(h().active(limits::kCoolOffBanner));
    EXPECT_EQ(h().textOf(limits::kCoolOffBannerText).rfind("Cool-off until ", 0), 0u);
    chests();
    EXPECT_FALSE(play()) << "after a restart";

    // Two hours is well past the end of the one-hour cool-off, so a check against the device clock
    // alone would let the bet through.
    engine().clock.move(2 * 3600);
    EXPECT_FALSE(play()) << "the clock moved past its end while the game runs";

    restart(dir);
    engine().clock.move(2 * 3600);
    open();  // the lobby's clock check sees the network's time
    chests();
    EXPECT_FALSE(play()) << "the clock moved past its end before a start";

    restart(dir);
    // One second more than the hour. Time passes here by waiting and not by moving the clock, so
    // it counts towards the end.
    h().wait(3601);
    chests();
    EXPECT_TRUE(play()) << "an hour later on a true clock";
    EXPECT_FALSE(prefs().hasKey(keys::kCoolOffEnd));
}

TEST_F(Limits, ACoolOffStartedOnAClockSetBackLastsItsWholeLength) {
    testing::PersistentDir dir;
    restart(dir);
    // Taken from this clock, the end would be a day ago plus an hour, which is 23 hours in the
    // past once the clock is right, and the cool-off would be over before it began.
    engine().clock.move(-86'400);
    open();  // the clock check finds the device a day behind
    settings();
    h().tap(limits::kCoolOffButtons[0]);

    restart(dir);  // the clock put right
    chests();
    EXPECT_FALSE(play()) << "an hour's cool-off measured from the true time, not from a day ago";
    h().wait(3601);
    EXPECT_TRUE(play()) << "it ends an hour after it began";
}

TEST_F(Limits, TheCoolOffLineAndTheOfflineBannerShowApart) {
    settings();
    h().tap(limits::kCoolOffButtons[0]);
    h().tap(limits::kSettingsClose);
    engine().internetReachable = false;
    open();
    h().frames(3);
    ASSERT_TRUE(h().active("ConnectBanner"));
    ASSERT_TRUE(h().active(limits::kCoolOffBanner));
    // The bottom and top edge of an object, taking its position as the centre: a centre of 4 and a
    // height of 1 give 3.5 and 4.5. Two boxes are apart when one ends at or below the start of the
    // other, so touching edges pass.
    const auto box = [this](std::string_view name) {
        const platform::GameObject& o = h().object(name);
        const platform::Vec2 c = o.worldPosition();
        return std::pair{c.y - o.size.y * 0.5f, c.y + o.size.y * 0.5f};
    };
    const auto [offLo, offHi] = box("ConnectBanner");
    const auto [coolLo, coolHi] = box(limits::kCoolOffBanner);
    EXPECT_TRUE(coolHi <= offLo || coolLo >= offHi) << "the cool-off line covers the offline banner";

    engine().internetReachable = true;
    h().frames(3);
    ASSERT_FALSE(h().active("ConnectBanner"));
    // The line's own place is centred where the offline banner stood, which is why it has to move
    // while both are shown.
    EXPECT_FLOAT_EQ(h().object(limits::kCoolOffBanner).worldPosition().y, (offLo + offHi) * 0.5f)
        << "alone, it takes its own place again";
}

TEST_F(Limits, RealityCheckComesBetweenRoundsAndContinueOrLeave) {
    settings();
    h().tap(limits::kRealitySetting);
    EXPECT_EQ(limits::State::shared.realityMinutes, 15);
    EXPECT_EQ(prefs().getString(keys::kRealityCheckMinutes), "15");
    chests();
    // The stake goes in a second before the 15 minutes are up, and the two seconds after it carry
    // the open round past them.
    h().wait(14 * 60 + 59);
    ASSERT_TRUE(play());
    h().wait(2);
    call(false);
    EXPECT_FALSE(h().tryObject(limits::kRealityPanel) && h().active(limits::kRealityPanel))
        << "never in the middle of a round";

    // The check takes the place of the bet: the tap brings up the panel and no stake leaves the
    // balance, which stays at the 90 left by the lost round.
    EXPECT_FALSE(play()) << "the next bet waits for the check";
    EXPECT_EQ(balance(), 90.0f);
    ASSERT_TRUE(h().active(limits::kRealityPanel));
    EXPECT_EQ(h().textOf(limits::kRealityText), "You have played 15 min this session. Net result: -10.00");
    h().tap(limits::kRealityContinue);
    EXPECT_FALSE(h().active(limits::kRealityPanel));
    EXPECT_TRUE(play());
    call(false);

    h().wait(15 * 60);
    EXPECT_FALSE(play());
    // Loading a scene doesn't count as an answer. The check stays due and meets the next bet
    // there, with the balance back at 100.
    chests();  // left without an answer
    EXPECT_FALSE(play()) << "the check waits for its answer in any game";
    ASSERT_TRUE(h().active(limits::kRealityPanel));
    h().tap(limits::kRealityLeave);
    h().frames(2);
    EXPECT_EQ(sceneName(), "Main");
}

TEST_F(Limits, ADamagedSettingFallsBackToItsDefaultWithOneLogLine) {
    testing::PersistentDir dir;
    restart(dir);
    prefs().setString(keys::kRealityCheckMinutes, "20");
    prefs().setString(keys::kSessionLimitMinutes, "ten");
    prefs().setString(keys::kDailyLossLimit, "-5");
    prefs().setString(keys::kLanguage, "xx");
    restart(dir);
    chests();
    // Longer than the damaged 20 minutes and than a "ten" read as 10, so either value would stop
    // the bet if it were used.
    h().wait(30 * 60);
    EXPECT_TRUE(play());
    for (std::string_view k :
         {keys::kRealityCheckMinutes, keys::kSessionLimitMinutes, keys::kDailyLossLimit, keys::kLanguage})
        EXPECT_EQ(said(fmt::format("\"{}\"", k)), 1) << k;
}

TEST_F(Limits, SoundAndLanguageAreKeptUnderTheirOwnKeys) {
    testing::PersistentDir dir;
    restart(dir);
    settings();
    h().tap(limits::kSoundSetting);
    h().tap(limits::kLanguageSetting);
    h().tap(limits::kLanguageSetting);
    EXPECT_EQ(prefs().getString(keys::kLanguage), "cs");
    restart(dir);
    // Asks the running engine and not the store, which shows that the kept values are applied at
    // the start and not merely saved.
    EXPECT_TRUE(engine().audio().muted);
    EXPECT_EQ(engine().locale().language(), "cs");
}

}  // namespace
}  // namespace casino
