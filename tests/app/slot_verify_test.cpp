// The slot machines' rounds settled again through the engine's weights and win computation:
// seeded spins of every machine (stopped at any moment, left mid-spin, runs of free spins,
// a run cut by another game) verify with their payout; an edited and resealed row fails on
// its own line; a damaged actions text fails cleanly; the themed machine's jackpot pays the
// amount the record keeps, said to be the ticker's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/round_rules.h"
#include "core/rounds/recorded_draws.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/slot.h"
#include "games/slot/spin_replay.h"
#include "platform/history.h"
#include "platform/round_stream.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"
#include "support/played_rounds.h"

namespace casino {
namespace {

class SlotVerify : public testing::PlayedRounds {
protected:
    void SetUp() override {
        testing::PlayedRounds::SetUp();
        BalanceMemory::shared.balance = 100000;
    }
    /// Plays the run of free spins left in the fruit machine to its end.
    void finishRun() {
        for (int i = 0; i < 60 && slot::Slot::shared.FSCount > 0; ++i) play("tap spin\nwait 3\n");
        play("wait 4\n");
    }
    static bool isRun(const platform::PlayRecord& p) { return p.outcome.rfind("free spins", 0) == 0; }
    static bool isSlot(const platform::PlayRecord& p) {
        return p.scene == "Slot" || p.scene == "RidedEzar" || p.scene == "SlotChooser";
    }
};

TEST_F(SlotVerify, SeededSpinsOfEveryMachineSettleAgainWhenStoppedAtAnyMoment) {
    // The reels draw at every step and a stop cuts the steps short: whenever the player
    // stops, the cells that stand are each reel's last draws.
    // Every line played, so that spins win.
    std::string fruit = "scene Slot\nframes 10\n";
    for (int i = 0; i < 30; ++i) fruit += "tap minus2\n";
    for (int frame = 1; frame <= 24; ++frame) fruit += fmt::format("tap spin\nframes {}\ntap spin\nwait 3\n", frame);
    play(fruit);
    play("scene RidedEzar\nframes 10\ntap SpinButton\nwait 4\ntap SpinButton\nframes 5\ntap SpinButton\nwait 4\n");
    play("scene SlotChooser\nframes 10\ntap \"5-Reel 2D Slot\"\nframes 2\ntap Spin\nwait 3.5\n");
    play("scene SlotChooser\nframes 10\ntap \"3-Reel 2D Slot\"\nframes 2\ntap Spin\nwait 3.5\n");
    // A spin left while its reels turn pays nothing.
    play("scene Slot\nframes 10\ntap spin\nframes 20\nscene Main\nframes 5\n");
    // A run of free spins played to its end, on the free-spin table.
    slot::Slot::shared.FSCount = 3;
    play("scene Slot\nframes 10\n");
    finishRun();

    int settled = 0, runs = 0, left = 0;
    bool won = false;
    for (const platform::PlayRecord& p : plays()) {
        if (!isSlot(p)) continue;
        const rounds::Check c = check(p);
        EXPECT_EQ(c.result, rounds::CheckResult::matches) << p.scene << " " << p.outcome << ": " << c.line;
        EXPECT_NE(c.line.find("; the rules pay "), std::string::npos) << c.line;
        ++settled;
        runs += isRun(p) ? 1 : 0;
        left += p.outcome == "left mid-round" ? 1 : 0;
        if (p.win > 0 && !isRun(p) && !won) {
            // `casino replay` shows the screen the standing draws make, and what it pays.
            std::ostringstream steps;
            app::checkRound(p, rounds::secretFor(p.serverHash), &steps);
            EXPECT_NE(steps.str().find(fmt::format("table; the screen at rest:\n")), std::string::npos) << steps.str();
            EXPECT_NE(steps.str().find(fmt::format("  pays {}", p.win)), std::string::npos) << steps.str();
        }
        won = won || (p.win > 0 && !isRun(p));
    }
    EXPECT_GE(settled, 15);
    EXPECT_GE(runs, 1);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(won) << "no paid spin won: the pay is never compared with a win";
}

TEST_F(SlotVerify, ARunCutByAnotherGameChecksTheSpinsItsRoundHolds) {
    slot::Slot::shared.FSCount = 6;
    play("scene Slot\nframes 10\ntap spin\nwait 2.5\n");
    const int playedBefore = 6 - slot::Slot::shared.FSCount;
    ASSERT_GT(playedBefore, 0);
    ASSERT_GT(slot::Slot::shared.FSCount, 0);
    // Another game's stake sets the run's round aside; back in the machine the later spins
    // draw a round of their own.
    play("scene Tower\nwait 1\ntap PlayBig\nwait 0.2\ntap 1\nwait 0.5\ntap take\nwait 1\n");
    play("scene Slot\nframes 10\n");
    finishRun();

    const platform::PlayRecord* run = nullptr;
    const std::vector<platform::PlayRecord> all = plays();
    for (const platform::PlayRecord& p : all)
        if (isRun(p)) run = &p;
    ASSERT_NE(run, nullptr);
    // The earlier spins' draws are not in this record: what they won stands on the row alone.
    EXPECT_NE(run->actions.find(fmt::format("earlier={} ", playedBefore)), std::string::npos) << run->actions;
    const rounds::Check c = check(*run);
    EXPECT_EQ(c.result, rounds::CheckResult::matches) << c.line;
    EXPECT_NE(c.line.find(fmt::format("the run's first {} spins drew in a round set aside", playedBefore)),
              std::string::npos)
        << c.line;
    for (const platform::PlayRecord& p : all)
        if (p.scene == "Tower") {
            EXPECT_EQ(check(p).result, rounds::CheckResult::matches) << check(p).line;
        }
}

void replace(std::string& text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << text;
    text.replace(at, from.size(), to);
}

TEST_F(SlotVerify, AResealedEditOrADamagedActionsTextFailsOnItsOwnLine) {
    play("scene Slot\nframes 10\ntap spin\nwait 3\n");
    slot::Slot::shared.FSCount = 2;
    play("scene Slot\nframes 10\n");
    finishRun();
    const std::vector<platform::PlayRecord> all = plays();
    const platform::PlayRecord* spin = nullptr;
    const platform::PlayRecord* run = nullptr;
    for (const platform::PlayRecord& p : all) {
        if (p.outcome.rfind("spin, won", 0) == 0 && !spin) spin = &p;
        if (isRun(p)) run = &p;
    }
    ASSERT_TRUE(spin && run);
    platform::ServerSeed secret{};
    const std::string secretHex = rounds::secretFor(spin->serverHash);
    ASSERT_TRUE(platform::fromHex(secretHex, secret.data(), secret.size()));
    // The first cell of reel 1 names the draw at place `first`.
    const std::string word = spin->actions.substr(spin->actions.find("spins=") + 6);
    std::vector<std::string> f;
    std::istringstream parts(word);
    for (std::string x; std::getline(parts, x, ':');) f.push_back(x);
    ASSERT_GE(f.size(), 6u) << word;
    const std::string first = f[4].substr(0, f[4].find(','));
    const std::string second = f[4].substr(first.size() + 1, f[4].find(',', first.size() + 1) - first.size() - 1);

    struct Edit {
        bool onRun;
        std::function<void(platform::PlayRecord&)> change;
        std::string_view line;
    };
    const Edit edits[] = {
        {false, [](platform::PlayRecord& p) { p.win += 5; }, "fails: the rules pay "},
        {false, [](platform::PlayRecord& p) { p.outcome = "spin, won 900"; }, "fails: the rules give \"spin, won"},
        {false, [](platform::PlayRecord& p) { replace(p.actions, "fruit:1:1:", "fruit:2:1:"); },
         "fails: the spin plays 2 lines at 1, which is not the stake of 1"},
        {false, [&](platform::PlayRecord& p) { replace(p.actions, first + "," + second, second + "," + first); },
         "fails: spin 1: reel 1's cells are not its draws in the order they fell"},
        {false, [&](platform::PlayRecord& p) { replace(p.actions, ":" + first + ",", ":99999,"); },
         "fails: spin 1: reel 1, row 1 was not drawn by the spin"},
        {false, [](platform::PlayRecord& p) { replace(p.actions, "fruit:", "fr.uit:"); },
         "fails: spin 1 names no machine"},
        {false, [](platform::PlayRecord& p) { replace(p.actions, "fruit:", "nosuchmachine:"); },
         "fails: spin 1's machine 'nosuchmachine' cannot settle it"},
        {false, [&](platform::PlayRecord& p) { p.actions.resize(p.actions.find(':' + first) + 3); },
         "fails: spin 1 cannot be read"},
        {false, [](platform::PlayRecord& p) { p.actions = "v1 kind=paid spins=fruit:x:1:0-1:2:0"; },
         "fails: spin 1 cannot be read"},
        {false, [](platform::PlayRecord& p) { p.actions = "v1 kind=bonus spins="; },
         "fails: the slot round's actions cannot be read"},
        {false, [](platform::PlayRecord& p) { p.actions = "v1 kind=paid spins=/"; },
         "fails: the slot round's spins cannot be read"},
        {false, [](platform::PlayRecord& p) { p.actions += ":7=100"; },
         "fails: spin 1 records a pay of 100 for set 7 that the draws do not show"},
        {true, [](platform::PlayRecord& p) { replace(p.actions, "left=2 ", "left=3 "); },
         "fails: the rules give \"free spins, won"},
        {true, [](platform::PlayRecord& p) { replace(p.actions, "left=2 ", "left=1 "); },
         "fails: the run's free spins ran out at spin 1, yet it went on"},
        {true, [](platform::PlayRecord& p) { replace(p.actions, "lines=1 ", "lines=5 "); },
         "fails: free spin 1 plays 1 x 1, not the run's 5 x 1"},
        {true, [](platform::PlayRecord& p) { p.stake = 1; }, "fails: the run of free spins cannot be read"},
    };
    ASSERT_EQ(check(*spin).result, rounds::CheckResult::matches) << check(*spin).line;
    ASSERT_EQ(check(*run).result, rounds::CheckResult::matches) << check(*run).line;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.line);
        platform::PlayRecord p = e.onRun ? *run : *spin;
        const std::string drawsText = p.draws.substr(0, p.draws.rfind('|'));
        e.change(p);
        p.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(p, drawsText));
        const rounds::Check c = app::checkRound(p, secretHex);
        EXPECT_EQ(c.result, rounds::CheckResult::fails) << c.line;
        EXPECT_EQ(c.line.rfind(e.line, 0), 0u) << c.line;
    }
}

// The themed machine in play: a queued screen with six Treasure symbols on the last two
// reels (so no anticipation changes the steps) pays the ticker's jackpot, and the record
// keeps that amount for the rules. The queue makes the round not checkable by its seeds, so
// the rules are asked on their own.
TEST_F(SlotVerify, TheThemedMachinesJackpotRecordsTheTickersAmount) {
    play("scene RidedEzar\nframes 10\ntap SpinButton\nwait 4\n");
    std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 1u);
    // Where each cell's draw falls in a spin of this machine left to run its course.
    const std::string word = all[0].actions.substr(all[0].actions.find("spins=") + 6);
    std::vector<std::string> f, cells;
    std::istringstream parts(word);
    for (std::string x; std::getline(parts, x, ':');) f.push_back(x);
    ASSERT_GE(f.size(), 6u) << word;
    std::istringstream cellText(f[4]);
    for (std::string x; std::getline(cellText, x, ',');) cells.push_back(x);
    ASSERT_EQ(cells.size(), 25u);
    const size_t spinDraws = std::stoul(f[3].substr(f[3].find('-') + 1));
    // 1 draws an Amphora, 35 a Treasure on every reel of this machine. Reel 5 turns alone at
    // the end, so its rows stand still from spin to spin; reel 4's visible rows move by a
    // draw or so with the frames, and every draw around them is made a Treasure (reel 5's
    // among them scroll away, reel 3's last one is its hidden top row).
    std::vector<int> queue(spinDraws, 1);
    auto at = [&](int reel, int row) { return std::stoul(cells.at(static_cast<size_t>(reel * 5 + row))); };
    for (size_t d = at(3, 3) - 3; d <= at(3, 1) + 3; ++d) queue.at(d) = 35;
    for (int row = 1; row <= 3; ++row) queue.at(at(4, row)) = 35;
    std::string rng = "rng";
    for (const int v : queue) rng += fmt::format(" {}", v);
    play(rng + "\ntap SpinButton\nwait 4\n");

    all = plays();
    ASSERT_EQ(all.size(), 2u);
    const platform::PlayRecord& p = all[1];
    EXPECT_FALSE(p.checkable);
    EXPECT_NE(p.actions.find(":7="), std::string::npos) << "the ticker's amount is kept: " << p.actions;
    std::vector<platform::Random::Draw> draws;
    ASSERT_TRUE(rounds::parseDraws(std::string_view(p.draws).substr(0, p.draws.rfind('|')), draws));
    const app::RulesCheck r = app::settleAgain(p, draws);
    EXPECT_EQ(r.result, app::RulesResult::matches) << r.line;
    EXPECT_NE(r.line.find("is the ticker's amount, which the seeds do not vouch for"), std::string::npos) << r.line;
}

// The jackpot's rule on its own: a screen of five "Treasure" symbols made from draws given
// here, the rest of the screen paying nothing.
TEST(SlotJackpot, PaysTheAmountTheRecordKeepsAndSaysTheSeedsDoNotVouchForIt) {
    const slot::LoadResult loaded = slot::loadSlotMachine(slot::machinePath("ridedezar"));
    ASSERT_TRUE(loaded) << loaded.error;
    slot::SlotConfig config = loaded.machine->slot;
    const slot::ReelModel model(config);
    constexpr int kAmphora = 0, kScorpion = 1, kSnake = 2, kTreasure = 8;
    const int h = config.reelHeight;
    auto screen = [&](int treasures) {
        std::vector<platform::Random::Draw> draws(static_cast<size_t>(model.reels() * h));
        std::string cells;
        int placed = 0;
        for (int reel = 0; reel < model.reels(); ++reel) {
            int total = 0;
            const uint8_t* table = model.plainDraws(reel, total);
            for (int row = 0; row < h; ++row) {
                const bool visible = row >= config.reelIndent && row < h - config.reelIndent;
                int symbol = reel == 0 ? kAmphora : reel == 1 ? kScorpion : kSnake;
                if (visible && reel >= 2 && placed < treasures) symbol = kTreasure, ++placed;
                // The top cell is the reel's latest draw.
                const int at = reel * h + (h - 1 - row);
                platform::Random::Draw& d = draws[static_cast<size_t>(at)];
                d.integer = true;
                d.lo = 1;
                d.hi = total + 1;
                for (int a = 1; a <= total && d.value == 0; ++a)
                    if (table[a - 1] == symbol) d.value = a;
                cells += fmt::format("{}{}", cells.empty() ? "" : ",", at);
            }
        }
        return std::pair{draws, cells};
    };
    struct Case {
        int treasures;
        std::string_view tail;  ///< the spin word's won and changed pays
        std::string_view result;
    };
    const Case cases[] = {
        {5, "1234:7=1234", "the jackpot's 1234 is the ticker's amount, which the seeds do not vouch for"},
        // The ticker may show the table's own pay: the listener then changes nothing.
        {5, "100", "the jackpot's 100 is the ticker's amount"},
        {4, "1234:7=1234", "records a pay of 1234 for set 7 that the draws do not show"},
        {5, "1300:7=1234", "the rules pay 1234 for its draws, the record says 1300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const auto [draws, cells] = screen(c.treasures);
        const std::string word = fmt::format("ridedezar:1:1:0-{}:{}:{}", draws.size(), cells, c.tail);
        slot::SpinsRecord record;
        record.spins = word;
        const rounds::RecordedDraws rng(draws);
        const slot::SpinsSettled s = slot::settleSpins(record, 1, rng);
        EXPECT_NE((s.ok ? s.note : s.why).find(c.result), std::string::npos) << s.why << s.note;
        if (s.ok) {
            EXPECT_EQ(s.win, c.tail == "100" ? 100 : 1234);
        }
    }
}

}  // namespace
}  // namespace casino
