// Seeded rounds of every game pinned by a hash: every draw of the shared generator and the
// dealer's (range and value), then every play the history recorded (stake, win, balance,
// outcome). A draw added, skipped or moved, or a settlement that pays differently, changes
// the hash, so a rework of a game's flow cannot quietly change what a seed replays.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/wallet/balance_memory.h"
#include "games/blackjack/card.h"
#include "platform/engine.h"
#include "platform/history.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"
#include "support/transcript.h"

namespace casino {
namespace {

struct Case {
    std::string_view scene;
    std::string_view script;  ///< a play script; its first line loads the scene
    uint64_t hash;            ///< FNV-1a of the transcript below
};

// Mostly seeded draws, so that the generators' own values are pinned too; blackjack queues a
// pair and a double to reach its split and double flows.
constexpr Case kCases[] = {
    {"Chests", "scene Chests\nwait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\ntap HeadsB\nwait 1.5\n",
     0xd558af21b34b38ba},
    {"Slot", "scene Slot\nframes 10\ntap spin\nwait 4\ntap spin\nwait 4\n", 0x9ec498b6c0e5796d},
    {"RidedEzar", "scene RidedEzar\nframes 10\ntap SpinButton\nwait 4\n", 0x844f58319343faa4},
    {"SlotChooser", "scene SlotChooser\nframes 10\ntap \"5-Reel 2D Slot\"\nframes 2\ntap Spin\nwait 3.5\n",
     0x40e9a0e6854ec447},
    {"GameScene",
     "scene GameScene\nwait 1\ntap chips1\ntap btnDeal\nwait 3.2\ntap buttonStand\nwait 6\n"
     "rng dealer 5 6 9 7 10\ntap btnDeal\nwait 3.2\ntap buttonDouble\nwait 8\n"
     "rng dealer 8 21 2 9 3 4 10\ntap btnDeal\nwait 3.2\ntap buttonSplit\nwait 3\ntap buttonHit\nwait 1.5\n"
     "tap buttonStand\nwait 10\n",
     0x483f1b6331fda685},
    {"Crash", "scene Crash\nwait 1\ntap PlayBig\nwait 1.5\ntap take\nwait 4\n", 0xc342f8247d2794c2},
    {"Mines", "scene Mines\nwait 1\ntap PlayBig\ntap 7\nwait 0.5\ntap take\nwait 1\n", 0x7d8343e8cb295460},
    {"Tower", "scene Tower\nwait 1\ntap PlayBig\nwait 0.2\ntap 1\nwait 0.5\ntap take\nwait 1\n", 0x2d65e3e46881caaa},
    {"Cannon", "scene Cannon\nwait 1\ntap PlayBig\nwait 0.4\ntap Target\nwait 2\n", 0xba97690c9bc1e483},
    {"Computer", "scene Computer\nwait 1\ntap PlayBig\nwait 0.5\ntap More\nwait 1\n", 0x2b6c81f7dbcc928a},
    {"LuckyCards", "scene LuckyCards\nwait 1\ntap playbut\nwait 2\ntap Card2\nwait 1\n", 0x62df9b6641b4d7fc},
    {"Nvuti", "scene Nvuti\nwait 1.2\ntap PlayBig\nwait 0.6\ntext chancetext 40\nframes 2\ntap Less\nwait 1\n",
     0x0af98fdb6df431cc},
    {"Sevens", "scene Sevens\ntap spinbut\nwait 2\ntap spinbut\nwait 2\n", 0x7b4fedcb3af0b4d8},
    {"SevenDice", "scene SevenDice\npress Less\nrelease Less\ntap PlayBig\nwait 2\n", 0x83915109b7c13b9e},
    {"Wheel", "scene Wheel\ntap buttonPlay\nwait 6\n", 0xfed421b634ba6748},
};

uint64_t fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

class ReplayGolden : public testing::CasinoTest {};

TEST_F(ReplayGolden, SeededRoundsOfEveryGameDrawAndSettleAsPinned) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scene);
        h_.reset();
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
        BalanceMemory::shared.balance = 1000;

        std::string transcript;
        testing::watchDraws(engine(), transcript);

        std::istringstream script{std::string(c.script)};
        std::ostringstream out, err;
        if (platform::testing::runPlayScript(h(), script, out, err) != 0) {
            ADD_FAILURE() << "the script of " << c.scene << " stopped: " << err.str();
            continue;
        }

        testing::writePlays(engine().history(), transcript);
        testing::stopWatchingDraws(engine());
        const uint64_t got = fnv1a(transcript);
        EXPECT_EQ(got, c.hash) << "The seeded round of " << c.scene
                               << " draws or settles differently. If that change is meant (a rule that now "
                                  "draws differently, on purpose), set this case's hash in "
                                  "tests/app/replay_golden_test.cpp to "
                               << fmt::format("0x{:016x}", got) << ". Its transcript:\n"
                               << transcript;
    }
}

}  // namespace
}  // namespace casino
