// The play history as the player meets it: every game's settlement records one play that
// matches the wallet's movement, the profile tab's figures add up to what the wallet did in
// the session, the history outlives a restart, and clearing asks first.

#include "platform/history.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/odds_games.h"
#include "core/history/profile_section.h"
#include "core/history/recorder.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/game.h"
#include "platform/locale.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using platform::testing::Harness;
using Steps = std::function<void(Harness&)>;

/// Taps a button that the round may have put away already.
void tapIfLive(Harness& h, std::string_view name) {
    try {
        h.tap(name);
    } catch (const platform::testing::HarnessError&) {
    }
}

/// How a round of one game is played whatever the draws: `start` stakes and makes the first
/// move; `next(k)` makes the k-th further risky move (or just lets time pass); `take` cashes
/// out where the game has a take.
struct GameRound {
    const char* scene;
    Steps start;
    std::function<void(Harness&, int)> next;
    Steps take;
};

const std::vector<GameRound>& rounds() {
    static const std::vector<GameRound> r = {
        {"Chests",
         [](Harness& h) {
             h.tap("PlayBig");
             h.tap("HeadsB");
             h.wait(1.1);
         },
         [](Harness& h, int) {
             h.tap("HeadsB");
             h.wait(1.1);
         },
         [](Harness& h) { h.tap("take"); }},
        {"Crash", [](Harness& h) { h.tap("PlayBig"); }, [](Harness& h, int) { h.wait(0.25); },
         [](Harness& h) { h.tap("take"); }},
        {"Mines",
         [](Harness& h) {
             h.tap("PlayBig");
             h.tap("1");
         },
         [](Harness& h, int k) { h.tap(std::to_string(std::min(k + 1, 25))); }, [](Harness& h) { h.tap("take"); }},
        {"Tower",
         [](Harness& h) {
             h.tap("PlayBig");
             h.tap("1");
             h.wait(0.4);
         },
         [](Harness& h, int k) {
             h.tap(std::to_string(5 * std::min(k, 9) + 1));
             h.wait(0.4);
         },
         [](Harness& h) {
             h.tap("take");
             h.wait(0.1);
         }},
        {"Cannon",
         [](Harness& h) {
             h.tap("PlayBig");
             h.tap("Target");
             h.wait(1.1);
         },
         [](Harness& h, int) {
             h.tap("Target");
             h.wait(1.1);
         },
         [](Harness& h) { h.tap("take"); }},
        {"Computer",
         [](Harness& h) {
             h.tap("PlayBig");
             h.wait(0.5);
             h.tap("More");
         },
         [](Harness& h, int) { h.wait(0.1); }, [](Harness& h) { h.wait(0.1); }},
        {"LuckyCards",
         [](Harness& h) {
             // The table of multipliers is drawn once per scene load: a loss needs another card.
             static int pick = 0;
             h.tap("playbut");
             h.wait(2.0);
             h.tap("Card" + std::to_string(1 + pick++ % 6));
         },
         [](Harness& h, int) { h.wait(0.1); }, [](Harness& h) { h.wait(0.1); }},
        {"GameScene",
         [](Harness& h) {
             // The table clears up before it takes bets, then puts the last stake down again.
             for (int i = 0; i < 100 && blackjack::Game::shared.GStart; ++i) h.wait(0.1);
             if (blackjack::Game::shared.chips == 0) h.tap("chips1");
             h.tap("btnDeal");
             h.wait(3.1);
         },
         [](Harness& h, int) {
             tapIfLive(h, "buttonHit");
             h.wait(0.7);
         },
         [](Harness& h) {
             tapIfLive(h, "buttonStand");
             h.wait(0.5);
         }},
        {"Nvuti",
         [](Harness& h) {
             h.tap("PlayBig");
             h.wait(0.1);
         },
         [](Harness& h, int) { h.wait(0.1); }, [](Harness& h) { h.wait(0.1); }},
        {"Nvuti", [](Harness& h) { h.tap("More"); }, [](Harness& h, int) { h.wait(0.1); },
         [](Harness& h) { h.wait(0.1); }},
        {"Sevens",
         [](Harness& h) {
             h.tap("spinbut");
             h.wait(2.0);
         },
         [](Harness& h, int) { h.wait(0.2); }, [](Harness& h) { h.wait(0.2); }},
        {"SevenDice",
         [](Harness& h) {
             h.press("More");
             h.release("More");
             h.tap("PlayBig");
             h.wait(1.5);
         },
         [](Harness& h, int) { h.wait(0.2); }, [](Harness& h) { h.wait(0.2); }},
        {"Wheel",
         [](Harness& h) {
             h.press("Red");
             h.release("Red");
             h.tap("buttonPlay");
         },
         [](Harness& h, int) { h.wait(0.5); }, [](Harness& h) { h.wait(0.5); }},
    };
    return r;
}

class PlayHistory : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        prepare();
    }
    void prepare() {
        BalanceMemory::shared.balance = 1000;
        h().ads().interstitialLoaded = false;
    }
    platform::History& history() { return engine().history(); }
    float balance() const { return BalanceMemory::shared.balance; }
    /// The player's money: the balance and, at the blackjack table, the chips on it (the
    /// table puts the last stake down again as soon as a round settles).
    float money() {
        if (sceneName() != "GameScene") return balance();
        return balance() + static_cast<float>(blackjack::Game::shared.chips + blackjack::Game::shared.chips2);
    }

    /// Plays one round of `g` to its settlement, taking at the first chance or (`ride`)
    /// pressing on until the round ends by itself; false when it never settled.
    bool playRound(const GameRound& g, bool ride = false) {
        if (sceneName() != g.scene) h().load(g.scene);
        const uint64_t before = history().count();
        auto settled = [&] { return history().count() > before; };
        g.start(h());
        for (int k = 1; k <= 400 && !settled(); ++k) {
            if (!ride) g.take(h());
            if (!settled()) g.next(h(), k);
        }
        return settled();
    }

    void openProfile() {
        h().load("Main");
        h().tap("Profile");
    }
    static std::string f2(double v) { return platform::Locale::f2(static_cast<float>(v)); }
    /// The row of the per-game table that shows `scene`.
    static int rowOf(std::string_view scene) {
        const auto& table = history::theoreticalReturns();
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].scene == scene) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PlayHistory, EachGamesSettlementRecordsOnePlayThatMatchesTheWallet) {
    // Rounds alternately taken early and ridden to their end, until both a win and a loss
    // have settled: each way out of a round is a settlement of its own.
    for (const GameRound& g : rounds()) {
        SCOPED_TRACE(g.scene);
        h().load(g.scene);
        bool won = false, lost = false;
        for (int round = 0; round < 16 && !(won && lost); ++round) {
            SCOPED_TRACE(round);
            const float before = money();
            const uint64_t count = history().count();
            ASSERT_TRUE(playRound(g, round % 2 == 1));
            const float after = balance();
            h().wait(2);  // whatever still runs after the settlement records nothing more
            ASSERT_EQ(history().count(), count + 1);
            const platform::PlayRecord& p = history().recent(history().recentCount() - 1);
            EXPECT_EQ(p.scene, g.scene);
            EXPECT_EQ(p.stake, 10);
            EXPECT_NEAR(p.win, p.balance - before + 10, 1e-3) << p.outcome;
            // The blackjack table takes the next round's stake off the balance half a second on.
            if (sceneName() != "GameScene") {
                EXPECT_EQ(p.balance, after);
            }
            EXPECT_FALSE(p.outcome.empty());
            (p.win > 0 ? won : lost) = true;
        }
        EXPECT_TRUE(won);
        EXPECT_TRUE(lost);
    }
}

TEST_F(PlayHistory, ProfileFiguresAddUpToTheSessionsWalletMovement) {
    const float start = balance();
    int crash = 0, chests = 0;
    for (int i = 0; i < 6; ++i) {
        const GameRound& g = rounds()[i % 2];
        ASSERT_TRUE(playRound(g));
        (i % 2 == 0 ? chests : crash) += 1;
    }
    const float end = balance();
    // Leaving for the lobby saves the balance the lobby then loads.
    openProfile();
    ASSERT_TRUE(h().active("ProfileScroll"));

    double staked = 0, won = 0;
    for (size_t i = 0; i < history().recentCount(); ++i) {
        staked += history().recent(i).stake;
        won += history().recent(i).win;
    }
    EXPECT_EQ(staked, 60);
    EXPECT_NEAR(staked - won, start - end, 1e-3) << "the history accounts for every coin the wallet moved";
    EXPECT_EQ(h().textOf("StatsTotalPlays"), "6");
    EXPECT_EQ(h().textOf("StatsTotalStaked"), "60.00");
    EXPECT_EQ(h().textOf("StatsTotalWon"), f2(won));
    EXPECT_EQ(h().textOf("StatsTotalReturn"), fmt::format("{:.2f}%", won / staked * 100));

    const int row = rowOf("Crash");
    ASSERT_GE(row, 0);
    const std::string prefix = fmt::format("Stats{}", row);
    EXPECT_EQ(h().textOf(prefix + "Game"), "Crash");
    EXPECT_EQ(h().textOf(prefix + "Plays"), std::to_string(crash));
    EXPECT_EQ(h().textOf(prefix + "Staked"), f2(10.0 * crash));
    const auto* theory = history::theoreticalReturn("Crash");
    ASSERT_TRUE(theory && theory->rtp);
    EXPECT_EQ(h().textOf(prefix + "Theory"), fmt::format("{:.2f}%", *theory->rtp * 100));
    const int unplayed = rowOf("Tower");
    EXPECT_EQ(h().textOf(fmt::format("Stats{}Plays", unplayed)), "0");
    EXPECT_EQ(h().textOf(fmt::format("Stats{}Return", unplayed)), "—") << "no return of nothing staked";

    // The list, newest first, and the chart with a point per play.
    EXPECT_EQ(h().textOf("Play0Game"), "Crash");
    EXPECT_EQ(h().textOf("Play5Game"), "Coin Flip");
    EXPECT_TRUE(h().active("Play5"));
    EXPECT_FALSE(h().active("Play6"));
    EXPECT_FALSE(h().active("PlaysEmpty"));
    const auto* line = h().object("BalanceLine").get<platform::Polyline>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points.size(), 6u);
    double lo = history().recent(0).balance, hi = lo;
    for (size_t i = 0; i < history().recentCount(); ++i) {
        lo = std::min(lo, history().recent(i).balance);
        hi = std::max(hi, history().recent(i).balance);
    }
    EXPECT_EQ(h().textOf("BalanceLow"), f2(lo));
    EXPECT_EQ(h().textOf("BalanceHigh"), f2(hi));
}

TEST_F(PlayHistory, LeavingMidRoundRecordsTheLostStakeOnce) {
    struct Case {
        const char* scene;
        Steps start;  ///< stakes and leaves the round running
    };
    const Case cases[] = {
        {"Crash",
         [](Harness& h) {
             h.tap("PlayBig");
             h.wait(0.2);
         }},
        {"GameScene",
         [](Harness& h) {
             h.tap("chips1");
             h.tap("btnDeal");
             h.wait(1);
         }},
        {"Wheel",
         [](Harness& h) {
             h.press("Red");
             h.release("Red");
             h.tap("buttonPlay");
             h.wait(0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        h().load(c.scene);
        const float start = balance();
        const uint64_t before = history().count();
        c.start(h());
        openProfile();
        ASSERT_EQ(history().count(), before + 1);
        const platform::PlayRecord& p = history().recent(history().recentCount() - 1);
        EXPECT_EQ(p.scene, c.scene);
        EXPECT_EQ(p.stake, 10);
        EXPECT_EQ(p.win, 0);
        EXPECT_EQ(p.outcome, "left mid-round");
        EXPECT_NEAR(p.balance, start - 10, 1e-3) << "the balance the stake left, before the lobby loads its own";
        EXPECT_EQ(h().textOf("Play0Outcome"), "left mid-round");
    }

    // A round that settled is not left when the lobby opens.
    const uint64_t before = history().count();
    ASSERT_TRUE(playRound(rounds()[1]));
    openProfile();
    EXPECT_EQ(history().count(), before + 1);
}

TEST_F(PlayHistory, TheoreticalReturnsAreTheOddsSheetsExactFigures) {
    // The tab must show what `casino rtp` prints: the same table, the same defaults.
    const auto& sheet = app::oddsGames();
    const auto& shown = history::theoreticalReturns();
    EXPECT_GE(shown.size(), 12u) << "every game scene has its figure";
    for (const history::TheoreticalReturn& r : shown) {
        SCOPED_TRACE(r.scene);
        const auto it =
            std::find_if(sheet.begin(), sheet.end(), [&](const odds::Game& g) { return g.title == r.title; });
        ASSERT_NE(it, sheet.end());
        ASSERT_TRUE(it->exact);
        const std::optional<double> exact = it->exact(odds::resolveOptions(*it, {}));
        if (exact) {
            EXPECT_EQ(r.rtp, exact);
            EXPECT_FALSE(r.simulated);
        } else {
            // Blackjack's rules give no closed form: the tab shows a simulated figure, marked so.
            ASSERT_TRUE(r.rtp);
            EXPECT_TRUE(r.simulated);
            EXPECT_GT(*r.rtp, 0.9);
            EXPECT_LT(*r.rtp, 1.1);
        }
        EXPECT_TRUE(engine().registry().find(r.scene));
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [&](const auto& o) { return o.scene == r.scene; }), 1)
            << "one figure per scene";
    }
}

TEST_F(PlayHistory, HistoryOutlivesARestart) {
    testing::PersistentDir dir;
    restartOn(dir);
    prepare();
    ASSERT_TRUE(playRound(rounds()[1]));
    const platform::PlayRecord played = history().recent(0);
    restartOn(dir);
    EXPECT_EQ(history().count(), 1u);
    openProfile();
    EXPECT_EQ(h().textOf("StatsTotalPlays"), "1");
    EXPECT_EQ(h().textOf("Play0Outcome"), played.outcome);
    EXPECT_EQ(h().textOf("Play0Amounts"), f2(played.stake) + " → " + f2(played.win));
}

TEST_F(PlayHistory, ClearAsksFirstAndThenForgetsEveryPlayForGood) {
    testing::PersistentDir dir;
    restartOn(dir);
    prepare();
    ASSERT_TRUE(playRound(rounds()[1]));
    openProfile();
    EXPECT_FALSE(h().active(history::kConfirm));
    h().tap(history::kClearButton);
    EXPECT_TRUE(h().active(history::kConfirm));
    h().tap(history::kConfirmNo);
    EXPECT_FALSE(h().active(history::kConfirm));
    EXPECT_EQ(history().count(), 1u) << "keeping is keeping";

    const float kept = balance();
    h().tap(history::kClearButton);
    h().tap(history::kConfirmYes);
    EXPECT_FALSE(h().active(history::kConfirm));
    EXPECT_EQ(history().count(), 0u);
    EXPECT_EQ(h().textOf("StatsTotalPlays"), "0");
    EXPECT_FALSE(h().active("Play0"));
    EXPECT_TRUE(h().active("PlaysEmpty"));
    EXPECT_TRUE(h().active("BalanceEmpty"));
    EXPECT_EQ(balance(), kept) << "the balance is not history";

    restartOn(dir);
    EXPECT_EQ(history().count(), 0u);
}

TEST_F(PlayHistory, DragEndingOnTheClearButtonIsAScrollNotAClear) {
    ASSERT_TRUE(playRound(rounds()[1]));
    openProfile();
    h().drag(history::kClearButton, 1.0f);
    EXPECT_FALSE(h().active(history::kConfirm));
}

}  // namespace
}  // namespace casino
