#include "core/odds/odds.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace casino::odds {

// ---------------------------------------------------------------- the fast generator

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

FastRng::FastRng(uint64_t seed) {
    for (uint64_t& s : s_) s = splitmix64(seed);
}

// ---------------------------------------------------------------- the runner

Options resolveOptions(const Game& game, const Options& given) {
    Options out;
    for (const Option& o : game.options) out[o.name] = o.defaultValue;
    for (const auto& entry : given) {
        const std::string& name = entry.first;
        const bool known =
            std::any_of(game.options.begin(), game.options.end(), [&](const Option& o) { return o.name == name; });
        if (!known) throw std::invalid_argument("the game " + game.name + " has no option --" + name);
        out[name] = entry.second;
    }
    // An option that means nothing beside the others is refused when given, and left out of
    // the defaults, so that the options printed with the figures run again as they stand.
    for (const auto& [name, condition] : game.onlyWith) {
        const size_t eq = condition.find('=');
        const std::string other = condition.substr(0, eq), wanted = condition.substr(eq + 1);
        const auto it = out.find(other);
        if (it != out.end() && it->second == wanted) continue;
        if (given.count(name))
            throw std::invalid_argument(fmt::format("--{} applies only with --{} {}", name, other, wanted));
        out.erase(name);
    }
    return out;
}

namespace {

const std::string& optionText(const Options& options, const std::string& name) {
    const auto it = options.find(name);
    if (it == options.end()) throw std::invalid_argument("missing option --" + name);
    return it->second;
}

}  // namespace

int intOption(const Options& options, const std::string& name, int lo, int hi) {
    const std::string& text = optionText(options, name);
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || v < lo || v > hi)
        throw std::invalid_argument(
            fmt::format("--{} takes a whole number from {} to {}, not \"{}\"", name, lo, hi, text));
    return static_cast<int>(v);
}

double realOption(const Options& options, const std::string& name, double lo, double hi) {
    const std::string& text = optionText(options, name);
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !(v >= lo && v <= hi))
        throw std::invalid_argument(fmt::format("--{} takes a number from {} to {}, not \"{}\"", name, lo, hi, text));
    return v;
}

namespace {

/// Sums of one thread's rounds; doubles keep 1e9 rounds of cent amounts exact enough.
struct Sums {
    uint64_t n = 0, hits = 0;
    double s = 0, w = 0, ss = 0, ww = 0, sw = 0;
    double best = 0;          ///< the largest win per unit staked
    uint64_t bestRounds = 0;  ///< rounds that paid it

    void add(const Round& r) {
        ++n;
        hits += r.win > 0;
        if (r.stake > 0 && r.win > 0) keepBest(r.win / r.stake, 1);
        s += r.stake;
        w += r.win;
        ss += r.stake * r.stake;
        ww += r.win * r.win;
        sw += r.stake * r.win;
    }
    void keepBest(double x, uint64_t rounds) {
        if (x > best) {
            best = x;
            bestRounds = rounds;
        } else if (x == best) {
            bestRounds += rounds;
        }
    }
    void merge(const Sums& o) {
        n += o.n;
        hits += o.hits;
        if (o.bestRounds) keepBest(o.best, o.bestRounds);
        s += o.s;
        w += o.w;
        ss += o.ss;
        ww += o.ww;
        sw += o.sw;
    }
};

}  // namespace

uint64_t streamSeed(uint64_t seed, unsigned index) {
    uint64_t x = seed ^ (0x632be59bd9b4e019ull * (index + 1));
    return splitmix64(x);
}

Result run(const Game& game, const Options& options, const RunConfig& config) {
    unsigned threads = config.threads ? config.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<uint64_t>(threads, std::max<uint64_t>(config.rounds, 1)));

    // One round player per thread, made up front so that bad options fail before any thread starts.
    std::vector<RoundFn> players;
    players.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) players.push_back(game.makeRound(options));

    std::vector<Sums> sums(threads);
    std::atomic<uint64_t> done{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};  ///< a thread could not be made: the others give up
    std::vector<std::thread> pool;
    pool.reserve(threads);
    std::string failure;
    for (unsigned t = 0; t < threads && failure.empty(); ++t) {
        const uint64_t share = config.rounds / threads + (t < config.rounds % threads ? 1 : 0);
        auto work = [&, t, share] {
            FastRng rng(streamSeed(config.seed, t));
            Sums local;
            const RoundFn& play = players[t];
            constexpr uint64_t kChunk = 1 << 16;
            for (uint64_t i = 0; i < share; ++i) {
                local.add(play(rng));
                if ((i + 1) % kChunk == 0) {
                    done.fetch_add(kChunk, std::memory_order_relaxed);
                    if (stop.load(std::memory_order_relaxed)) return;
                }
            }
            sums[t] = local;
        };
        // A single player plays on the caller's thread: the same rounds, and the browser
        // build, which has no threads, can run it.
        if (threads == 1 && !config.progress) {
            work();
            continue;
        }
        try {
            pool.emplace_back(work);
        } catch (const std::system_error& e) {
            failure = fmt::format("cannot start thread {} of {}: {}", t + 1, threads, e.what());
        }
    }
    std::thread reporter;
    if (config.progress && failure.empty()) {
        try {
            reporter = std::thread([&] {
                while (!finished.load()) {
                    const double share =
                        static_cast<double>(done.load()) / static_cast<double>(std::max<uint64_t>(config.rounds, 1));
                    std::fprintf(stderr, "\r%s: %5.1f%%", game.name.c_str(), 100.0 * std::min(share, 1.0));
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                std::fprintf(stderr, "\r%*s\r", static_cast<int>(game.name.size()) + 9, "");
            });
        } catch (const std::system_error&) {
            // The progress line is a courtesy; the figures do not need it.
        }
    }
    if (!failure.empty()) stop = true;
    for (std::thread& th : pool) th.join();
    finished = true;
    if (reporter.joinable()) reporter.join();
    if (!failure.empty()) throw ThreadError(failure + " (try fewer --threads)");

    Sums all;
    for (const Sums& s : sums) all.merge(s);

    Result r;
    r.rounds = all.n;
    r.staked = all.s;
    r.won = all.w;
    if (game.exact) r.exact = game.exact(options);
    if (all.n == 0 || all.s <= 0) return r;
    const double n = static_cast<double>(all.n);
    r.rtp = all.w / all.s;
    r.hitRate = static_cast<double>(all.hits) / n;
    r.biggestWin = all.best;
    r.biggestWinRate = static_cast<double>(all.bestRounds) / n;
    // The return is a ratio of two sums (stakes can vary: doubles, splits); its spread is
    // that of w - R*s per round, scaled by the mean stake.
    const double meanStake = all.s / n;
    const double var = std::max(0.0, (all.ww - 2 * r.rtp * all.sw + r.rtp * r.rtp * all.ss) / n);
    r.stdDev = std::sqrt(var) / meanStake;
    constexpr double kZ99 = 2.5758293035489004;
    const double half = kZ99 * r.stdDev / std::sqrt(n);
    r.ciLow = r.rtp - half;
    r.ciHigh = r.rtp + half;
    return r;
}

}  // namespace casino::odds
