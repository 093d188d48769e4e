// Quick play and reduced motion change how a round looks and how long it takes, never what it
// draws or pays: every game plays the same taps with each setting and must draw the same
// values from the same ranges, record the same plays and leave the same balance.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/comfort/comfort.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/card.h"
#include "platform/engine.h"
#include "platform/history.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

struct Round {
    std::string_view scene;
    std::string_view script;  ///< its first line loads the scene; its waits suit normal speed
    bool quickens = true;     ///< false: a machine that keeps its own pace (see below)
};

// Two rounds a game where a second one is cheap, so that what a round leaves behind (the
// wheel's angle, the slot's reels, the deck) carries into the next at either speed.
constexpr Round kRounds[] = {
    {"Chests", "scene Chests\nwait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\ntap TailsB\nwait 2\n"
               "tap PlayBig\nwait 0.5\ntap HeadsB\nwait 2\n"},
    {"Slot", "scene Slot\nframes 10\ntap spin\nwait 5\ntap spin\nwait 5\n"},
    // Its jackpots take a draw of the shared generator every frame, between the reels' draws,
    // so it keeps its pace: sped up, the same taps would meet other reels.
    {"RidedEzar", "scene RidedEzar\nwait 2\ntap SpinButton\nwait 5\n", false},
    {"SlotChooser", "scene SlotChooser\nframes 10\ntap \"5-Reel 2D Slot\"\nframes 2\ntap Spin\nwait 4\ntap Spin\nwait 4\n"},
    {"GameScene", "scene GameScene\nwait 1\ntap chips1\ntap btnDeal\nwait 3.5\ntap buttonHit\nwait 2\n"
                  "tap buttonStand\nwait 7\nrng dealer 8 21 2 9 3 4 10\ntap btnDeal\nwait 3.5\ntap buttonSplit\n"
                  "wait 3\ntap buttonStand\nwait 2\ntap buttonStand\nwait 10\n"},
    {"Crash", "scene Crash\nwait 1\ntap PlayBig\nwait 2\ntap take\nwait 4\ntap PlayBig\nwait 30\n"},
    {"Mines", "scene Mines\nwait 1\ntap PlayBig\ntap 3\nwait 0.6\ntap 12\nwait 0.6\ntap take\nwait 1.5\n"},
    {"Tower", "scene Tower\nwait 1\ntap PlayBig\nwait 0.3\ntap 2\nwait 0.6\ntap take\nwait 1.5\n"},
    {"Cannon", "scene Cannon\nwait 1\ntap PlayBig\nwait 0.5\ntap Target\nwait 2.5\n"},
    {"Computer", "scene Computer\nwait 1\ntap PlayBig\nwait 0.6\ntap More\nwait 1.5\n"},
    {"LuckyCards", "scene LuckyCards\nwait 1\ntap playbut\nwait 2.5\ntap Card1\nwait 1.5\n"},
    {"Nvuti", "scene Nvuti\nwait 1.2\ntap PlayBig\nwait 2\ntext chancetext 60\nframes 2\ntap More\nwait 2\n"},
    {"Sevens", "scene Sevens\ntap spinbut\nwait 2.5\ntap spinbut\nwait 2.5\n"},
    {"SevenDice", "scene SevenDice\npress More\nrelease More\ntap PlayBig\nwait 2.5\ntap PlayBig\nwait 2.5\n"},
    {"Wheel", "scene Wheel\ntap buttonPlay\nwait 8\ntap buttonPlay\nwait 8\n"},
};

enum class Mode { Normal, Quick, Reduced, Both };

class QuickPlay : public testing::CasinoTest {
protected:
    /// Plays `r` from a fresh start in `mode`; returns every draw and recorded play, in order.
    std::string play(const Round& r, Mode mode) {
        h_.reset();
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
        BalanceMemory::shared.balance = 1000;
        comfort::State::shared.loaded = true;
        comfort::State::shared.quickPlay = mode == Mode::Quick || mode == Mode::Both;
        comfort::State::shared.reducedMotion = mode == Mode::Reduced || mode == Mode::Both;

        std::string transcript;
        auto watch = [&transcript](platform::Random& g, std::string_view tag) {
            g.onDraw = [&transcript, tag](double lo, double hi, double v) {
                transcript += fmt::format("{} [{}, {}] {}\n", tag, lo, hi, v);
            };
        };
        watch(engine().random, "rng");
        watch(engine().generators.try_emplace(std::string(blackjack::Dealer::kGenerator)).first->second, "dealer");
        std::istringstream script{std::string(r.script)};
        std::ostringstream out, err;
        EXPECT_EQ(platform::testing::runPlayScript(h(), script, out, err), 0) << err.str();
        engine().random.onDraw = nullptr;
        engine().generators[std::string(blackjack::Dealer::kGenerator)].onDraw = nullptr;

        const platform::History& history = engine().history();
        for (size_t i = 0; i < history.recentCount(); ++i) {
            const platform::PlayRecord& p = history.recent(i);
            transcript += fmt::format("play {} {} {} {} {}\n", p.scene, p.stake, p.win, p.balance, p.outcome);
        }
        transcript += fmt::format("balance {}\n", BalanceMemory::shared.balance);
        return transcript;
    }
};

/// The first line where `got` parts from `want`, with its number, or empty when they agree.
std::string firstDifference(const std::string& got, const std::string& want) {
    std::istringstream g(got), w(want);
    std::string a, b;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(g, a));
        const bool wantMore = static_cast<bool>(std::getline(w, b));
        if (!more && !wantMore) return {};
        if (!more || !wantMore || a != b)
            return fmt::format("line {}: got '{}', normal speed had '{}'", line, more ? a : "", wantMore ? b : "");
    }
}

TEST_F(QuickPlay, EveryGameDrawsAndPaysTheSameAtEitherSpeedAndWithReducedMotion) {
    for (const Round& r : kRounds) {
        SCOPED_TRACE(r.scene);
        const std::string normal = play(r, Mode::Normal);
        EXPECT_NE(normal.find("play "), std::string::npos) << "the script settles no round:\n" << normal;
        EXPECT_EQ(engine().time.time, engine().time.unscaledTime);

        EXPECT_EQ(firstDifference(play(r, Mode::Quick), normal), "") << "quick play";
        // Each step of a sped-up frame is a whole frame of game time: the round ran ahead of the clock.
        if (r.quickens)
            EXPECT_GT(engine().time.time, 1.5 * engine().time.unscaledTime) << "quick play did not speed the scene up";
        else
            EXPECT_EQ(engine().time.time, engine().time.unscaledTime);

        EXPECT_EQ(firstDifference(play(r, Mode::Reduced), normal), "") << "reduced motion";
        EXPECT_EQ(firstDifference(play(r, Mode::Both), normal), "") << "both";
    }
}

}  // namespace
}  // namespace casino
