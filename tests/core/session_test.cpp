// Sessions of a player's stop rules: each rule ends a session on the round it names, the
// chance of going broke in coin flip equals an exact walk over the balance's states, and the
// command line refuses a plan it cannot play.

#include "core/odds/session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/rtp_command.h"
#include "games/coinflip/odds.h"

namespace casino {
namespace {

using odds::SessionEnd;

/// A round player that plays the given rounds in turn, over and over.
odds::RoundFn scripted(std::vector<odds::Round> rounds) {
    return [rounds, i = size_t{0}](odds::FastRng&) mutable { return rounds[i++ % rounds.size()]; };
}

TEST(SessionRules, EachRuleEndsTheSessionOnTheRoundItNames) {
    const odds::Round lose{1, 0}, win{1, 2}, bigWin{1, 11}, doubled{2, 0};
    struct Case {
        const char* name;
        std::vector<odds::Round> rounds;
        odds::SessionRules rules;  // rounds, stop-loss, stop-win, start balance
        SessionEnd end;
        uint64_t played;
        double net;
    };
    const Case cases[] = {
        {"the win reaching the target exactly stops", {win}, {100, 50, 3, 10}, SessionEnd::StopWin, 3, 3},
        {"the loss reaching the limit exactly stops", {lose}, {100, 4, 50, 10}, SessionEnd::StopLoss, 4, -4},
        {"a balance below the bet is broke before the loss limit", {lose}, {100, 3, 50, 2.5}, SessionEnd::Broke, 2, -2},
        {"a balance of nothing is broke even at the loss limit", {lose}, {100, 3, 50, 3}, SessionEnd::Broke, 3, -3},
        {"the round count stops when no limit is met", {win, lose}, {7, 50, 50, 10}, SessionEnd::RoundsPlayed, 7, 1},
        {"one big win passes the target", {lose, bigWin}, {100, 50, 5, 10}, SessionEnd::StopWin, 2, 9},
        {"a stake above the balance is not played", {lose, doubled}, {100, 50, 50, 2.5}, SessionEnd::Broke, 1, -1},
        {"a start balance below the stake plays nothing", {doubled}, {100, 50, 50, 1}, SessionEnd::Broke, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        odds::FastRng rng(1);
        const odds::Session s = odds::playSession(scripted(c.rounds), rng, c.rules);
        EXPECT_EQ(s.end, c.end);
        EXPECT_EQ(s.rounds, c.played);
        EXPECT_DOUBLE_EQ(s.net, c.net);
    }
}

/// The exact chance of each ending and the mean length, walking the states (rounds played,
/// right calls) of a coin-flip session with one call a round; the balance is a function of
/// the state, and each ending is checked in the simulator's order.
struct Exact {
    double broke = 0, stopWin = 0, stopLoss = 0, meanRounds = 0;
};

Exact exactCoinFlip(const odds::SessionRules& rules, double pay) {
    Exact e;
    const auto n = static_cast<int>(rules.rounds);
    std::vector<double> alive{1.0};  // by right calls, after k rounds
    for (int k = 0; k < n; ++k) {
        std::vector<double> next(static_cast<size_t>(k) + 2, 0.0);
        for (int w = 0; w <= k; ++w) {
            const double p = alive[static_cast<size_t>(w)];
            if (p == 0) continue;
            for (const bool right : {true, false}) {
                const int w2 = w + (right ? 1 : 0);
                const double net = w2 * (pay - 1) - (k + 1 - w2);
                const double balance = rules.startBalance + net;
                const double q = p / 2;
                if (net >= rules.stopWin) e.stopWin += q, e.meanRounds += q * (k + 1);
                else if (balance < 1) e.broke += q, e.meanRounds += q * (k + 1);
                else if (-net >= rules.stopLoss) e.stopLoss += q, e.meanRounds += q * (k + 1);
                else if (k + 1 == n) e.meanRounds += q * n;
                else next[static_cast<size_t>(w2)] += q;
            }
        }
        alive = std::move(next);
    }
    return e;
}

TEST(SessionRun, ChanceOfGoingBrokeInCoinFlipMatchesTheExactWalk) {
    const odds::Game g = coinflip::oddsGame();
    const odds::Options o = odds::resolveOptions(g, {{"calls", "1"}});
    const odds::SessionRules rules{60, 1000, 6, 4};  // a small balance; the loss limit never comes first
    odds::SessionConfig c;
    c.sessions = 400'000;
    c.threads = 4;
    c.seed = 5;
    const odds::SessionResult r = odds::runSessions(g, o, rules, c);
    const Exact e = exactCoinFlip(rules, coinflip::multiplierAfter(1));
    ASSERT_GT(e.broke, 0.2);  // the case must be one where going broke is common
    const double n = static_cast<double>(c.sessions);
    const auto within = [n](double simulated, double exact) {
        return std::abs(simulated - exact) <= 4.5 * std::sqrt(exact * (1 - exact) / n);
    };
    EXPECT_TRUE(within(r.share(SessionEnd::Broke), e.broke)) << r.share(SessionEnd::Broke) << " vs " << e.broke;
    EXPECT_TRUE(within(r.share(SessionEnd::StopWin), e.stopWin)) << r.share(SessionEnd::StopWin) << " vs " << e.stopWin;
    EXPECT_EQ(r.share(SessionEnd::StopLoss), 0.0);
    EXPECT_NEAR(r.meanRounds, e.meanRounds, 0.01 * e.meanRounds);
    // A session never loses more than it brought, and the percentiles are in order.
    EXPECT_GE(r.percentiles.front(), -rules.startBalance);
    for (size_t i = 1; i < r.percentiles.size(); ++i) EXPECT_LE(r.percentiles[i - 1], r.percentiles[i]);
    // The same seed and threads give the same figures.
    const odds::SessionResult again = odds::runSessions(g, o, rules, c);
    EXPECT_EQ(again.meanNet, r.meanNet);
    EXPECT_EQ(again.ends, r.ends);
}

int rtp(const std::vector<std::string>& args, std::string* outText = nullptr, std::string* errText = nullptr) {
    std::ostringstream out, err;
    const int code = app::runRtp(args, out, err);
    if (outText) *outText = out.str();
    if (errText) *errText = err.str();
    return code;
}

TEST(SessionCommand, PrintsThePlanAndRefusesOneItCannotPlay) {
    std::string out;
    ASSERT_EQ(rtp({"dice", "--session", "100", "--stop-loss", "20", "--stop-win", "30", "--sessions", "2000",
                   "--threads", "2", "--json"},
                  &out),
              0);
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["sessions"], 2000);
    EXPECT_EQ(j["rules"]["start_balance"], 20.0);  // the loss limit when no balance is given
    EXPECT_NEAR(j["broke"].get<double>() + j["stop_win"].get<double>() + j["stop_loss"].get<double>() +
                    j["rounds_played"].get<double>(),
                1.0, 1e-12);
    EXPECT_LE(j["mean_rounds"].get<double>(), 100.0);
    EXPECT_TRUE(j["percentiles"].contains("50"));

    const std::vector<std::string> refused[] = {
        {"dice", "--session", "100", "--stop-loss", "20"},                                    // no stop-win
        {"dice", "--session", "0", "--stop-loss", "20", "--stop-win", "5"},                   // no rounds
        {"dice", "--session", "10", "--stop-loss", "-5", "--stop-win", "5"},                  // not a whole number
        {"dice", "--session", "10", "--stop-loss", "5", "--stop-win", "5", "--rounds", "9"},  // rounds of another run
        {"--all", "--session", "10", "--stop-loss", "5", "--stop-win", "5"},
        {"dice", "--session", "10", "--stop-loss", "5", "--stop-win", "5", "--sessions", "0"},
        {"dice", "--session", "10", "--stop-loss", "5", "--stop-win", "5", "--start-balance"},  // no value
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[2]);
        std::string err;
        EXPECT_EQ(rtp(args, nullptr, &err), 2);
        EXPECT_NE(err.find("casino rtp: "), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace casino
