#include "games/slot/spin_replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "games/slot/config/slot_loader.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/slot_rules.h"
#include "games/slot/scene/free_spins.h"
#include "games/slot/scene/names.h"

namespace casino::slot {

namespace {

/// A shipped machine as verify settles it: its base table, its free-spin table when it has
/// the bonus, and its compiled win rules. Loaded once per process (the money soak verifies
/// thousands of spins).
struct Machine {
    std::string error;  ///< why it cannot settle spins; empty when it can
    SlotMachine m;
    SlotConfig freeTable;
    std::unique_ptr<ReelModel> base, free;
    WinRules rules;
    bool bonus = false;
    int scatter = -1;
};

bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

const Machine& machineNamed(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Machine>, std::less<>> machines;
    if (auto it = machines.find(name); it != machines.end()) return *it->second;
    auto made = std::make_unique<Machine>();
    Machine& k = *made;
    LoadResult r = loadSlotMachine(machinePath(name));
    if (!r) {
        k.error = r.error;
    } else {
        k.m = std::move(*r.machine);
        k.base = std::make_unique<ReelModel>(k.m.slot);
        k.rules.build(k.m.slot);
        k.scatter = scatterSymbol(k.m.slot);
        // The bonus as the game and the odds runner play it: a scatter and a free-spin table.
        k.bonus = k.scatter >= 0 && !k.m.slot.freeSpinFrequencies.empty();
        if (k.bonus) {
            k.freeTable = k.m.slot;
            writeWeights(k.freeTable, k.freeTable.freeSpinFrequencies);
            k.free = std::make_unique<ReelModel>(k.freeTable);
        }
        for (int reel = 0; reel < k.base->reels() && k.error.empty(); ++reel) {
            int total = 0;
            // With clamps, links or a strip a draw's symbol depends on what the reels show.
            if (!k.base->plainDraws(reel, total) || (k.free && !k.free->plainDraws(reel, total)))
                k.error = "its draws depend on each other (clamps, links or a strip)";
        }
    }
    return *machines.emplace(std::string(name), std::move(made)).first->second;
}

template <class T>
bool readNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

/// Splits `text` at each `sep` into `out` (kept as views).
void split(std::string_view text, char sep, std::vector<std::string_view>& out) {
    out.clear();
    for (;;) {
        const size_t at = text.find(sep);
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + 1);
    }
}

/// Sums a spin's wins as the play sink does; a pay the table does not give is taken from the
/// record only where the machine's own rule lets a listener set it (the themed machine's
/// jackpots), and each such amount the record holds must be used.
struct ReplaySink {
    const Machine& machine;
    std::vector<std::pair<int, int>>& changed;  ///< (set, paid) from the record; set -1 once used
    std::vector<int> paid;
    int jackpots = 0;  ///< what the jackpots paid: the ticker's amounts, which the seeds cannot give
    int jackpotHits = 0;

    int add(const WinEvent& e) {
        int p = e.paid;
        const SlotConfig& c = machine.m.slot;
        const std::string_view set = static_cast<size_t>(e.setIndex) < c.symbolSetNames.size()
                                         ? c.symbolSetNames[static_cast<size_t>(e.setIndex)]
                                         : std::string_view();
        if (machine.m.file == kThemedMachine && set == kJackpotSet && e.matches >= 5 && e.matches <= 7) {
            auto it =
                std::find_if(changed.begin(), changed.end(), [&](const auto& x) { return x.first == e.setIndex; });
            // No amount kept: the ticker showed the table's own pay, so the listener changed nothing.
            if (it != changed.end()) {
                p = it->second;
                it->first = -1;
            }
            jackpots += p;
            ++jackpotHits;
        }
        paid.push_back(p);
        return p;
    }
    int reannounce() { return paid.back(); }
    int lastPaid() const { return paid.back(); }
    void removeLast() { paid.pop_back(); }
    void keepOnlyLast() { paid.erase(paid.begin(), paid.end() - 1); }
    void error(std::string_view) {}
    void linked(int, const std::string&) {}
};

struct OneSpin {
    bool left = false;  ///< its machine went while the reels turned: it settled nothing
    const Machine* machine = nullptr;
    bool freeTable = false;
    std::vector<int> cells;  ///< the screen at rest, reel by reel, rows from the top
    int won = 0;
    int freeSpins = 0;
    int jackpots = 0;
    int jackpotHits = 0;
};

SpinsSettled bad(std::string why) {
    SpinsSettled s;
    s.why = std::move(why);
    return s;
}

/// Settles spin `n` (from 1) of the record; `done` is where the spin before it ended.
std::optional<std::string> settleOne(std::string_view word, size_t n, bool free, const SpinsRecord& record,
                                     const rounds::RecordedDraws& draws, size_t& done, OneSpin& out) {
    std::vector<std::string_view> f, range, cellWords;
    split(word, ':', f);
    out.left = f.size() == 5 && f[4] == "left";
    if (f.size() != 6 && f.size() != 7 && !out.left) return fmt::format("spin {} cannot be read", n);
    if (!plainName(f[0])) return fmt::format("spin {} names no machine", n);
    const Machine& machine = machineNamed(f[0]);
    if (!machine.error.empty())
        return fmt::format("spin {}'s machine '{}' cannot settle it: {}", n, f[0], machine.error);
    const SlotConfig& c = machine.m.slot;
    int lines = 0, bet = 0, won = 0;
    size_t from = 0, to = 0;
    split(f[3], '-', range);
    if (!readNumber(f[1], lines) || !readNumber(f[2], bet) || (!out.left && !readNumber(f[5], won)) ||
        range.size() != 2 || !readNumber(range[0], from) || !readNumber(range[1], to))
        return fmt::format("spin {} cannot be read", n);
    if (lines < 1 || lines > static_cast<int>(c.lines.size()) || bet < 1)
        return fmt::format("spin {} plays {} lines at {} a line, which machine '{}' does not offer", n, lines, bet,
                           f[0]);
    // A machine with fewer lines than the run was won at plays as many of them as it has.
    const int runLines = std::max(1, std::min(record.lines, static_cast<int>(c.lines.size())));
    if (free && (lines != runLines || bet != record.betPerLine))
        return fmt::format("free spin {} plays {} x {}, not the run's {} x {}", n, lines, bet, record.lines,
                           record.betPerLine);
    if (from < done || from > to || to > draws.size())
        return fmt::format("spin {}'s draws {}-{} are not the round's next", n, from, to);
    done = to;
    if (out.left) return std::nullopt;

    std::vector<std::pair<int, int>> changed;
    if (f.size() == 7) {
        std::vector<std::string_view> items, kv;
        split(f[6], ',', items);
        for (const std::string_view item : items) {
            split(item, '=', kv);
            int set = 0, paid = 0;
            if (kv.size() != 2 || !readNumber(kv[0], set) || !readNumber(kv[1], paid) || set < 0 || paid < 0)
                return fmt::format("spin {}'s changed pays cannot be read", n);
            changed.emplace_back(set, paid);
        }
    }

    // The cells at rest: each reel's column holds its last reelHeight draws, the latest on top.
    const bool freeTable = free && machine.bonus;
    const ReelModel& model = freeTable ? *machine.free : *machine.base;
    const int reels = model.reels(), h = c.reelHeight;
    split(f[4], ',', cellWords);
    if (static_cast<int>(cellWords.size()) != reels * h)
        return fmt::format("spin {} names {} cells, machine '{}' shows {}", n, cellWords.size(), f[0], reels * h);
    std::vector<int>& cells = out.cells;
    cells.assign(cellWords.size(), -1);
    out.machine = &machine;
    out.freeTable = freeTable;
    std::vector<int> used;
    for (int reel = 0; reel < reels; ++reel) {
        int total = 0;
        const uint8_t* table = model.plainDraws(reel, total);
        int above = 0;
        for (int row = 0; row < h; ++row) {
            const size_t i = static_cast<size_t>(reel * h + row);
            int d = -1;
            if (!readNumber(cellWords[i], d)) return fmt::format("spin {}'s cells cannot be read", n);
            if (d < 0 || static_cast<size_t>(d) < from || static_cast<size_t>(d) >= to)
                return fmt::format("spin {}: reel {}, row {} was not drawn by the spin", n, reel + 1, row + 1);
            if (row > 0 && d >= above)
                return fmt::format("spin {}: reel {}'s cells are not its draws in the order they fell", n, reel + 1);
            const platform::Random::Draw* draw = draws.at(static_cast<size_t>(d));
            if (!draw->integer || draw->generator != 0 || draw->aside || draw->lo != 1 || draw->hi != total + 1 ||
                draw->value < 1 || draw->value > total)
                return fmt::format("spin {}: draw {} on reel {} is not one of reel {}'s draws ({} {} table)", n, d + 1,
                                   reel + 1, reel + 1, f[0], freeTable ? "free-spin" : "base");
            cells[i] = table[static_cast<size_t>(draw->value) - 1];
            above = d;
            used.push_back(d);
        }
    }
    std::sort(used.begin(), used.end());
    if (std::adjacent_find(used.begin(), used.end()) != used.end())
        return fmt::format("spin {}: one draw stands on two reels", n);

    const CellGrid grid{cells.data(), reels, h};
    ReplaySink sink{machine, changed, {}, 0, 0};
    const SpinTotals t = evaluateSpin(machine.rules, grid, lines, bet, machine.m.compute.payHighestLineWinOnly, sink);
    for (const auto& [set, paid] : changed)
        if (set >= 0)
            return fmt::format("spin {} records a pay of {} for set {} that the draws do not show", n, paid, set);
    const int paid = t.totalWonAdjusted >= 1 ? t.totalWonAdjusted : 0;
    if (paid != won) return fmt::format("spin {}: the rules pay {} for its draws, the record says {}", n, paid, won);
    out.won = paid;
    out.jackpots = sink.jackpots;
    out.jackpotHits = sink.jackpotHits;
    // The bonus's listener awards free spins for the scatters on the visible rows.
    out.freeSpins = machine.bonus ? freeSpinsFor(countScatterCells(c, grid, machine.scatter)) : 0;
    return std::nullopt;
}

}  // namespace

SpinsSettled settleSpins(const SpinsRecord& record, double stake, const rounds::RecordedDraws& draws) {
    std::vector<std::string_view> words;
    split(record.spins, '/', words);
    if (record.spins.empty() || (!record.free && words.size() != 1))
        return bad("the slot round's spins cannot be read");
    if (record.free && (record.left < 1 || record.earlier < 0 || record.before < 0 || stake != 0))
        return bad("the run of free spins cannot be read");
    size_t done = 0;
    int won = 0, jackpots = 0, jackpotHits = 0, freeSpins = 0;
    // Free spins left after each settled spin; the award of a spin comes after its record,
    // so a run's record ends with the spin that found none left.
    int left = record.left;
    bool lastLeft = false;
    for (size_t i = 0; i < words.size(); ++i) {
        OneSpin s;
        if (auto why = settleOne(words[i], i + 1, record.free, record, draws, done, s)) return bad(*why);
        lastLeft = s.left;
        if (!record.free) {
            std::vector<std::string_view> f;
            split(words[i], ':', f);
            int lines = 0, bet = 0;
            readNumber(f[1], lines);
            readNumber(f[2], bet);
            if (static_cast<double>(lines) * bet != stake)
                return bad(
                    fmt::format("the spin plays {} lines at {}, which is not the stake of {}", lines, bet, stake));
        }
        won += s.won;
        jackpots += s.jackpots;
        jackpotHits += s.jackpotHits;
        freeSpins += s.freeSpins;
        if (record.free) {
            --left;
            const bool last = i + 1 == words.size();
            if (left == 0 && !last)
                return bad(fmt::format("the run's free spins ran out at spin {}, yet it went on", i + 1));
            // A spin's award comes after its record; the last spin's, if any, starts a run of its own.
            if (!last) left += s.freeSpins;
        }
    }
    SpinsSettled r;
    r.ok = true;
    if (!record.free) {
        r.win = won;
        r.outcome = lastLeft ? std::string("left mid-round") : fmt::format("spin, won {}", won);
        if (freeSpins > 0) r.note = fmt::format("{} free spins won", freeSpins);
    } else {
        const int total = record.before + won;
        r.win = total;
        // Spins still to come: the process ended while the run went on.
        r.outcome = left > 0 || lastLeft ? fmt::format("free spins, won {}, cut off", total)
                                         : fmt::format("free spins, won {}", total);
    }
    if (jackpotHits > 0)
        r.note += fmt::format("{}the jackpot's {} is the ticker's amount, which the seeds do not vouch for",
                              r.note.empty() ? "" : "; ", jackpots);
    if (record.free && record.earlier > 0)
        r.note += fmt::format(
            "{}the run's first {} spins drew in a round set aside when another game took a stake: "
            "their {} stands on the row's word alone",
            r.note.empty() ? "" : "; ", record.earlier, record.before);
    return r;
}

void describeSpins(const SpinsRecord& record, const rounds::RecordedDraws& draws, std::ostream& steps) {
    std::vector<std::string_view> words;
    split(record.spins, '/', words);
    size_t done = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        OneSpin s;
        if (settleOne(words[i], i + 1, record.free, record, draws, done, s)) return;
        if (s.left) {
            steps << fmt::format("spin {}: left while its reels turned, pays nothing\n", i + 1);
            continue;
        }
        const SlotConfig& c = s.machine->m.slot;
        steps << fmt::format("spin {}: {}, {} table; the screen at rest:\n", i + 1, s.machine->m.file,
                             s.freeTable ? "free-spin" : "base");
        const int reels = static_cast<int>(s.cells.size()) / std::max(1, c.reelHeight);
        for (int row = c.reelIndent; row < c.reelHeight - c.reelIndent; ++row) {
            std::string line = " ";
            for (int reel = 0; reel < reels; ++reel) {
                const int sym = s.cells[static_cast<size_t>(reel * c.reelHeight + row)];
                line += ' ';
                line += sym >= 0 && static_cast<size_t>(sym) < c.symbolPrefabs.size()
                            ? c.symbolPrefabs[static_cast<size_t>(sym)].name
                            : std::string("?");
            }
            steps << line << "\n";
        }
        steps << fmt::format("  pays {}{}\n", s.won,
                             s.freeSpins > 0 ? fmt::format(", {} free spins", s.freeSpins) : std::string());
    }
}

}  // namespace casino::slot
