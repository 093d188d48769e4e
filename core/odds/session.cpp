/*
 * Plays many independent sessions and sums them into means, counts by ending and percentiles. The
 * sessions are split into contiguous shares, one per thread, and each thread plays its share in
 * order on its own random stream. Workers write to separate slots of vectors owned by the calling
 * function, so no lock is needed, and those slots are read only after the joins.
 */
#include "core/odds/session.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>

namespace casino::odds {

Session playSession(const RoundFn& play, FastRng& rng, const SessionRules& rules) {
    Session s;
    double balance = rules.startBalance;
    // Infinity lets the first round's stake become the smallest. The test against the balance
    // comes after that update, so it sees a real stake.
    double bet = std::numeric_limits<double>::infinity();
    while (true) {
        const Round r = play(rng);
        // The round is already drawn here, but its win and stake are dropped. If the very first
        // stake is too high, the session ends with 0 rounds and a net of 0.
        if (r.stake > balance) {
            s.end = SessionEnd::Broke;
            break;
        }
        balance += r.win - r.stake;
        bet = std::min(bet, r.stake);
        ++s.rounds;
        const double net = balance - rules.startBalance;
        if (net >= rules.stopWin) {
            s.end = SessionEnd::StopWin;
            break;
        }
        if (balance < bet) {
            s.end = SessionEnd::Broke;
            break;
        }
        if (-net >= rules.stopLoss) {
            s.end = SessionEnd::StopLoss;
            break;
        }
        if (s.rounds >= rules.rounds) {
            s.end = SessionEnd::RoundsPlayed;
            break;
        }
    }
    s.net = balance - rules.startBalance;
    return s;
}

SessionResult runSessions(const Game& game, const Options& options, const SessionRules& rules,
                          const SessionConfig& config) {
    // The negated comparisons also refuse NaN, which `x <= 0` would let through.
    if (rules.rounds == 0 || !(rules.stopLoss > 0) || !(rules.stopWin > 0) || !(rules.startBalance > 0))
        throw std::invalid_argument(
            "a session needs at least one round and a stop-loss, stop-win and start balance above 0");
    unsigned threads = config.threads ? config.threads : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than sessions, yet at least one, so the division into shares below is
    // defined even for 0 sessions.
    threads = static_cast<unsigned>(std::min<uint64_t>(threads, std::max<uint64_t>(config.sessions, 1)));

    std::vector<RoundFn> players;
    players.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) players.push_back(game.makeRound(options));

    // Every session's result is kept for the percentiles; each thread fills its own slice.
    std::vector<double> nets(config.sessions);
    struct Sums {
        double net = 0;
        uint64_t rounds = 0;
        std::array<uint64_t, kSessionEnds> ends{};
    };
    std::vector<Sums> sums(threads);
    std::vector<std::thread> pool;
    pool.reserve(threads);
    std::string failure;
    uint64_t begin = 0;
    for (unsigned t = 0; t < threads && failure.empty(); ++t) {
        // The first threads take the remainder: 10 sessions on 4 threads give shares 3, 3, 2, 2
        // starting at 0, 3, 6, 8.
        const uint64_t share = config.sessions / threads + (t < config.sessions % threads ? 1 : 0);
        try {
            // `t`, `begin` and `share` are copied because the loop changes them while the thread
            // runs.
            pool.emplace_back([&, t, begin, share] {
                FastRng rng(streamSeed(config.seed, t));
                Sums local;
                for (uint64_t i = 0; i < share; ++i) {
                    const Session s = playSession(players[t], rng, rules);
                    nets[begin + i] = s.net;
                    local.net += s.net;
                    local.rounds += s.rounds;
                    ++local.ends[static_cast<size_t>(s.end)];
                }
                sums[t] = local;
            });
        } catch (const std::system_error& e) {
            failure = fmt::format("cannot start thread {} of {}: {}", t + 1, threads, e.what());
        }
        begin += share;
    }
    // A thread already started finishes its share; the run is refused whole.
    for (std::thread& th : pool) th.join();
    // Thrown after the joins, since destroying a joinable std::thread terminates the program.
    if (!failure.empty()) throw ThreadError(failure + " (try fewer --threads)");

    SessionResult out;
    out.sessions = config.sessions;
    double net = 0;
    uint64_t rounds = 0;
    for (const Sums& s : sums) {
        net += s.net;
        rounds += s.rounds;
        for (size_t e = 0; e < kSessionEnds; ++e) out.ends[e] += s.ends[e];
    }
    if (nets.empty()) return out;
    const double n = static_cast<double>(nets.size());
    out.meanNet = net / n;
    out.meanRounds = static_cast<double>(rounds) / n;
    // The nearest-rank percentile: the smallest result with at least that share at or below it.
    for (size_t i = 0; i < kSessionPercentiles.size(); ++i) {
        const double rank = std::ceil(kSessionPercentiles[i] * n);
        // With 10 results the 0.25 rank is ceil(2.5) = 3, so index 2. The clamp keeps the index
        // inside the list.
        const size_t k = static_cast<size_t>(std::clamp(rank, 1.0, n)) - 1;
        // Reorders `nets` in place, which is harmless: nothing later needs session order.
        std::nth_element(nets.begin(), nets.begin() + static_cast<std::ptrdiff_t>(k), nets.end());
        out.percentiles[i] = nets[k];
    }
    return out;
}

}  // namespace casino::odds
