// The slot machine in the odds runner: the simulator over the column model, the exact base
// return by enumeration, and the table entry with its options and extra figures.
//
// Sections: the simulator, the exact return, the entry.

#include "games/slot/odds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "games/slot/config/slot_loader.h"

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
    : cfg_(m.slot), lines_(linesPlayed), bet_(betPerLine), allSteps_(allSteps), highest_(m.compute.payHighestLineWinOnly) {
    if (cfg_.betsPerLine.empty()) cfg_.betsPerLine.push_back({1, true});
    model_ = std::make_unique<ReelModel>(cfg_);
    odds::FastRng first(0x5eed);
    for (int k = 0; k < model_->reels(); ++k) model_->fill(k, first, nullptr);
    refresh();
}

void SlotSimulator::refresh() {
    model_->rebuildWeights();
    rules_.build(cfg_);
    cells_.assign(static_cast<size_t>(cfg_.numberOfReels) * static_cast<size_t>(cfg_.reelHeight), 0);
    setWins_.resize(cfg_.symbolSets.size(), 0.0);
    steps_.clear();
    for (int r = 1; r <= cfg_.numberOfReels; ++r)
        steps_.push_back(std::max(1, static_cast<int>(cfg_.reelSpinTime(r) / cfg_.spinningSpeed)));
}

template <class Rng>
void SlotSimulator::spinFinal(Rng& rng) {
    // Without clamps and links every cell is its own draw: only the visible cells matter.
    const int h = cfg_.reelHeight;
    for (int k = 0; k < cfg_.numberOfReels; ++k) {
        int total = 0;
        int* out = cells_.data() + k * h;
        if (const uint8_t* table = model_->plainDraws(k, total)) {
            // Two draws from each 64-bit output, as the scroll does.
            const uint32_t span = static_cast<uint32_t>(total);
            const uint32_t threshold = static_cast<uint32_t>(-span) % span;
            auto map = [&](uint32_t x) {
                const uint64_t m = uint64_t{x} * span;
                if (static_cast<uint32_t>(m) < threshold) return rng.range(0, total);
                return static_cast<int>(m >> 32);
            };
            int row = cfg_.reelIndent;
            const int end = h - cfg_.reelIndent;
            for (; row + 1 < end; row += 2) {
                const uint64_t x = rng.next();
                out[row] = table[map(static_cast<uint32_t>(x >> 32))];
                out[row + 1] = table[map(static_cast<uint32_t>(x))];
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

SimSpin SlotSimulator::spin(odds::FastRng& rng, bool free) {
    if (!stream_.seeded) {
        stream_.state = rng.next();
        stream_.seeded = true;
    }
    if (allSteps_) spinSteps(stream_);
    else spinFinal(stream_);
    const CellGrid g{cells_.data(), cfg_.numberOfReels, cfg_.reelHeight};
    records_.clear();
    SimSink sink{setWins_, records_};
    const SpinTotals t = evaluateSpin(rules_, g, lines_, bet_, highest_, sink);
    for (const auto& [set, paid] : records_) setWins_[static_cast<size_t>(set)] += paid;
    SimSpin s;
    s.won = t.totalWonAdjusted;
    s.totalBet = free ? 0 : lines_ * bet_;
    s.grid = g;
    return s;
}

// ---------------------------------------------------------------- the exact return

namespace {

bool independentCells(const SlotConfig& c) {
    for (size_t i = 0; i < c.symbolInfo.size(); ++i)
        if (c.symbolInfo[i].clampPerReel >= 1 || c.symbolInfo[i].linked) return false;
    return true;
}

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

std::optional<double> exactReturn(const SlotMachine& machine, int linesPlayed, int betPerLine) {
    SlotConfig c = machine.slot;
    if (machine.compute.payHighestLineWinOnly || !independentCells(c) || c.lines.empty() ||
        linesPlayed > static_cast<int>(c.lines.size()) || c.symbolSets.empty() || c.symbolPrefabs.empty())
        return std::nullopt;
    const int R = c.numberOfReels, h = c.reelHeight, S = static_cast<int>(c.symbolPrefabs.size());
    std::vector<std::vector<double>> p;
    std::vector<std::vector<int>> live;  // symbols with a chance, per reel
    double combos = 1;
    for (int k = 0; k < R; ++k) {
        p.push_back(cellOdds(c, k));
        live.emplace_back();
        for (int s = 0; s < S; ++s)
            if (p[static_cast<size_t>(k)][static_cast<size_t>(s)] > 0) live.back().push_back(s);
        combos *= static_cast<double>(live.back().size());
    }
    if (combos > 5e7) return std::nullopt;

    // One line: every line has the same expectation, since its cells lie on distinct reels
    // and every row of a reel is drawn from the same weights.
    const WinRules rules(c);
    std::vector<int> cells(static_cast<size_t>(R * h), 0);
    const CellGrid g{cells.data(), R, h};
    std::vector<int> at(static_cast<size_t>(R), 0);
    double lineExpect = 0;
    while (true) {
        double prob = 1;
        for (int k = 0; k < R; ++k) {
            const int s = live[static_cast<size_t>(k)][static_cast<size_t>(at[static_cast<size_t>(k)])];
            std::fill(cells.begin() + k * h, cells.begin() + (k + 1) * h, s);
            prob *= p[static_cast<size_t>(k)][static_cast<size_t>(s)];
        }
        lineExpect += prob * rules.evaluateLine(g, 0, betPerLine).pay;
        int k = R - 1;
        while (k >= 0 && ++at[static_cast<size_t>(k)] == static_cast<int>(live[static_cast<size_t>(k)].size())) at[static_cast<size_t>(k--)] = 0;
        if (k < 0) break;
    }

    // Scatters: the distribution of each set's count over the visible cells.
    double scatterExpect = 0;
    const int V = c.visibleRows();
    for (size_t s = 0; s < c.symbolSets.size(); ++s) {
        const SetsWrapper& set = c.symbolSets[s];
        if (set.typeofSet != SetsType::scatter) continue;
        std::vector<int> mult(static_cast<size_t>(S), 0);
        for (int m : set.symbols) ++mult[static_cast<size_t>(m)];
        std::vector<double> dist{1.0};
        for (int k = 0; k < R; ++k)
            for (int row = 0; row < V; ++row) {
                std::vector<double> nd(dist.size() + static_cast<size_t>(*std::max_element(mult.begin(), mult.end())), 0.0);
                for (size_t n = 0; n < dist.size(); ++n)
                    for (int sym = 0; sym < S; ++sym)
                        nd[n + static_cast<size_t>(mult[static_cast<size_t>(sym)])] += dist[n] * p[static_cast<size_t>(k)][static_cast<size_t>(sym)];
                dist.swap(nd);
            }
        const auto& pays = c.setPays[s].pays;
        for (size_t n = 1; n < dist.size(); ++n) {
            if (dist[n] <= 0) continue;
            if (n > pays.size()) return std::nullopt;  // the machine would refuse to pay scatters at all
            scatterExpect += dist[n] * pays[n - 1] * betPerLine;
        }
    }
    const double stake = static_cast<double>(linesPlayed) * betPerLine;
    return (linesPlayed * lineExpect + scatterExpect) / stake;
}

// ---------------------------------------------------------------- the entry

namespace {

constexpr double kVolatilityZ = 1.645;  ///< the volatility index: z (90% one-sided) x std dev

struct Setup {
    SlotMachine machine;
    int lines = 1, bet = 1;
    bool allSteps = true;
    bool exact = false;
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
            throw std::invalid_argument("--steps final needs a machine without clamps and links (its cells depend on the scrolling)");
        s.allSteps = false;
    } else throw std::invalid_argument(fmt::format("--steps takes auto, all or final, not \"{}\"", steps));
    s.exact = flag(o.at("exact"), "exact");
    return s;
}

/// Every thread's simulator, for the figures printed after a run.
struct Collector {
    std::mutex mutex;
    std::vector<std::shared_ptr<SlotSimulator>> sims;
};

}  // namespace

odds::Game oddsGame(const BonusFactory& bonus) {
    odds::Game g;
    g.name = "slot";
    g.title = "Slot machine";
    g.options = {{"config", "fruit", "machine file, or the name of one in assets/slots/"},
                 {"lines", "all", "lines played (all = every line)"},
                 {"bet", "1", "bet per line"},
                 {"steps", "auto", "all = simulate every scrolling step, final = draw the visible cells only, auto = final unless clamps or links"},
                 {"exact", "yes", "also compute the return by enumeration where the cells are independent (yes/no)"}};
    auto collector = std::make_shared<Collector>();
    g.makeRound = [bonus, collector](const odds::Options& o) -> odds::RoundFn {
        auto s = std::make_shared<const Setup>(setup(o));  // bad options fail here, before any thread
        // The simulator is made by the thread that plays it, so that its hot data comes
        // from that thread's own heap and never shares a cache line with another thread's.
        std::shared_ptr<SlotSimulator> sim;
        BonusFn feature;
        return [s, sim, feature, bonus, collector](odds::FastRng& rng) mutable {
            if (!sim) {
                sim = std::make_shared<SlotSimulator>(s->machine, s->lines, s->bet, s->allSteps);
                if (bonus) feature = bonus(s->machine);
                std::lock_guard lock(collector->mutex);
                collector->sims.push_back(sim);
            }
            const SimSpin paid = sim->spin(rng);
            double won = paid.won;
            if (feature) won += feature(*sim, paid, rng);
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
    g.notes = [bonus, collector](const odds::Options& o, const odds::Result& r) {
        std::vector<std::string> out;
        const Setup s = setup(o);
        out.push_back(fmt::format("volatility index {:.3f} ({} x std dev)", kVolatilityZ * r.stdDev, kVolatilityZ));
        out.push_back(fmt::format("machine    {} ({} reels, {} lines played, bet {} per line, {})", s.machine.name,
                                  s.machine.slot.numberOfReels, s.lines, s.bet, s.allSteps ? "every step simulated" : "final cells only"));
        std::vector<double> sets;
        {
            std::lock_guard lock(collector->mutex);
            for (auto& sim : collector->sims) {
                sets.resize(std::max(sets.size(), sim->setWins().size()), 0.0);
                for (size_t i = 0; i < sim->setWins().size(); ++i) sets[i] += sim->setWins()[i];
            }
            collector->sims.clear();
        }
        double total = 0;
        for (double v : sets) total += v;
        for (size_t i = 0; i < sets.size() && r.staked > 0; ++i)
            out.push_back(fmt::format("set {:<14} {:7.3f}% of the stake, {:6.2f}% of the return",
                                      i < s.machine.slot.symbolSetNames.size() ? s.machine.slot.symbolSetNames[i] : std::to_string(i),
                                      100 * sets[i] / r.staked, total > 0 ? 100 * sets[i] / total : 0.0));
        if (s.exact && bonus) {
            if (auto base = exactReturn(s.machine, s.lines, s.bet)) out.push_back(fmt::format("base game  {:.3f}% exact (without the feature)", 100 * *base));
        }
        if (s.exact && !exactReturn(s.machine, s.lines, s.bet))
            out.push_back("exact      not enumerable: clamps, links, the highest-line-only mode or too many cells");
        return out;
    };
    return g;
}

}  // namespace casino::slot
