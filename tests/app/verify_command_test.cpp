// Rounds checked again from their seeds: every game's seeded play verifies, an edited row
// fails with a line saying so, a round with a queued value is not checkable, and a history
// from before checkable rounds still opens.

#include "app/verify_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/round_rules.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/core/slot.h"
#include "platform/history.h"
#include "platform/round_stream.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"
#include "support/played_rounds.h"

namespace casino {
namespace {

// Plays short scripted rounds into a history on disk, closes the game, then runs the verify
// command over the same directory and reads its exit code and text. The scripts and the file edits
// share one directory, so each test moves between a running game that writes rows and a closed one
// whose database can be changed with plain SQL. A row that fails, an absent history and an unknown
// play number give exit code 1, while rows that match or are not checkable give 0. Edits that must
// get past the seal are sealed again with the secret read back through the row's hash.
struct Ran {
    int code = 0;
    std::string out, err;
};

// Without a play number the whole history is checked; with one, only that row is. Both streams are
// caught, since a failed row is told on `out` while an absent history or play is told on `err`.
Ran verify(const std::string& dir, std::optional<uint64_t> play = std::nullopt) {
    std::ostringstream out, err;
    Ran r;
    r.code = app::runVerify(dir, play, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Runs one or several statements separated by semicolons. Tests call it while no game is running
// on the file. The ASSERT leaves only this helper when the file does not open, so the calling test
// goes on with its row unchanged. sqlite3_free takes the null message of a successful run.
void exec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// One short round of every game on the run's own draws (the blackjack round stands).
constexpr std::string_view kRounds[] = {
    "scene Chests\nwait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\ntap HeadsB\nwait 1.5\n",
    "scene Slot\nframes 10\ntap spin\nwait 4\ntap spin\nwait 4\n",
    "scene RidedEzar\nframes 10\ntap SpinButton\nwait 4\n",
    "scene GameScene\nwait 1\ntap chips1\ntap btnDeal\nwait 3.2\ntap buttonStand\nwait 6\n",
    "scene Crash\nwait 1\ntap PlayBig\nwait 1.5\ntap take\nwait 4\n",
    "scene Mines\nwait 1\ntap PlayBig\ntap 7\nwait 0.5\ntap take\nwait 1\n",
    "scene Tower\nwait 1\ntap PlayBig\nwait 0.2\ntap 1\nwait 0.5\ntap take\nwait 1\n",
    "scene Cannon\nwait 1\ntap PlayBig\nwait 0.4\ntap Target\nwait 2\n",
    "scene Computer\nwait 1\ntap PlayBig\nwait 0.5\ntap More\nwait 1\n",
    "scene LuckyCards\nwait 1\ntap playbut\nwait 2\ntap Card2\nwait 1\n",
    "scene Nvuti\nwait 1.2\ntap PlayBig\nwait 0.6\ntext chancetext 40\nframes 2\ntap Less\nwait 1\n",
    "scene Sevens\ntap spinbut\nwait 2\ntap spinbut\nwait 2\n",
    "scene SevenDice\npress Less\nrelease Less\ntap PlayBig\nwait 2\n",
    "scene Wheel\ntap buttonPlay\nwait 6\n",
};

// The fixture's tests follow one order: restartOn(dir_) to start a game on the store, play
// scripts, then h_.reset() before the files are read by verify or edited by exec.
class Verify : public testing::PlayedRounds {
protected:
    /// Plays every game once on a store in `dir_`, then ends the process so the history is written.
    void playEveryGame() {
        restartOn(dir_);
        BalanceMemory::shared.balance = 1000;
        for (std::string_view s : kRounds) play(s);
        h_.reset();
    }
    // The database that exec edits directly; verify is given the directory, not this path.
    std::string historyFile() const { return (std::filesystem::path(dir_.str()) / "history.db").string(); }

    // Kept across restarts within a test, so play numbers and round counters run on from one
    // harness to the next.
    testing::PersistentDir dir_;
};

TEST_F(Verify, EveryGamesRoundsMatchTheirSeeds) {
    playEveryGame();
    const Ran r = verify(dir_.str());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // The count in front is left open, because some scripts spin more than once and the total is
    // not the number of games. The zeros and the line's end are fixed, so one failed or
    // uncheckable row breaks the match.
    EXPECT_NE(r.out.find(" matched, 0 failed, 0 not checkable\n"), std::string::npos) << r.out;
    // The totals alone would still look right if a script recorded nothing, so each scene must
    // appear by name. The bracket and the comma around it make the match cover the whole name.
    for (std::string_view scene : {"Chests", "Slot", "RidedEzar", "GameScene", "Crash", "Mines", "Tower", "Cannon",
                                   "Computer", "LuckyCards", "Nvuti", "Sevens", "SevenDice", "Wheel"})
        EXPECT_NE(r.out.find(fmt::format("({}, round", scene)), std::string::npos) << scene << " recorded no round\n"
                                                                                   << r.out;
}

// The games whose payout verify settles again from the draws and the recorded actions.
constexpr std::string_view kSettledAgain[] = {"Chests",    "Nvuti",      "SevenDice", "Sevens",   "Crash",
                                              "Computer",  "Mines",      "Tower",     "Cannon",   "Wheel",
                                              "GameScene", "LuckyCards", "Slot",      "RidedEzar"};

TEST_F(Verify, CoveredGamesRoundsSettleAgainThroughTheirRules) {
    playEveryGame();
    const Ran r = verify(dir_.str());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    std::istringstream lines(r.out);
    int settled = 0;
    for (std::string line; std::getline(lines, line);) {
        // A line names one scene, so it is counted at most once; lines such as the totals match
        // none and are passed over.
        for (std::string_view scene : kSettledAgain) {
            if (line.find(fmt::format("({}, round", scene)) == std::string::npos) continue;
            EXPECT_NE(line.find("; the rules pay "), std::string::npos) << line;
            ++settled;
        }
    }
    // Guards against the loop finding no round lines at all, in which case none of the
    // expectations above would have run. 14 is the number of names in kSettledAgain; games that
    // spin twice may add more.
    EXPECT_GE(settled, 14) << r.out;
}

// A run of free spins waits in its machine while the player plays another game: the other
// game's round must hold its own draws only (it took the run's draws into its record and
// failed its rules), and the run still records and matches its seeds.
TEST_F(Verify, AnotherGamePlayedDuringARunOfFreeSpinsKeepsItsRoundToItself) {
    BalanceMemory::shared.balance = 1000;
    // Set before the scene loads, so the tap on spin plays a free spin of a run already under way.
    // The count is shared state that stays while the player is in another scene.
    slot::Slot::shared.FSCount = 10;
    play("scene Slot\nframes 10\ntap spin\nwait 2\n");
    // Both bounds are needed for the case to mean anything: above 0 the run is still open when the
    // Tower round starts, and below 10 it has already taken draws.
    ASSERT_GT(slot::Slot::shared.FSCount, 0) << "the run goes on";
    ASSERT_LT(slot::Slot::shared.FSCount, 10) << "a free spin played";
    play("scene Tower\nwait 1\ntap PlayBig\nwait 0.2\ntap 1\nwait 0.5\ntap take\nwait 1\n");
    play("scene Slot\nframes 10\n");
    const platform::History& history = engine().history();
    auto runRecorded = [&history] {
        // Reads the live history, so each call sees rows added since the last one. rfind from
        // position 0 tests the start of the outcome only.
        for (size_t i = 0; i < history.recentCount(); ++i)
            if (history.recent(i).outcome.rfind("free spins", 0) == 0) return true;
        return false;
    };
    // Spins while free spins remain, then only waits so the last spin can settle and the run can
    // be recorded. The limit of 40 steps ends the loop if the row never comes, and the ASSERT on
    // `run` below then reports it.
    for (int i = 0; i < 40 && !runRecorded(); ++i)
        play(slot::Slot::shared.FSCount > 0 ? "tap spin\nwait 3\n" : "wait 1\n");

    const platform::PlayRecord* tower = nullptr;
    const platform::PlayRecord* run = nullptr;
    for (size_t i = 0; i < history.recentCount(); ++i) {
        const platform::PlayRecord& p = history.recent(i);
        // Rows run from oldest to newest, so a later match replaces an earlier one. A Tower round
        // that was left is skipped, since the one under test was played to its cash-out. The
        // pointers are used before anything more is played.
        if (p.scene == "Tower" && p.outcome != "left mid-round") tower = &p;
        if (p.outcome.rfind("free spins", 0) == 0) run = &p;
    }
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(run, nullptr);
    const rounds::Check c = app::checkRound(*tower, rounds::secretFor(tower->serverHash));
    EXPECT_EQ(c.result, rounds::CheckResult::matches) << c.line;
    const rounds::Check r = app::checkRound(*run, rounds::secretFor(run->serverHash));
    EXPECT_EQ(r.result, rounds::CheckResult::matches) << r.line;
}

// The profile tab's verify button makes the same whole check as `casino verify`.
TEST_F(Verify, TheProfileTabsVerifyButtonSettlesTheRoundThroughItsRules) {
    BalanceMemory::shared.balance = 1000;
    play(kRounds[0]);  // a coin flip
    play("scene Main\nframes 10\ntap Profile\nframes 10\ntap RoundsVerify0\nframes 2\n");
    const std::string line = h().textOf("RoundsResult0");
    // These words come from settling the round through the game's rules. A check of the seeds
    // alone gives a line without them, so this tells the two apart.
    EXPECT_NE(line.find("the rules pay"), std::string::npos) << line;
}

// A row edited by someone who holds the secret and seals it again: the seeds and the seal
// agree with it, so only the game's rules can tell.
TEST_F(Verify, AResealedRowWhosePayoutOrActionsWereEditedFailsOnTheRules) {
    playEveryGame();
    // One edit to one recorded row: `scene` and `won` choose the row, `change` alters a copy of
    // it, and `line` is the part of the output that must name the reason.
    struct Edit {
        std::string_view scene;
        bool won;  ///< the edit is made to the scene's first winning play, else its first lost one
        std::function<void(platform::PlayRecord&)> change;
        std::string_view line;
    };
    // Changes the first occurrence only. The ASSERT matters because a text that is not found would
    // leave the row as it was, and the edit would test nothing.
    auto replace = [](std::string& text, std::string_view from, std::string_view to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, from.size(), to);
    };
    // Where the result depends on the draw, only the start of the line is fixed. Lowering a won
    // Nvuti chance from 40 to 20 may change the payout or turn the win into a loss, and both give
    // "the rules pay". A lost Chests flip is certain: its win goes from 0 to 19.4, while the rules
    // still pay 0.
    const Edit edits[] = {
        {"Chests", false, [](platform::PlayRecord& p) { p.win += 19.4; }, "fails: the rules pay 0 for these draws"},
        {"Chests", false, [&](platform::PlayRecord& p) { replace(p.actions, "end=lost", "end=take"); },
         "fails: call 1 lost on the draws, yet the round went on"},
        {"Nvuti", true, [](platform::PlayRecord& p) { p.win *= 2; }, "fails: the rules pay "},
        {"Nvuti", true, [&](platform::PlayRecord& p) { replace(p.actions, "chance=40", "chance=20"); },
         "fails: the rules pay "},
        {"Nvuti", true, [&](platform::PlayRecord& p) { replace(p.actions, "chance=40", "chance=99"); },
         "fails: the dice refuse a chance of 99"},
        {"SevenDice", false, [](platform::PlayRecord& p) { p.outcome = "rolled 12"; },
         "fails: the rules give \"rolled"},
        {"Sevens", false, [](platform::PlayRecord& p) { p.win = 1000; }, "fails: the rules pay 0"},
        {"Sevens", false, [](platform::PlayRecord& p) { p.actions = "v9 spin"; }, "fails: the actions are in a form"},
        {"Crash", true, [](platform::PlayRecord& p) { p.actions = "v1 cashout=1.105"; },
         "fails: the climb never shows a cash-out at x1.105"},
        {"Crash", true, [](platform::PlayRecord& p) { p.actions = "v1 cashout=none"; },
         "fails: the rules pay 0 for these draws"},
        {"Computer", true, [&](platform::PlayRecord& p) { replace(p.actions, "second=16", "second=15"); },
         "fails: draws 8 and 15 cannot be"},
        {"Mines", false, [&](platform::PlayRecord& p) { replace(p.actions, "end=bomb", "end=take"); },
         "fails: pick 1 (cell 7) is a bomb on the draws, yet the round went on"},
        {"Mines", false, [&](platform::PlayRecord& p) { replace(p.actions, "bombs=5", "bombs=4"); },
         "fails: the mines game has no ladder for 4 bombs"},
        {"Tower", false, [&](platform::PlayRecord& p) { replace(p.actions, "end=bomb", "end=take"); },
         "fails: row 1 (cell 1) is a bomb on the draws, yet the round went on"},
        {"LuckyCards", false, [&](platform::PlayRecord& p) { replace(p.actions, "card=2", "card=7"); },
         "fails: the lucky cards' actions cannot be read"},
        {"LuckyCards", false, [&](platform::PlayRecord& p) { replace(p.actions, "cards=", "cards=20,"); },
         "fails: the lucky cards' multipliers cannot be read"},
        {"LuckyCards", false, [&](platform::PlayRecord& p) { p.win = 1000; }, "fails: the rules pay 0"},
        {"Computer", true, [&](platform::PlayRecord& p) { replace(p.actions, "choice=more", "choice=equal"); },
         "fails: the rules pay 0 for these draws"},
    };
    // The rows and the secret are read through a running game, then the game is closed so the SQL
    // below has the file to itself.
    restartOn(dir_);
    const std::vector<platform::PlayRecord> recorded = plays();
    // One secret serves every row here because nothing rotates it during the session, so the first
    // row's hash is enough to find it.
    platform::ServerSeed secret{};
    ASSERT_TRUE(platform::fromHex(rounds::secretFor(recorded.at(0).serverHash), secret.data(), secret.size()));
    h_.reset();
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.line);
        // `n` is the play's id, which starts at 1, so 0 can mean that no row was found. The row at
        // index 4 is play 5.
        size_t n = 0;
        for (size_t i = 0; i < recorded.size() && n == 0; ++i)
            if (recorded[i].scene == e.scene && (recorded[i].win > 0) == e.won) n = i + 1;
        ASSERT_NE(n, 0u) << e.scene;
        // The row must pass before it is edited. This ties the later failure to the edit, and
        // shows that an earlier edit of the same row was fully undone.
        ASSERT_EQ(verify(dir_.str(), n).code, 0);
        platform::PlayRecord p = recorded[n - 1];
        // The draws column holds the draws, a '|' and then the seal: "i 0 1 3 2|seal" gives "i 0 1
        // 3 2". The old seal is dropped and a new one is added below.
        const std::string drawsText = p.draws.substr(0, p.draws.rfind('|'));
        e.change(p);
        // Sealed after the change, because the seal covers the row's fields. Sealed earlier, the
        // row would fail on its seal and never show what the rules say.
        p.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(p, drawsText));
        // Only these four columns are written. An edit that changes another field, such as the
        // stake, would need it added here and in the statement that restores the row.
        exec(historyFile(), fmt::format("UPDATE plays SET win = {}, outcome = '{}', actions = '{}', draws = '{}' "
                                        "WHERE id = {}",
                                        p.win, p.outcome, p.actions, p.draws, n));
        const Ran one = verify(dir_.str(), n);
        EXPECT_EQ(one.code, 1) << one.out;
        EXPECT_NE(one.out.find(e.line), std::string::npos) << one.out;
        const platform::PlayRecord& was = recorded[n - 1];
        // Puts back the original values, seal included, since several edits pick the same row.
        // `recorded` still holds them because the edit was made to a copy.
        exec(historyFile(), fmt::format("UPDATE plays SET win = {}, outcome = '{}', actions = '{}', draws = '{}' "
                                        "WHERE id = {}",
                                        was.win, was.outcome, was.actions, was.draws, n));
    }
}

TEST_F(Verify, AHistoryFromBeforeActionsWereKeptStillMatchesItsSeeds) {
    // The first play's row as a history with round columns but no actions holds it: its
    // seal covered no actions.
    playEveryGame();
    restartOn(dir_);
    const std::vector<platform::PlayRecord> recorded = plays();
    platform::ServerSeed secret{};
    ASSERT_TRUE(platform::fromHex(rounds::secretFor(recorded.at(0).serverHash), secret.data(), secret.size()));
    h_.reset();
    platform::PlayRecord p = recorded.at(0);
    const std::string drawsText = p.draws.substr(0, p.draws.rfind('|'));
    // Cleared before sealing, so that the seal is made over a row without actions, as in the older
    // form.
    p.actions.clear();
    p.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(p, drawsText));
    // The other rows go because their seals cover actions that vanish with the column; they would
    // fail and hide the result for play 1.
    exec(historyFile(), fmt::format("DELETE FROM plays WHERE id > 1; UPDATE plays SET draws = '{}' WHERE id = 1; "
                                    "ALTER TABLE plays DROP COLUMN actions",
                                    p.draws));
    // Read as it stands (read-only), then once the game has added the column.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const Ran r = verify(dir_.str());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("play 1 (Chests, round 0): matches the seeds: 1 draws, stake 10, paid 0; actions not "
                             "recorded"),
                  std::string::npos)
            << r.out;
        // Opening the store in the game adds the missing column, and the flip adds a row that does
        // have actions. The second pass therefore reads play 1 with an empty actions column
        // instead of none.
        restartOn(dir_);
        BalanceMemory::shared.balance = 1000;
        play(kRounds[0]);
        h_.reset();
    }
    const Ran r = verify(dir_.str());
    // Each of the two passes added one flip, so the last is play 3. Its round number goes on from
    // the whole session, as deleting rows does not set the counter back. The 18 therefore moves if
    // kRounds starts more or fewer rounds.
    EXPECT_NE(r.out.find("play 3 (Chests, round 18): matches the seeds: 1 draws"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("play 3 (Chests, round 18): matches the seeds: 1 draws, stake 10, paid 0; actions not"),
              std::string::npos)
        << r.out;
}

TEST_F(Verify, EachRoundsDrawsLandInItsOwnRecord) {
    // `plays` is the number of rows the script must leave, and also the number verify must report
    // as matched. A wheel left while it spins still records its own row, hence 2 in the last case.
    struct Case {
        std::string_view script;
        uint64_t plays;
    };
    const Case cases[] = {
        // A second PLAY while the coin turns or the ball flies is refused: it used to stake a
        // new round that the old round's flip or shot then settled.
        {"scene Chests\nwait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\ntap HeadsB\nframes 3\n"
         "tap PlayBig\nwait 1.5\ntap take\nwait 0.5\n",
         1},
        {"scene Cannon\nwait 1\ntap PlayBig\nwait 0.4\ntap Target\nframes 3\ntap PlayBig\nwait 2\ntap take\n"
         "wait 1\n",
         1},
        // A wheel left mid-spin, then the dice's one-step roll: the roll used to land in the
        // wheel's still open round.
        {"scene Wheel\ntap buttonPlay\nwait 1\nscene Nvuti\nwait 1.2\ntext chancetext 40\nframes 2\ntap Less\n"
         "wait 1\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 14));
        // Each case needs an empty store, or count() would include the rounds of the case before.
        // The files can go because that case ended its game with h_.reset().
        std::filesystem::remove_all(dir_.str());
        restartOn(dir_);
        BalanceMemory::shared.balance = 1000;
        play(c.script);
        EXPECT_EQ(engine().history().count(), c.plays);
        h_.reset();
        const Ran r = verify(dir_.str());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(fmt::format("{} matched, 0 failed", c.plays)), std::string::npos) << r.out;
    }
}

TEST_F(Verify, AnEditedRowFailsWithALineAndTheOthersStillMatch) {
    playEveryGame();
    // One field of the first play changed at a time, as a player or a bad disk might.
    const std::string_view edits[] = {
        "UPDATE plays SET win = win + 1 WHERE id = 1",
        "UPDATE plays SET stake = stake / 2 WHERE id = 1",
        "UPDATE plays SET outcome = outcome || 'x' WHERE id = 1",
        "UPDATE plays SET round = round + 1 WHERE id = 1",
        "UPDATE plays SET client_seed = 'x' || substr(client_seed, 2) WHERE id = 1",
        "UPDATE plays SET server_hash = '0' || substr(server_hash, 2) WHERE id = 1",
        "UPDATE plays SET draws = replace(draws, 'i 0 ', 'i 1 ') WHERE id = 1",
        "UPDATE plays SET draws = 'i 0 1 3 2|' || substr(draws, instr(draws, '|') + 1) WHERE id = 1",
        "UPDATE plays SET draws = substr(draws, 1, instr(draws, '|') - 1) WHERE id = 1",
        "UPDATE plays SET draws = '\x01\xff' WHERE id = 1",
    };
    // The good row is kept in a table of the same database, so it can be restored in SQL without
    // its values passing through the test.
    exec(historyFile(), "CREATE TABLE saved AS SELECT * FROM plays WHERE id = 1");
    for (std::string_view edit : edits) {
        SCOPED_TRACE(edit);
        exec(historyFile(), std::string(edit));
        const Ran one = verify(dir_.str(), 1);
        EXPECT_EQ(one.code, 1) << one.out;
        // The round's number is left out of the text because one of the edits raises it from 0 to
        // 1.
        EXPECT_NE(one.out.find("play 1 (Chests, round"), std::string::npos) << one.out;
        EXPECT_NE(one.out.find(": fails: "), std::string::npos) << one.out;
        // The next row must still pass while play 1 is broken, which shows that one bad row does
        // not spoil the check of another.
        EXPECT_EQ(verify(dir_.str(), 2).code, 0);
        // Restores just the seven columns that the edits touch. An edit to any other column has to
        // be added here, or it would carry over into the edits after it.
        exec(historyFile(),
             "UPDATE plays SET win = (SELECT win FROM saved), stake = (SELECT stake FROM saved), outcome = (SELECT "
             "outcome FROM saved), round = (SELECT round FROM saved), client_seed = (SELECT client_seed FROM "
             "saved), server_hash = (SELECT server_hash FROM saved), draws = (SELECT draws FROM saved) WHERE id = 1");
        EXPECT_EQ(verify(dir_.str(), 1).code, 0) << "the restored row no longer matches";
    }
}

TEST_F(Verify, RoundsStayCheckableAfterTheSecretIsRotatedAndRevealed) {
    playEveryGame();
    restartOn(dir_);
    // Taken before rotate(), which replaces the secret behind the commitment. The revealed secret
    // is 32 bytes written as 64 hex digits, and the new one starts its own round counter at 0.
    const std::string before = rounds::commitmentHex();
    const std::string revealed = rounds::rotate();
    EXPECT_EQ(revealed.size(), 64u);
    EXPECT_NE(rounds::commitmentHex(), before);
    EXPECT_EQ(rounds::nextCounter(), 0u);
    h_.reset();
    // The store no longer holds the old secret: the history's revealed one checks them.
    const Ran r = verify(dir_.str());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("not yet checkable"), std::string::npos) << r.out;
}

TEST_F(Verify, ARoundWithAQueuedValueIsRecordedAsNotCheckable) {
    restartOn(dir_);
    BalanceMemory::shared.balance = 1000;
    // The queued value is used up by the first spin, which makes that round not checkable; the
    // second spin draws for itself and must match. The exit code stays 0, since a round that
    // cannot be checked is not a failure.
    play("scene Wheel\nrng 2000\ntap buttonPlay\nwait 6\ntap buttonPlay\nwait 6\n");
    h_.reset();
    const Ran r = verify(dir_.str());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("play 1 (Wheel, round 0): not checkable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("play 2 (Wheel, round 1): matches the seeds"), std::string::npos) << r.out;
}

TEST_F(Verify, AnOlderHistoryOpensWithItsRowsNotCheckable) {
    // SQLite creates a missing database file but not its directory, and no game has run here to
    // make one.
    std::filesystem::create_directories(dir_.str());
    exec(historyFile(),
         "CREATE TABLE plays(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, scene TEXT NOT NULL, stake REAL NOT "
         "NULL, win REAL NOT NULL, balance REAL NOT NULL, outcome TEXT NOT NULL);"
         "CREATE TABLE totals(scene TEXT PRIMARY KEY NOT NULL, plays INTEGER NOT NULL, staked REAL NOT NULL, won "
         "REAL NOT NULL, biggest REAL NOT NULL);"
         "INSERT INTO plays(time, scene, stake, win, balance, outcome) VALUES(1, 'Crash', 10, 0, 990, 'crashed');"
         "INSERT INTO totals VALUES('Crash', 1, 10, 0, 0)");
    // Read as it stands first (a second copy opens it read-only), then by the game.
    Ran r = verify(dir_.str());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // The old table has no round columns, so the row is shown with round -1 and cannot be mistaken
    // for a real round, which counts from 0.
    EXPECT_NE(r.out.find("play 1 (Crash, round -1): not checkable"), std::string::npos) << r.out;
    restartOn(dir_);
    // Opening the old file in the game must keep its row. The wheel's round then becomes play 2
    // but round 0, because the round counter belongs to the secret and not to the number of rows.
    EXPECT_EQ(engine().history().count(), 1u);
    BalanceMemory::shared.balance = 1000;
    play("scene Wheel\ntap buttonPlay\nwait 6\n");
    h_.reset();
    r = verify(dir_.str());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("play 2 (Wheel, round 0): matches the seeds"), std::string::npos) << r.out;
}

TEST_F(Verify, NoHistoryOrNoSuchPlayIsSaid) {
    // Nothing has been played in this directory yet, so there is no database to open; that is an
    // error on `err`, not an empty success.
    Ran r = verify(dir_.str());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no play history"), std::string::npos) << r.err;
    playEveryGame();
    r = verify(dir_.str(), 999);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("there is no play 999"), std::string::npos) << r.err;
    std::ostringstream out, err;
    // Replay is asked for play 1, the Chests flip that opens kRounds, and must print both its draw
    // and how it was settled.
    EXPECT_EQ(app::runReplay(dir_.str(), 1, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("draw 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("settled: Chests staked"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace casino
