// Quick play and reduced motion change how a round looks and how long it takes, never what it
// draws or pays: every game plays the same taps with each setting and must draw the same
// values from the same ranges, record the same plays and leave the same balance.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/comfort/comfort.h"
#include "core/limits/settings_page.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/card.h"
#include "platform/engine.h"
#include "platform/history.h"
#include "platform/testing/play_script.h"
#include "platform/ui.h"
#include "support/casino_harness.h"
#include "support/transcript.h"

namespace casino {
namespace {

struct Round {
    std::string_view scene;
    std::string_view script;  ///< its first line loads the scene; its waits suit normal speed
};

// Two rounds a game where a second one is cheap, so that what a round leaves behind (the
// wheel's angle, the slot's reels, the deck) carries into the next at either speed.
constexpr Round kRounds[] = {
    {"Chests",
     "scene Chests\nwait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\ntap TailsB\nwait 2\n"
     "tap PlayBig\nwait 0.5\ntap HeadsB\nwait 2\n"},
    {"Slot", "scene Slot\nframes 10\ntap spin\nwait 5\ntap spin\nwait 5\n"},
    // Its jackpots tick every frame (four times as often sped up) on a generator of their own.
    {"RidedEzar", "scene RidedEzar\nwait 2\ntap SpinButton\nwait 5\ntap SpinButton\nwait 5\n"},
    {"SlotChooser",
     "scene SlotChooser\nframes 10\ntap \"5-Reel 2D Slot\"\nframes 2\ntap Spin\nwait 4\ntap Spin\nwait 4\n"},
    {"GameScene",
     "scene GameScene\nwait 1\ntap chips1\ntap btnDeal\nwait 3.5\ntap buttonHit\nwait 2\n"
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

/// Both settings as the settings page keeps them, read when the next scene is built.
void setSwitches(platform::testing::Harness& h, bool quick, bool reduced) {
    h.prefs().setString(keys::kQuickPlay, quick ? "1" : "0");
    h.prefs().setString(keys::kReducedMotion, reduced ? "1" : "0");
}

class QuickPlay : public testing::CasinoTest {
protected:
    /// A fresh start in `mode` with 1000 coins; the script `text` is run, and its failure reported.
    void begin(Mode mode, std::string_view text) {
        h_.reset();
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
        BalanceMemory::shared.balance = 1000;
        setSwitches(h(), mode == Mode::Quick || mode == Mode::Both, mode == Mode::Reduced || mode == Mode::Both);
        run(text);
    }
    void run(std::string_view text) {
        std::istringstream script{std::string(text)};
        std::ostringstream out, err;
        EXPECT_EQ(platform::testing::runPlayScript(h(), script, out, err), 0) << err.str();
    }

    /// Plays `r` from a fresh start in `mode`; returns every draw and recorded play, in order.
    std::string play(const Round& r, Mode mode) {
        begin(mode, "");
        std::string transcript;
        testing::watchDraws(engine(), transcript);
        run(r.script);
        testing::stopWatchingDraws(engine());
        testing::writePlays(engine().history(), transcript);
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
        EXPECT_GT(engine().time.time, 1.5 * engine().time.unscaledTime) << "quick play did not speed the scene up";

        EXPECT_EQ(firstDifference(play(r, Mode::Reduced), normal), "") << "reduced motion";
        EXPECT_EQ(firstDifference(play(r, Mode::Both), normal), "") << "both";
    }
}

// ---------------------------------------------------------------- reduced motion

struct Watched {
    std::string_view scene;
    std::string_view start;  ///< a play script that starts a round
    double seconds;          ///< how long the round's effects run after it
};

// Rounds with moves in them: cards dealt and flipped, a coin tossed, a rocket's launch and
// panels, cells and rows revealed, a cannon shot, dice rolled, the wheel's flash.
constexpr Watched kWatched[] = {
    {"GameScene", "scene GameScene\nwait 1\ntap chips1\ntap btnDeal\n", 4},
    {"Chests", "scene Chests\nwait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\ntap HeadsB\n", 2},
    {"Crash", "scene Crash\nwait 1\ntap PlayBig\n", 2.5},
    {"Mines", "scene Mines\nwait 1\ntap PlayBig\ntap 3\n", 1},
    {"Tower", "scene Tower\nwait 1\ntap PlayBig\nwait 0.3\ntap 2\n", 1},
    {"Cannon", "scene Cannon\nwait 1\ntap PlayBig\nwait 0.5\ntap Target\n", 2.5},
    {"LuckyCards", "scene LuckyCards\nwait 1\ntap playbut\nwait 2.5\ntap Card1\n", 1.5},
    {"SevenDice", "scene SevenDice\ntap PlayBig\n", 2.5},
    {"Wheel", "scene Wheel\ntap buttonPlay\n", 8},
};

/// The most places any one object of the scene stood in, frame by frame, over `seconds`.
int mostPlacesOfOneObject(platform::testing::Harness& h, double seconds) {
    std::map<const platform::GameObject*, std::set<std::pair<float, float>>> places;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        h.frames(1);
        h.engine().scene()->forEach([&places](platform::GameObject& o) {
            if (o.activeInHierarchy()) places[&o].insert({o.localPosition.x, o.localPosition.y});
        });
    }
    size_t most = 0;
    for (const auto& [o, p] : places) most = std::max(most, p.size());
    return static_cast<int>(most);
}

TEST_F(QuickPlay, ReducedMotionLetsNoObjectTravel) {
    for (const Watched& w : kWatched) {
        SCOPED_TRACE(w.scene);
        int most[2] = {0, 0};
        for (const bool reduced : {false, true}) {
            begin(reduced ? Mode::Reduced : Mode::Normal, w.start);
            most[reduced] = mostPlacesOfOneObject(h(), w.seconds);
        }
        // A move shows an object in a place or two on the way; a fade only where it starts and ends
        // (a card dealt and then fanned stands in three).
        EXPECT_GT(most[false], 6) << "nothing moves here: the case tests nothing";
        EXPECT_LE(most[true], 3);
    }
}

// A flash sped up by quick play would flicker: it goes with reduced motion and with quick play.
TEST_F(QuickPlay, ReducedMotionAndQuickPlayDropTheWheelsRimFlashAndTheCannonsMuzzleFlash) {
    struct Flash {
        std::string_view start;
        std::string_view object;
        double seconds;
        bool (*shows)(platform::GameObject&);
    };
    const Flash flashes[] = {
        {"scene Wheel\ntap buttonPlay\n", "anim", 8,
         [](platform::GameObject& o) { return o.get<platform::Shape>()->color.a > 0; }},
        {"scene Cannon\nwait 1\ntap PlayBig\nwait 0.5\ntap Target\n", "Flash", 2,
         [](platform::GameObject& o) { return o.activeInHierarchy(); }},
    };
    for (const Flash& f : flashes) {
        SCOPED_TRACE(f.object);
        for (const Mode mode : {Mode::Normal, Mode::Reduced, Mode::Quick}) {
            begin(mode, f.start);
            int shown = 0;
            for (int i = 0; i < static_cast<int>(f.seconds * 60); ++i) {
                h().frames(1);
                shown += f.shows(h().object(f.object));
            }
            if (mode == Mode::Normal) EXPECT_GT(shown, 0) << "the flash never shows: the case tests nothing";
            else EXPECT_EQ(shown, 0) << "frames with the flash on, mode " << static_cast<int>(mode);
        }
    }
}

// ---------------------------------------------------------------- the settings

class ComfortSettings : public testing::CasinoTest {
protected:
    void lobbySettings() {
        h().ads().interstitialLoaded = false;
        h().load("Main");
        h().frames(2);
        h().tap("Profile");
        h().tap(limits::kSettingsButton);
        ASSERT_TRUE(h().active(limits::kSettingsPage));
    }
    std::string caption(std::string_view row) { return h().textOf(fmt::format("{}Caption", row)); }
};

TEST_F(ComfortSettings, ANewPlayerPlaysAtNormalSpeedWithMotionAndNothingIsWritten) {
    lobbySettings();
    EXPECT_EQ(caption(comfort::kQuickPlaySetting), "Quick play: off");
    EXPECT_EQ(caption(comfort::kReducedMotionSetting), "Reduced motion: off");
    h().load("Chests");
    EXPECT_EQ(engine().quickSteps, 1);
    EXPECT_FALSE(engine().reducedMotion);
    EXPECT_FALSE(engine().prefs().hasKey(keys::kQuickPlay));
    EXPECT_FALSE(engine().prefs().hasKey(keys::kReducedMotion));
}

TEST_F(ComfortSettings, EachRowTurnsItsSettingOnAtOnceAndARestartKeepsIt) {
    struct Row {
        std::string_view row, key, on, off;
        bool (*applied)(const platform::Engine&);
    };
    const Row rows[] = {
        {comfort::kQuickPlaySetting, keys::kQuickPlay, "Quick play: on", "Quick play: off",
         [](const platform::Engine& e) { return e.quickSteps == comfort::kQuickSteps; }},
        {comfort::kReducedMotionSetting, keys::kReducedMotion, "Reduced motion: on", "Reduced motion: off",
         [](const platform::Engine& e) { return e.reducedMotion; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        testing::PersistentDir dir;
        restartOn(dir);
        lobbySettings();
        h().tap(r.row);
        EXPECT_EQ(caption(r.row), r.on);
        EXPECT_EQ(engine().prefs().getString(r.key), "1");
        EXPECT_TRUE(r.applied(engine())) << "it takes effect without a restart";

        restartOn(dir);
        h().load("Chests");
        EXPECT_TRUE(r.applied(engine())) << "kept across a restart";
        lobbySettings();
        EXPECT_EQ(caption(r.row), r.on);
        h().tap(r.row);
        EXPECT_EQ(caption(r.row), r.off);
        EXPECT_EQ(engine().prefs().getString(r.key), "0");
        EXPECT_FALSE(r.applied(engine()));
    }
}

TEST_F(ComfortSettings, ADamagedKeyFallsBackToOffWithOneLogLine) {
    engine().prefs().setString(keys::kQuickPlay, "yes");
    engine().prefs().setString(keys::kReducedMotion, "1");
    h().load("Chests");
    h().load("Mines");
    EXPECT_EQ(engine().quickSteps, 1);
    EXPECT_TRUE(engine().reducedMotion) << "the other setting is read as it is";
    int lines = 0;
    for (const auto& l : engine().log.lines()) lines += l.text.find("QuickPlay") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(engine().prefs().getString(keys::kQuickPlay), "yes") << "the damaged value is left for a look";
}

}  // namespace
}  // namespace casino
