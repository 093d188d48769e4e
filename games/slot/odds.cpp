// The slot machine in the odds runner: the simulator over the column model, the exact base
// return by enumeration, and the table entry with its options and extra figures.
//
// Sections: the simulator, the exact return, the entry.

#include "games/slot/odds.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>

#include "games/slot/config/slot_loader.h"
#include "games/slot/odds_distribution.h"
#include "games/slot/odds_tune.h"

namespace casino::slot {

// ---------------------------------------------------------------- the simulator

namespace {

/// Sums a spin's wins for the simulator; listeners do not exist here, so paid stays paid.
struct SimSink {
    std::vector<double>& setWins;
    std::vector<std::pair<int, int>>& records;  ///< (set, paid) of the spin
    int add(const WinEvent& e) {
        records.emplace_back(e.setIndex, e.paid);
        return e.paid;
    }
    int reannounce() { return records.back().second; }
    int lastPaid() const { return records.back().second; }
    void removeLast() { records.pop_back(); }
    void keepOnlyLast() { records.erase(records.begin(), records.end() - 1); }
    void error(std::string_view) {}
    void linked(int, const std::string&) {}
};

}  // namespace

SlotSimulator::SlotSimulator(const SlotMachine& m, int linesPlayed, int betPerLine, bool allSteps)
    : cfg_(m.slot),
      lines_(linesPlayed),
      bet_(betPerLine),
      allSteps_(allSteps),
      highest_(m.compute.payHighestLineWinOnly) {
    if (cfg_.betsPerLine.empty()) cfg_.betsPerLine.push_back({1, true});
    model_ = std::make_unique<ReelModel>(cfg_);
    odds::FastRng first(0x5eed);
    for (int k = 0; k < model_->reels(); ++k) model_->fill(k, first, nullptr);
    refresh();
}

void SlotSimulator::refresh() {
    weightTables_.clear();
    model_->rebuildWeights();
    rules_.build(cfg_);
    cells_.assign(static_cast<size_t>(cfg_.numberOfReels) * static_cast<size_t>(cfg_.reelHeight), 0);
    setWins_.resize(cfg_.symbolSets.size(), 0.0);
    baseSetWins_.resize(cfg_.symbolSets.size(), 0.0);
    spanOf_.assign(static_cast<size_t>(cfg_.numberOfReels), 0);
    thresholdOf_.assign(static_cast<size_t>(cfg_.numberOfReels), 0);
    steps_.clear();
    for (int r = 1; r <= cfg_.numberOfReels; ++r)
        steps_.push_back(std::max(1, static_cast<int>(cfg_.reelSpinTime(r) / cfg_.spinningSpeed)));
}

void SlotSimulator::useWeights(const std::vector<int>& weights) {
    std::vector<int>& f = cfg_.symbolFrequencies;
    std::copy_n(weights.begin(), std::min(f.size(), weights.size()), f.begin());
    for (const auto& [table, caches] : weightTables_)
        if (table == f) {
            model_->restoreWeightCaches(caches);
            return;
        }
    model_->rebuildWeights();
    if (weightTables_.size() < 8) weightTables_.emplace_back(f, model_->weightCaches());
}

template <class Rng>
void SlotSimulator::spinFinal(Rng& rng) {
    // Without clamps and links every cell is its own draw: only the visible cells matter.
    const int h = cfg_.reelHeight;
    for (int k = 0; k < cfg_.numberOfReels; ++k) {
        int total = 0;
        int* out = cells_.data() + k * h;
        const uint8_t* table = model_->plainDraws(k, total);
        constexpr bool wordSource = requires { rng.next(); };
        if (table && !wordSource) {
            // Sources with only a range draw: one draw per cell, as the reels make them.
            for (int row = cfg_.reelIndent; row < h - cfg_.reelIndent; ++row)
                out[row] = table[rng.range(1, total + 1) - 1];
        } else if (table) {
            // Two draws from each 64-bit output, as the scroll does. The rejection threshold
            // costs a division: kept until the reel's total weight changes.
            const uint32_t span = static_cast<uint32_t>(total);
            const auto key = static_cast<size_t>(k);
            if (span != spanOf_[key]) {
                spanOf_[key] = span;
                thresholdOf_[key] = platform::rangeRejectBelow(span);
            }
            const uint32_t threshold = thresholdOf_[key];
            int row = cfg_.reelIndent;
            const int end = h - cfg_.reelIndent;
            if constexpr (wordSource) {
                auto redraw = [&] { return rng.range(0, total); };
                for (; row + 1 < end; row += 2) {
                    const auto [a, b] = platform::mapBothHalves(rng.next(), span, threshold, redraw);
                    out[row] = table[a];
                    out[row + 1] = table[b];
                }
            }
            for (; row < end; ++row) out[row] = table[rng.range(1, total + 1) - 1];
        } else {
            for (int row = cfg_.reelIndent; row < h - cfg_.reelIndent; ++row) out[row] = model_->getSymbol(k, rng);
        }
    }
}

template <class Rng>
void SlotSimulator::spinSteps(Rng& rng) {
    // The reels turn together as in play: each event is one reel's next step (or its rest)
    // at its own time, earliest first, lower reels first on ties.
    ReelModel& m = *model_;
    const int n = m.reels();
    m.clearScatterCounts();
    auto noHit = [](int, int, int) {};
    auto noAnticipation = [](int, int, int) {};
    if (m.reelsIndependent()) {
        // No draw looks at another column, so each reel may turn on its own: in play every
        // later reel still turns when an earlier one stops, so the anticipation steps an
        // earlier reel adds are in its count before it starts here. Its speed does not
        // change what it draws.
        for (int k = 0; k < n; ++k) m.startSpin(k, cfg_.reelSpinTime(k + 1));
        for (int k = 0; k < n; ++k) {
            ReelRun& run = m.run(k);
            // The scrolling steps, then the one the rest handler makes: the same drop and draw.
            m.scroll(k, std::max(1, run.symbolsSpinRemaining) + 1, rng);
            run.symbolsSpinRemaining = 0;
            run.stopped = true;
            m.countScatters(k, noHit, noAnticipation);
            run.anticipation = false;
        }
        const int h = cfg_.reelHeight;
        for (int r = 0; r < n; ++r) std::copy(m.column(r).begin(), m.column(r).end(), cells_.begin() + r * h);
        return;
    }
    enum Phase : uint8_t { Scrolling, Settling, Done };
    Phase phase[32];
    double next[32];
    for (int k = 0; k < n; ++k) {
        m.startSpin(k, cfg_.reelSpinTime(k + 1));
        phase[k] = Scrolling;
        next[k] = m.run(k).speed;
    }
    int left = n;
    while (left > 0) {
        int k = -1;
        for (int i = 0; i < n; ++i)
            if (phase[i] != Done && (k < 0 || next[i] < next[k])) k = i;
        if (phase[k] == Scrolling) {
            m.removeBottom(k);
            m.addTop(k, rng, nullptr);
            if (m.afterStep(k, false)) {
                phase[k] = Settling;
                next[k] += cfg_.easeOutTime;
            } else {
                const ReelRun& run = m.run(k);
                next[k] += run.anticipation ? run.speed * 0.5 : run.speed;
            }
        } else {
            m.removeBottom(k);
            m.pushTop(k, m.getSymbol(k, rng));
            m.countScatters(k, noHit, noAnticipation);
            m.run(k).anticipation = false;
            phase[k] = Done;
            --left;
        }
    }
    const int h = cfg_.reelHeight;
    for (int r = 0; r < n; ++r) std::copy(m.column(r).begin(), m.column(r).end(), cells_.begin() + r * h);
}

void SlotSimulator::CryptoSource::bytes(unsigned char* out) {
    if (used + 4 > sizeof block) {
        static const bool ready = sodium_init() >= 0;
        (void)ready;
        randombytes_buf(block, sizeof block);
        used = 0;
    }
    std::memcpy(out, block + used, 4);
    used += 4;
}

SimSpin SlotSimulator::spin(odds::FastRng& rng, bool free) {
    ++spins_;
    if (!stream_.seeded) {
        stream_.state = rng.next();
        stream_.seeded = true;
        // As in play, the Mersenne Twister takes a non-negative 31-bit seed.
        mersenne_.mt.seed(static_cast<uint32_t>(stream_.state >> 33));
    }
    // The source the machine names, as the reels draw in play; the runtime's own generator
    // is the simulator's fast stream.
    switch (cfg_.activeRNG) {
        case pRNGs::RngMersenneTwister:
            if (allSteps_) spinSteps(mersenne_);
            else spinFinal(mersenne_);
            break;
        case pRNGs::RngCrypto:
            if (!crypto_) crypto_ = std::make_unique<CryptoSource>();
            if (allSteps_) spinSteps(*crypto_);
            else spinFinal(*crypto_);
            break;
        case pRNGs::RngNative:
        default:
            if (allSteps_) spinSteps(stream_);
            else spinFinal(stream_);
            break;
    }
    const CellGrid g{cells_.data(), cfg_.numberOfReels, cfg_.reelHeight};
    records_.clear();
    SimSink sink{setWins_, records_};
    const SpinTotals t = evaluateSpin(rules_, g, lines_, bet_, highest_, sink);
    for (const auto& [set, paid] : records_) setWins_[static_cast<size_t>(set)] += paid;
    if (!free)
        for (const auto& [set, paid] : records_) baseSetWins_[static_cast<size_t>(set)] += paid;
    SimSpin s;
    s.won = t.totalWonAdjusted;
    s.totalBet = free ? 0 : lines_ * bet_;
    s.grid = g;
    return s;
}

// ---------------------------------------------------------------- the exact return

namespace {

/// Chance of each symbol on reel k: weights of the drawable symbols, renormalised.
std::vector<double> cellOdds(SlotConfig& c, int k) {
    ReelModel m(c);
    const auto& cum = m.cumulativeFrequencyList(k);
    std::vector<double> p(c.symbolPrefabs.size(), 0.0);
    double sum = 0;
    for (size_t i = 0; i < cum.size(); ++i) {
        const int w = cum[i] - (i ? cum[i - 1] : 0);
        if (w > 0 && c.symbolInfo[i].active) p[i] = w, sum += w;
    }
    if (sum > 0)
        for (double& x : p) x /= sum;
    return p;
}

}  // namespace

namespace {

/// The chance of each outcome of the scatter evaluation, summed into the expected scatter
/// pay. The sets are evaluated in order and the first one with more symbols on screen than
/// pays stops the evaluation for the spin, so later sets pay only when no earlier set
/// overflowed: the counts of every scatter set are followed together, each capped one past
/// its list (the overflow).
std::optional<double> scatterExpectation(const SlotConfig& c, const std::vector<std::vector<double>>& p, int betPerLine,
                                         std::string& why) {
    const int S = static_cast<int>(c.symbolPrefabs.size());
    std::vector<size_t> sets;
    for (size_t s = 0; s < c.symbolSets.size(); ++s)
        if (c.symbolSets[s].typeofSet == SetsType::scatter) sets.push_back(s);
    if (sets.empty()) return 0.0;
    // Mixed-radix state: digit j is set j's count, 0 .. pays + 1 (the last means overflow).
    std::vector<size_t> radix, weight;
    size_t states = 1;
    for (size_t s : sets) {
        radix.push_back(c.setPays[s].pays.size() + 2);
        weight.push_back(states);
        states *= radix.back();
        if (states > 4'000'000) {
            why = "not enumerable: too many scatter sets to follow together";
            return std::nullopt;
        }
    }
    std::vector<std::vector<int>> mult(sets.size(), std::vector<int>(static_cast<size_t>(S), 0));
    for (size_t j = 0; j < sets.size(); ++j)
        for (int m : c.symbolSets[sets[j]].symbols)
            if (m >= 0 && m < S) ++mult[j][static_cast<size_t>(m)];
    std::vector<double> dist(states, 0.0), next(states, 0.0);
    dist[0] = 1;
    std::vector<size_t> digits(sets.size());
    for (int k = 0; k < c.numberOfReels; ++k)
        for (int row = 0; row < c.visibleRows(); ++row) {
            std::fill(next.begin(), next.end(), 0.0);
            for (size_t st = 0; st < states; ++st) {
                if (dist[st] == 0) continue;
                for (size_t j = 0; j < sets.size(); ++j) digits[j] = st / weight[j] % radix[j];
                for (int sym = 0; sym < S; ++sym) {
                    const double q = p[static_cast<size_t>(k)][static_cast<size_t>(sym)];
                    if (q <= 0) continue;
                    size_t to = 0;
                    for (size_t j = 0; j < sets.size(); ++j)
                        to +=
                            std::min(digits[j] + static_cast<size_t>(mult[j][static_cast<size_t>(sym)]), radix[j] - 1) *
                            weight[j];
                    next[to] += dist[st] * q;
                }
            }
            dist.swap(next);
        }
    double expect = 0;
    for (size_t st = 0; st < states; ++st) {
        if (dist[st] == 0) continue;
        for (size_t j = 0; j < sets.size(); ++j) {
            const size_t n = st / weight[j] % radix[j];
            if (n == 0) continue;
            if (n == radix[j] - 1) break;  // more on screen than pays: no further scatter pays
            expect += dist[st] * c.setPays[sets[j]].pays[n - 1] * betPerLine;
        }
    }
    return expect;
}

}  // namespace

ExactFigure exactBaseReturn(const SlotMachine& machine, int linesPlayed, int betPerLine) {
    SlotConfig c = machine.slot;
    ExactFigure out;
    if (machine.compute.payHighestLineWinOnly) {
        out.why = "not enumerable: the highest-line-only mode pays one line of many";
        return out;
    }
    if (!independentCells(c)) {
        out.why = "not enumerable: clamps or linked symbols make the cells depend on each other";
        return out;
    }
    if (c.lines.empty() || linesPlayed > static_cast<int>(c.lines.size()) || c.symbolSets.empty() ||
        c.symbolPrefabs.empty()) {
        out.why = "not enumerable: the machine has no lines, no sets or no symbols to pay";
        return out;
    }
    const int R = c.numberOfReels, h = c.reelHeight, S = static_cast<int>(c.symbolPrefabs.size());
    std::vector<std::vector<double>> p;
    std::vector<std::vector<int>> live;  // symbols with a chance, per reel
    double combos = 1;
    for (int k = 0; k < R; ++k) {
        p.push_back(cellOdds(c, k));
        live.emplace_back();
        for (int s = 0; s < S; ++s)
            if (p[static_cast<size_t>(k)][static_cast<size_t>(s)] > 0) live.back().push_back(s);
        if (live.back().empty()) {
            out.why = fmt::format("not enumerable: reel {} has no symbol that can be drawn", k + 1);
            return out;
        }
        combos *= static_cast<double>(live.back().size());
    }

    // One line: every line has the same expectation, since its cells lie on distinct reels
    // and every row of a reel is drawn from the same weights. Depth first over the reels:
    // once no set can still run from the first reel (and no set pays anywhere on the line),
    // the later reels cannot change what the line pays, so one evaluation, with any symbols
    // on them, stands for all their combinations.
    const WinRules rules(c);
    const bool prune = rules.anywhereSets() == 0;
    if (!prune && combos > 5e7) {
        out.why = fmt::format("not enumerable: {:.3g} symbol combinations along a line", combos);
        return out;
    }
    std::vector<int> cells(static_cast<size_t>(R * h), 0);
    const CellGrid g{cells.data(), R, h};
    auto fillReel = [&](int k, int s) { std::fill(cells.begin() + k * h, cells.begin() + (k + 1) * h, s); };
    double lineExpect = 0;
    double evaluations = 0;
    auto visit = [&](auto& self, int k, double prob, uint64_t alive) -> bool {
        if (k == R || (prune && k >= 1 && alive == 0)) {
            for (int j = k; j < R; ++j) fillReel(j, live[static_cast<size_t>(j)][0]);
            lineExpect += prob * rules.evaluateLine(g, 0, betPerLine).pay;
            return ++evaluations <= 5e7;
        }
        for (const int s : live[static_cast<size_t>(k)]) {
            fillReel(k, s);
            if (!self(self, k + 1, prob * p[static_cast<size_t>(k)][static_cast<size_t>(s)],
                      alive & rules.matchMask(k, s)))
                return false;
        }
        return true;
    };
    if (!visit(visit, 0, 1.0, rules.normalSets())) {
        out.why = "not enumerable: more than 5e7 distinct lines to evaluate";
        return out;
    }

    const std::optional<double> scatterExpect = scatterExpectation(c, p, betPerLine, out.why);
    if (!scatterExpect) return out;
    const double stake = static_cast<double>(linesPlayed) * betPerLine;
    out.value = (linesPlayed * lineExpect + *scatterExpect) / stake;
    return out;
}

std::optional<double> exactReturn(const SlotMachine& machine, int linesPlayed, int betPerLine) {
    return exactBaseReturn(machine, linesPlayed, betPerLine).value;
}

// ---------------------------------------------------------------- the entry

namespace {

constexpr double kVolatilityZ = 1.645;  ///< the volatility index: z (90% one-sided) x std dev

struct Setup {
    SlotMachine machine;
    int lines = 1, bet = 1;
    bool allSteps = true;
    bool exact = false;
    bool distribution = false;
};

bool flag(const std::string& v, const std::string& name) {
    if (v == "yes" || v == "true" || v == "1") return true;
    if (v == "no" || v == "false" || v == "0" || v.empty()) return false;
    throw std::invalid_argument(fmt::format("--{} takes yes or no, not \"{}\"", name, v));
}

Setup setup(const odds::Options& o) {
    Setup s;
    LoadResult r = loadSlotMachine(machineFile(o.at("config")));
    if (!r) throw std::invalid_argument(r.error);
    s.machine = std::move(*r.machine);
    const int nlines = static_cast<int>(s.machine.slot.lines.size());
    if (nlines < 1) throw std::invalid_argument(fmt::format("slot machine '{}' has no pay lines", s.machine.name));
    s.lines = o.at("lines") == "all" ? nlines : odds::intOption(o, "lines", 1, nlines);
    s.bet = odds::intOption(o, "bet", 1, 1'000'000);
    const std::string& steps = o.at("steps");
    if (steps == "auto") s.allSteps = !independentCells(s.machine.slot);
    else if (steps == "all") s.allSteps = true;
    else if (steps == "final") {
        if (!independentCells(s.machine.slot))
            throw std::invalid_argument(
                "--steps final needs a machine without clamps and links (its cells depend on the scrolling)");
        s.allSteps = false;
    } else throw std::invalid_argument(fmt::format("--steps takes auto, all or final, not \"{}\"", steps));
    s.exact = flag(o.at("exact"), "exact");
    s.distribution = flag(o.at("distribution"), "distribution") || !o.at("plot").empty();
    return s;
}

/// Every thread's simulator, for the figures printed after a run.
struct Collector {
    std::mutex mutex;
    std::vector<std::shared_ptr<SlotSimulator>> sims;
    std::vector<std::shared_ptr<Distribution>> tallies;  ///< one per thread with --distribution
};

}  // namespace

odds::Game oddsGame(const BonusFactory& bonus) {
    odds::Game g;
    g.name = "slot";
    g.title = "Slot machine";
    g.options = {{"config", "fruit", "machine file, or the name of one in assets/slots/"},
                 {"lines", "all", "lines played (all = every line)"},
                 {"bet", "1", "bet per line"},
                 {"steps", "auto",
                  "all = simulate every scrolling step, final = draw the visible cells only, auto = final unless "
                  "clamps or links"},
                 {"exact", "yes", "also compute the return by enumeration where the cells are independent (yes/no)"},
                 {"distribution", "no", "also print the distribution of the wins in bands of the total bet (yes/no)"},
                 {"plot", "", "draw the distribution as a PNG picture into this file"},
                 {"tune", "",
                  "write the machine with its weights tuned to this exact return (0.96) into --out, instead of a run"},
                 {"keep-hit-rate", "no", "with --tune: keep the hit rate within 1 point (yes/no)"},
                 {"out", "", "with --tune: the file to write"}};
    auto collector = std::make_shared<Collector>();
    g.makeRound = [bonus, collector](const odds::Options& o) -> odds::RoundFn {
        auto s = std::make_shared<const Setup>(setup(o));  // bad options fail here, before any thread
        // The simulator is made by the thread that plays it, so that its hot data comes
        // from that thread's own heap and never shares a cache line with another thread's.
        std::shared_ptr<SlotSimulator> sim;
        std::shared_ptr<Distribution> tally;
        BonusFn feature;
        return [s, sim, tally, feature, bonus, collector](odds::FastRng& rng) mutable {
            if (!sim) {
                sim = std::make_shared<SlotSimulator>(s->machine, s->lines, s->bet, s->allSteps);
                if (bonus) feature = bonus(s->machine);
                std::lock_guard lock(collector->mutex);
                collector->sims.push_back(sim);
                if (s->distribution) {
                    tally = std::make_shared<Distribution>();
                    collector->tallies.push_back(tally);
                }
            }
            const SimSpin paid = sim->spin(rng);
            double won = paid.won;
            if (feature) won += feature(*sim, paid, rng);
            if (tally) {
                tally->base.add(paid.won, paid.totalBet);
                tally->whole.add(won, paid.totalBet);
                tally->freeSpinWins += won - paid.won;
            }
            return odds::Round{static_cast<double>(paid.totalBet), won};
        };
    };
    g.exact = [bonus](const odds::Options& o) -> std::optional<double> {
        const Setup s = setup(o);
        // With a feature plugged in the enumeration covers the base game only; it is then
        // printed as a note instead of being checked against the simulated interval.
        if (!s.exact || bonus) return std::nullopt;
        return exactReturn(s.machine, s.lines, s.bet);
    };
    // What the threads tallied, taken once after a run (the notes or the JSON figures).
    struct Figures {
        std::vector<double> sets;
        std::optional<Distribution> distribution;
    };
    auto gather = [bonus, collector](const Setup& s) {
        Figures f;
        Distribution merged;
        {
            std::lock_guard lock(collector->mutex);
            for (auto& sim : collector->sims) {
                f.sets.resize(std::max(f.sets.size(), sim->setWins().size()), 0.0);
                for (size_t i = 0; i < sim->setWins().size(); ++i) f.sets[i] += sim->setWins()[i];
                merged.baseSetWins.resize(std::max(merged.baseSetWins.size(), sim->baseSetWins().size()), 0.0);
                for (size_t i = 0; i < sim->baseSetWins().size(); ++i) merged.baseSetWins[i] += sim->baseSetWins()[i];
            }
            for (auto& t : collector->tallies) merged.merge(*t);
            collector->sims.clear();
            collector->tallies.clear();
        }
        if (!s.distribution) return f;
        // Without a feature every round is one screen: enumerate the screens where they are few.
        const bool feature = bonus && bonus(s.machine);
        if (!feature)
            if (auto exact = exactDistribution(s.machine, s.lines, s.bet)) {
                f.distribution = std::move(exact);
                return f;
            }
        f.distribution = std::move(merged);
        return f;
    };
    auto plot = [](const Setup& s, const odds::Options& o, const Distribution& d) -> std::string {
        const std::string& path = o.at("plot");
        if (path.empty()) return {};
        const DistributionPlotter plotter = distributionPlotter();
        if (!plotter) return "plot       not drawn: this build has no renderer";
        std::string error;
        const std::string title = fmt::format("{}: win distribution ({} lines, {})", s.machine.name, s.lines,
                                              d.exact ? "exact" : "simulated");
        if (!plotter(d, title, path, &error)) return "plot       not drawn: " + error;
        return "plot       " + path;
    };
    g.notes = [bonus, gather, plot](const odds::Options& o, const odds::Result& r) {
        std::vector<std::string> out;
        const Setup s = setup(o);
        out.push_back(fmt::format("volatility index {:.3f} ({} x std dev)", kVolatilityZ * r.stdDev, kVolatilityZ));
        out.push_back(fmt::format("machine    {} ({} reels, {} lines played, bet {} per line, {})", s.machine.name,
                                  s.machine.slot.numberOfReels, s.lines, s.bet,
                                  s.allSteps ? "every step simulated" : "final cells only"));
        const Figures f = gather(s);
        double total = 0;
        for (double v : f.sets) total += v;
        for (size_t i = 0; i < f.sets.size() && r.staked > 0; ++i)
            out.push_back(fmt::format(
                "set {:<14} {:7.3f}% of the stake, {:6.2f}% of the return",
                i < s.machine.slot.symbolSetNames.size() ? s.machine.slot.symbolSetNames[i] : std::to_string(i),
                100 * f.sets[i] / r.staked, total > 0 ? 100 * f.sets[i] / total : 0.0));
        if (s.exact && bonus) {
            if (auto base = exactReturn(s.machine, s.lines, s.bet))
                out.push_back(fmt::format("base game  {:.3f}% exact (without the feature)", 100 * *base));
        }
        if (s.exact) {
            if (const ExactFigure e = exactBaseReturn(s.machine, s.lines, s.bet); !e.value)
                out.push_back("exact      " + e.why);
        }
        if (f.distribution) {
            for (std::string& line : distributionLines(*f.distribution, s.machine.slot)) out.push_back(std::move(line));
            if (std::string p = plot(s, o, *f.distribution); !p.empty()) out.push_back(std::move(p));
        }
        return out;
    };
    g.jsonNotes = [gather, plot](const odds::Options& o, const odds::Result&) -> std::string {
        const Setup s = setup(o);
        const Figures f = gather(s);
        if (!f.distribution) return "{}";
        nlohmann::json j = {{"distribution", distributionJson(*f.distribution, s.machine.slot)}};
        if (std::string p = plot(s, o, *f.distribution); !p.empty()) j["plot"] = p;
        return j.dump();
    };
    g.action = tuneAction(
        [](int lines, int bet) { return [lines, bet](const SlotMachine& m) { return exactReturn(m, lines, bet); }; });
    return g;
}

std::function<std::optional<int>(const odds::Options&, std::ostream&, std::ostream&)> tuneAction(ExactFactory exact) {
    return [exact](const odds::Options& o, std::ostream& out, std::ostream& err) -> std::optional<int> {
        if (o.at("tune").empty()) {
            if (!o.at("out").empty()) throw std::invalid_argument("--out goes with --tune");
            return std::nullopt;
        }
        const Setup s = setup(o);
        TuneRequest rq;
        rq.input = machineFile(o.at("config"));
        rq.output = o.at("out");
        size_t used = 0;
        try {
            rq.target = std::stod(o.at("tune"), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != o.at("tune").size())
            throw std::invalid_argument(fmt::format("--tune takes a return such as 0.96, not \"{}\"", o.at("tune")));
        rq.keepHitRate = flag(o.at("keep-hit-rate"), "keep-hit-rate");
        rq.linesPlayed = s.lines;
        rq.betPerLine = s.bet;
        const TuneResult r = tuneMachine(rq, exact(s.lines, s.bet));
        if (!r.ok) {
            err << "casino rtp: " << r.error << "\n";
            // A target out of range or a missing --out is a usage error; an unreachable one is not.
            return r.nearest ? 1 : 2;
        }
        out << fmt::format("tuned      {} to {:.3f}% exact (target {:.3f}%, was {:.3f}%)\n", s.machine.name,
                           100 * r.after, 100 * rq.target, 100 * r.before);
        out << fmt::format(
            "weights    largest change {:.1f}% of a weight{}\n", 100 * r.largestChange,
            r.scale != 1
                ? fmt::format(" (every weight first multiplied by {}, the same odds, for finer steps)", r.scale)
                : "");
        out << fmt::format("hit rate   {:.2f}% (was {:.2f}%; simulated, 200000 spins)\n", 100 * r.hitAfter,
                           100 * r.hitBefore);
        out << fmt::format("written    {}\n", rq.output);
        return 0;
    };
}

}  // namespace casino::slot
