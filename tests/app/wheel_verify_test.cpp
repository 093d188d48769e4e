// The colour wheel's rounds settled again by `casino verify`: the record keeps the spin's
// frames, so the check redoes the turning from the start angle and the draws, reads the
// sector at the stop and follows the wheel from spin to spin.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/round_rules.h"
#include "app/verify_command.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "games/wheel/rules.h"
#include "platform/history.h"
#include "platform/round_stream.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"
#include "support/played_rounds.h"

namespace casino {
namespace {

// Plays real wheel spins into a saved history, or builds wheel rows by hand, and checks both the
// verdict and the wording that come back. Played rows are tested through the whole command on the
// saved directory, through checkRound followed by a trail that links one spin to the next, and
// through checkRound alone after one field was edited. Edited rows are sealed again with the
// server's secret, so the seal cannot be what rejects them. Hand-built rows carry no seal and go
// straight to settleAgain with fixed draws. The tests that expect failures also pass an untouched
// row, which ties a failure to the change made.
struct Ran {
    int code = 0;
    std::string out, err;
};

class WheelVerify : public testing::PlayedRounds {
protected:
    /// Frames of changing length, as a window gives them: 1/30, 1/144, 1/60 and 1/20 s by turns.
    void uneven(double seconds) {
        // The four lengths add up to about 0.107 s, and each call starts again at the first. The
        // last frame may run past the time asked for: 7 s takes 65 full turns and three more
        // frames, 263 in all, and ends about 0.008 s late.
        constexpr double kLengths[] = {1.0 / 30, 1.0 / 144, 1.0 / 60, 1.0 / 20};
        for (size_t i = 0; seconds > 0; ++i) {
            engine().frame(kLengths[i % 4]);
            seconds -= kLengths[i % 4];
        }
    }
    // Catches both streams as text so that a test can search them. With `only` left empty the
    // command goes through the whole history, not a single play.
    Ran verify(std::optional<uint64_t> only = std::nullopt) {
        std::ostringstream out, err;
        Ran r;
        r.code = app::runVerify(dir_.str(), only, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // Shared by the game that writes the history and the command that reads it afterwards, so both
    // must be given this same path.
    testing::PersistentDir dir_;
};

// Spins of one visit (the second on green), one left before it stopped, then a new visit:
// once with the harness's fixed frames and once with frames of changing length.
TEST_F(WheelVerify, SeededSpinsSettleAgainAndStartWhereTheSpinBeforeStopped) {
    // Both passes run the same script because the record keeps its frames in two forms: one step
    // length with a count for each phase, or `dt=var` with times for each phase.
    for (const bool even : {true, false}) {
        SCOPED_TRACE(even ? "fixed frames" : "frames of changing length");
        // The first pass leaves five plays on disk. Without this the second pass would add to them
        // and the count of five below would fail.
        std::filesystem::remove_all(dir_.str());
        restartOn(dir_);
        BalanceMemory::shared.balance = 1000;
        play("scene Wheel\n");
        for (int i = 0; i < 3; ++i) {
            if (i == 1) play("tap Green\n");
            play("tap buttonPlay\n");
            if (even) play("wait 7\n");
            else uneven(7);
        }
        // Loading the scene one second into the fourth spin abandons it, and that still makes a
        // row. The fifth spin is then the first of a new visit, so the plays come to 3 + 1 + 1 =
        // 5.
        play("tap buttonPlay\nwait 1\nscene Wheel\ntap buttonPlay\nwait 7\n");
        const std::vector<platform::PlayRecord> all = plays();
        ASSERT_EQ(all.size(), 5u);
        // Index 3 is the place right behind `v1 `, so this pins the bet as the first field as well
        // as its value.
        EXPECT_EQ(all[1].actions.find("bet=green"), 3u) << all[1].actions;
        // The space at the end of the searched text makes it match the whole value and not just
        // its first digits.
        EXPECT_NE(all[0].actions.find(even ? "dt=0.016666668 " : "dt=var "), std::string::npos) << all[0].actions;
        EXPECT_EQ(all[3].outcome, "left mid-round");
        // The game is shut down before the command runs, so the check rests on what the directory
        // holds and not on plays still in memory.
        h_.reset();

        const Ran r = verify();
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("5 matched, 0 failed"), std::string::npos) << r.out;
        std::istringstream lines(r.out);
        std::vector<std::string> line(6);
        // If the output is short, getline leaves the string empty and the searches below fail,
        // with no read past the end.
        for (std::string& l : line) std::getline(lines, l);
        for (int i = 0; i < 5; ++i) EXPECT_NE(line[i].find("; the rules pay "), std::string::npos) << line[i];
        EXPECT_NE(line[1].find("; starts where play 1 stopped"), std::string::npos) << line[1];
        EXPECT_NE(line[2].find("; starts where play 2 stopped"), std::string::npos) << line[2];
        EXPECT_NE(line[3].find("; starts where play 3 stopped"), std::string::npos) << line[3];
        EXPECT_EQ(line[4].find("starts where"), std::string::npos) << "a new visit starts afresh: " << line[4];
    }
}

// Three spins of one visit on frames of changing length, so that a row's start and stop can
// move together within what the frames account for.
TEST_F(WheelVerify, ASpinThatDoesNotStartWhereTheOneBeforeStoppedFailsAndAMissingOneIsSaid) {
    restartOn(dir_);
    BalanceMemory::shared.balance = 1000;
    play("scene Wheel\n");
    for (int i = 0; i < 3; ++i) {
        play("tap buttonPlay\n");
        uneven(7);
    }
    const std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 3u);
    platform::ServerSeed secret{};
    // The secret is looked up once, by the second row's hash, and then used for all three rows:
    // the spins of this visit share one server seed.
    const std::string secretHex = rounds::secretFor(all[1].serverHash);
    ASSERT_TRUE(platform::fromHex(secretHex, secret.data(), secret.size()));

    // The second spin moved by a thousandth of a degree, start and stop alike, and sealed again.
    platform::PlayRecord moved = all[1];
    // Shifting both ends by the same amount keeps the distance turned, so the row still agrees
    // with its own frames. Only a comparison with the neighbouring rows can notice it.
    for (std::string_view key : {"start=", "stop="}) {
        const size_t at = moved.actions.find(key) + key.size();
        const size_t end = moved.actions.find(' ', at);
        const float v = std::stof(moved.actions.substr(at, end - at)) + 0.001f;
        moved.actions.replace(at, end - at, fmt::format("{}", v));
    }
    // Everything before the last `|` is the draws and what follows is the seal. The draws stay as
    // played, and the new seal is made after the edit because it is computed from the changed row.
    const std::string drawsText = moved.draws.substr(0, moved.draws.rfind('|'));
    moved.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(moved, drawsText));

    struct Said {
        bool fails;
        // An empty text is found in every line, so "" leaves the wording of that row open.
        std::string_view line;
    };
    struct Case {
        std::string_view what;
        std::vector<const platform::PlayRecord*> rows;
        std::vector<Said> said;  ///< what the trail says of each row
    };
    // One moved row breaks two links: its start no longer meets play 1's stop, and play 3's start
    // no longer meets the moved stop. A missing row is reported but is not a failure, since a gap
    // does not contradict the rows that remain.
    const Case cases[] = {
        {"as played",
         {&all[0], &all[1], &all[2]},
         {{false, ""}, {false, "starts where play 1 stopped"}, {false, "starts where play 2 stopped"}}},
        {"the second spin moved",
         {&all[0], &moved, &all[2]},
         {{false, ""}, {true, "the spin starts at "}, {true, ", play 2 before it stopped at "}}},
        {"the second spin missing",
         {&all[0], &all[2]},
         {{false, ""},
          {false, "spin 2 of its visit to the wheel is not in the history before it: a round is missing"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trail remembers the spin before, so each case needs a fresh one and its rows must be
        // fed in order.
        app::WheelTrail trail;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const rounds::Check check = app::checkRound(*c.rows[i], secretHex);
            ASSERT_EQ(check.result, rounds::CheckResult::matches) << "each row alone follows from its own draws";
            // Numbers follow the position in the case, not the original play. With the second spin
            // left out, the third is passed as play 2, and the gap has to be seen from the spin
            // count in its actions.
            const app::RulesCheck r = trail.follow(i + 1, *c.rows[i], check);
            EXPECT_EQ(r.result == app::RulesResult::differs, c.said[i].fails) << r.line;
            EXPECT_NE(r.line.find(c.said[i].line), std::string::npos) << r.line;
        }
    }
}

// A row edited by someone who holds the secret and sealed again: only the rules can tell.
TEST_F(WheelVerify, AResealedRowWithAnEditedPayoutOutcomeOrSpinFailsOnTheRules) {
    restartOn(dir_);
    BalanceMemory::shared.balance = 1000;
    play("scene Wheel\ntap buttonPlay\nwait 7\ntap buttonPlay\nwait 7\n");
    const std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 2u);
    const platform::PlayRecord& second = all[1];
    ASSERT_EQ(second.outcome.substr(0, 7), "colour ");
    // Works because a colour is a single digit from 1 to 3, the last character of the outcome.
    const int colour = second.outcome.back() - '0';
    // The bet that would have won on the colour the pointer read, and one that loses.
    const std::string_view winning = wheel::betName(colour == wheel::kColourRed    ? wheel::kBetRed
                                                    : colour == wheel::kColourDark ? wheel::kBetDark
                                                                                   : wheel::kBetGreen);
    // Red loses on both dark and green, so another bet is needed only when the pointer read red.
    const std::string_view losing = colour == wheel::kColourRed ? "dark" : "red";
    // For the last field no space follows and find gives npos; the length is then larger than what
    // is left, and substr stops at the end of the text. `frames` depends on this.
    auto word = [](const std::string& actions, std::string_view key) {
        const size_t at = actions.find(std::string(key) + "=") + key.size() + 1;
        return actions.substr(at, actions.find(' ', at) - at);
    };
    // Swaps the whole `key=value` pair, so the new value may be longer or shorter than the old one
    // without disturbing the fields around it.
    auto replace = [word](std::string& text, std::string_view key, std::string_view to) {
        const std::string from = std::string(key) + "=" + word(text, key);
        text.replace(text.find(from), from.size(), std::string(key) + "=" + std::string(to));
    };
    const std::string frames = word(second.actions, "frames");
    // Adds one to the second count, the phase at full speed: `1,60,12` becomes `1,61,12`. The
    // fixed offset 2 relies on the first count being the single digit 1.
    const std::string longer =
        "1," + std::to_string(std::stoi(frames.substr(2)) + 1) + frames.substr(frames.find(',', 2));

    struct Edit {
        std::string_view what;
        std::function<void(platform::PlayRecord&)> change;
        std::string line;
    };
    // Each edit touches one field and leaves the others as played, so the row contradicts itself.
    // The colour edits step 1 to 2, 2 to 3 and 3 back to 1, which keeps the value a real colour.
    // The bet is swapped for one with the opposite result, so the recorded payout no longer fits.
    const Edit edits[] = {
        {"payout", [](platform::PlayRecord& p) { p.win = p.win > 0 ? 0 : 147; }, "fails: the rules pay "},
        {"outcome",
         [colour](platform::PlayRecord& p) { p.outcome = fmt::format("colour {}", colour == 3 ? 1 : colour + 1); },
         "fails: the rules give \"colour "},
        {"the colour bet on", [&](platform::PlayRecord& p) { replace(p.actions, "bet", p.win > 0 ? losing : winning); },
         "fails: the rules pay "},
        {"the colour read",
         [&](platform::PlayRecord& p) { replace(p.actions, "colour", colour == 3 ? "1" : std::to_string(colour + 1)); },
         "fails: the pointer stands over colour "},
        {"the stop", [&](platform::PlayRecord& p) { replace(p.actions, "stop", "12"); },
         "fails: the frames turn the wheel from "},
        {"one frame more at full speed", [&](platform::PlayRecord& p) { replace(p.actions, "frames", longer); },
         "fails: the frames of phase 1 "},
        {"a first spin off the scene's start", [&](platform::PlayRecord& p) { replace(p.actions, "spin", "1"); },
         "fails: the scene's first spin starts at "},
        {"a later spin at full speed", [&](platform::PlayRecord& p) { replace(p.actions, "before", "3000"); },
         "fails: spin 2 of the scene cannot begin at 3000 degrees a second"},
    };
    platform::ServerSeed secret{};
    ASSERT_TRUE(platform::fromHex(rounds::secretFor(second.serverHash), secret.data(), secret.size()));
    const std::string drawsText = second.draws.substr(0, second.draws.rfind('|'));
    // The row has to pass before any edit, or the failures below would prove nothing.
    ASSERT_EQ(app::checkRound(second, rounds::secretFor(second.serverHash)).result, rounds::CheckResult::matches);
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        platform::PlayRecord p = second;
        e.change(p);
        // Guards against an edit that happens to write the value already there, which would leave
        // a valid row and a misleading failure.
        ASSERT_NE(p.actions + p.outcome + std::to_string(p.win),
                  second.actions + second.outcome + std::to_string(second.win));
        // Sealing comes after the edit, since the seal is computed from the edited row. Left with
        // the old seal, the row could be rejected before the rules had their say.
        p.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(p, drawsText));
        const rounds::Check c = app::checkRound(p, rounds::secretFor(p.serverHash));
        EXPECT_EQ(c.result, rounds::CheckResult::fails) << c.line;
        EXPECT_NE(c.line.find(e.line), std::string::npos) << c.line;
    }
}

// Rows built by hand: two draws (2000 degrees a second for 1 s) and a spin's frames of
// changing length, each phase ending on its wait. The spin turns 1 + 2000 + 1337.5 degrees:
// from 273.5 it stops at 12, where the dark sector 14 meets the green one; from 263.5 at 2,
// inside the green one.
class WheelRow : public ::testing::Test {
protected:
    // The payout is filled in for green on colour 3 (147) and dark on colour 1 (21), and is 0 for
    // any other pair. Stop and start are put in as text, exactly as the test spells them.
    static platform::PlayRecord row(std::string_view stop, std::string_view colour, std::string_view bet = "green",
                                    std::string_view start = "273.5") {
        platform::PlayRecord p;
        p.scene = "Wheel";
        p.stake = 10;
        p.outcome = fmt::format("colour {}", colour);
        p.win = bet == "green" && colour == "3" ? 147 : bet == "dark" && colour == "1" ? 21 : 0;
        // Thirteen phases: one frame of 0.02 s still at the earlier 50 degrees a second, which
        // gives the 1 degree, then the drawn 1 s at 2000, then 0.2 s and ten waits of 0.25 s while
        // the wheel slows.
        std::string frames = "1:0.02:0.02,50:1.0:0.015,10:0.2:0.02";
        for (int i = 0; i < 10; ++i) frames += ",10:0.25:0.02";
        p.actions = fmt::format("v1 bet={} spin=2 start={} before=50 stop={} colour={} dt=var frames={}", bet, start,
                                stop, colour, frames);
        return p;
    }
    // The third number of each draw is its result, here 2000 and 1.0. The list is static so that
    // the returned reference stays valid.
    static const std::vector<platform::Random::Draw>& draws() {
        static const std::vector<platform::Random::Draw> d = {{1000, 5321, 2000, true, 0, false},
                                                              {0.5, 4, 1.0, false, 0, false}};
        return d;
    }
};

TEST_F(WheelRow, AStopOnASectorEdgePaysEitherSectorAndTheFramesBoundTheTurning) {
    struct Case {
        std::string_view start, stop, colour, bet;
        app::RulesResult result;
        std::string_view line;
    };
    // 273.5 + 3338.5 = 3612, which is 12 after ten full turns; 263.5 gives 3602, so 2. On the edge
    // at 12 both neighbours are accepted, but red, which does not touch it, is not.
    const Case cases[] = {
        {"273.5", "12", "3", "green", app::RulesResult::matches, "the rules pay 147"},
        {"273.5", "12", "1", "dark", app::RulesResult::matches, "the rules pay 21"},
        {"273.5", "12", "1", "green", app::RulesResult::matches, "the rules pay 0"},
        {"273.5", "12", "2", "green", app::RulesResult::differs, "the pointer stands over colour 3 at 12 degrees"},
        // Within the float turning's rounding over these frames, and well past it.
        {"273.5", "12.0005", "3", "green", app::RulesResult::matches, "the rules pay 147"},
        {"273.5", "12.05", "1", "dark", app::RulesResult::differs,
         "the frames turn the wheel 3338.5 degrees from 273.5"},
        // Clear of an edge only the sector under the pointer stands.
        {"263.5", "2", "3", "green", app::RulesResult::matches, "the rules pay 147"},
        {"263.5", "2", "1", "dark", app::RulesResult::differs,
         "the pointer stands over colour 3 at 2 degrees, the record says 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.stop << " colour " << c.colour);
        const app::RulesCheck r = app::settleAgain(row(c.stop, c.colour, c.bet, c.start), draws());
        EXPECT_EQ(r.result, c.result) << r.line;
        EXPECT_NE(r.line.find(c.line), std::string::npos) << r.line;
    }
}

TEST_F(WheelRow, ADamagedActionsTextFailsWithALineAndNeverCrashes) {
    const std::string good = row("12", "3").actions;
    // Shows that the undamaged text passes, so each failure below comes from the damage.
    ASSERT_EQ(app::settleAgain(row("12", "3"), draws()).result, app::RulesResult::matches);
    // Keeps what stands before the first match. Cutting at `,10:0.25:0.02` therefore drops all ten
    // closing waits at once and leaves three phases.
    auto cut = [&good](std::string_view from) { return good.substr(0, good.find(from)); };
    const std::string texts[] = {
        "v1",
        "v1 bet=blue spin=2 start=0 before=50",
        "v1 bet=dark spin=0 start=0 before=0 end=left",
        "v1 bet=dark spin=2 start=nan before=50 end=left",
        "v1 bet=dark spin=2 start=400 before=50 end=left",
        "v1 bet=dark spin=1 start=0 before=7 end=left",
        cut(" dt="),
        cut(" frames=") + " frames=1:0.02:0.02",
        cut(",10:0.25:0.02"),
        good + ",10:0.25:0.02",
        cut(" dt=") + " dt=0 frames=1,60,12,15,15,15,15,15,15,15,15,15,15",
        cut(" dt=") + " dt=0.0166 frames=1,99999999999,12,15,15,15,15,15,15,15,15,15,15",
        cut(" dt=") + " dt=0.0166 frames=1,-5,12,15,15,15,15,15,15,15,15,15,15",
        cut(" dt=") + " dt=var frames=1:0.02:0.02,1:x:0.015",
        cut(" dt=") + " dt=var frames=1:0.02,1:inf:0.015,1:0.2:0.02",
        cut(" colour="),
        std::string(good).replace(good.find("stop=12"), 7, "stop=-1"),
        std::string(good).replace(good.find("50:1.0:"), 7, "50:0.9:"),
        // Longer frames than the game runs: one of half a second, and fewer than the time needs.
        std::string(good).replace(good.find("50:1.0:0.015"), 12, "50:1.0:0.5"),
        std::string(good).replace(good.find("50:1.0:"), 7, "5:1.0:"),
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        // Only the actions are replaced; stake, outcome and payout stay those of a good row.
        platform::PlayRecord p = row("12", "3");
        p.actions = t;
        const app::RulesCheck r = app::settleAgain(p, draws());
        EXPECT_EQ(r.result, app::RulesResult::differs) << r.line;
        // A refusal has to say why, and an exception thrown while parsing would fail the test too.
        EXPECT_FALSE(r.line.empty());
    }
    // Draws of another kind than the wheel's.
    const std::vector<platform::Random::Draw> dice = {{1, 101, 7, true, 0, false}};
    // The actions are sound here, but the list holds a single whole-number draw where the wheel
    // needs its speed and its time.
    const app::RulesCheck r = app::settleAgain(row("12", "3"), dice);
    EXPECT_EQ(r.result, app::RulesResult::differs);
    EXPECT_NE(r.line.find("the rules and the draws disagree"), std::string::npos) << r.line;
}

}  // namespace
}  // namespace casino
