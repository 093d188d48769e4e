// The win computation over a grid: lines by set with wilds and explicit order, the choice
// between sets, the highest-line-only mode, scatters, listener adjustments and linked symbols.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/odds/odds.h"
#include "games/slot/core/slot_rules.h"

namespace casino::slot {
namespace {

// Symbol indices into symbolInfo and symbolFrequencies. W acts as a wild only because fiveReels()
// sets isWild on it, and S is a scatter only where a test lists it in a set of type scatter.
constexpr int A = 0, B = 1, C = 2, W = 3, S = 4;

/// Five reels of one visible row (reelHeight 3, indent 1): line 0 is the middle row.
SlotConfig fiveReels() {
    SlotConfig c;
    c.numberOfReels = 5;
    c.reelHeight = 3;
    c.reelIndent = 1;
    c.symbolPrefabs.resize(5);
    c.symbolFrequencies = {1, 1, 1, 1, 1};
    c.symbolInfo.resize(5);
    c.symbolInfo[W].isWild = true;
    c.lines = {{{1, 1, 1, 1, 1}}};
    return c;
}

// Appends one entry each to symbolSets, setPays and symbolSetNames, so the same index means the
// same set in all three. The order of calls fixes that index, which the tie-break between sets
// depends on. pays[n - 1] is the pay for n matches.
void addSet(SlotConfig& c, std::string name, SetsType type, std::vector<int> symbols, std::vector<int> pays,
            bool allowWilds = true, bool explicitOrder = false) {
    SetsWrapper s;
    s.typeofSet = type;
    s.symbols = std::move(symbols);
    s.allowWilds = allowWilds;
    s.explicitOrder = explicitOrder;
    c.symbolSets.push_back(s);
    PaysWrapper p;
    // Sized before the move on the next line, since a moved-from vector's size can no longer be
    // relied on.
    p.anticipate.assign(pays.size(), false);
    p.pays = std::move(pays);
    c.setPays.push_back(p);
    c.symbolSetNames.push_back(std::move(name));
}

/// One visible row between two hidden rows of `hidden`.
struct Grid {
    std::vector<int> cells;
    // Points into cells, so it is valid only while this Grid lives and cells is not resized; a
    // copy of a Grid would still look at the original's cells.
    CellGrid view;
    explicit Grid(const std::vector<int>& row, int hidden = C) {
        // Reels are stored one after another, each top-down: {A, B} becomes C A C C B C. The view
        // is taken after the loop because an insert may reallocate.
        for (int s : row) cells.insert(cells.end(), {hidden, s, hidden});
        view = {cells.data(), static_cast<int>(row.size()), 3};
    }
};

/// Records the sink calls of a spin's evaluation.
struct Recorder {
    // e keeps the pay the rules computed and paid what the listener made of it; the two differ
    // only when adjust is set.
    struct Win {
        WinEvent e;
        int paid;
    };
    std::vector<Win> wins;
    std::vector<std::string> errors;
    std::vector<std::pair<int, std::string>> landed;
    // A plain function pointer, so only a lambda without captures can be assigned. Null means the
    // pay passes through unchanged.
    int (*adjust)(const WinEvent&) = nullptr;
    int announcements = 0;

    int add(const WinEvent& e) {
        wins.push_back({e, adjust ? adjust(e) : e.paid});
        ++announcements;
        return wins.back().paid;
    }
    // Needs at least one recorded win, as do lastPaid, removeLast and keepOnlyLast: back(),
    // pop_back() and end() - 1 are undefined on an empty vector.
    int reannounce() {
        ++announcements;
        return wins.back().paid;
    }
    int lastPaid() const { return wins.back().paid; }
    void removeLast() { wins.pop_back(); }
    void keepOnlyLast() { wins.erase(wins.begin(), wins.end() - 1); }
    void error(std::string_view t) { errors.emplace_back(t); }
    void linked(int r, const std::string& n) { landed.emplace_back(r, n); }
};

struct LineCase {
    const char* what;
    std::vector<int> row;
    SetsType type;
    bool allowWilds;
    bool explicitOrder;
    std::vector<int> members;
    int matches;  ///< 0 = no pay
};

TEST(SlotLineRules, MatchesByRunWildsAndOrder) {
    const std::vector<int> pays = {1, 2, 3, 4, 5};
    // Wilds need an exact match beside them: {W, W, A, B, C} against {A} counts two wilds and one
    // A, then B ends the run at 3, while three wilds alone give 0. A wild symbol counts as exact
    // only when it is listed first, so five wilds are 5 matches for {W, A} and none for {A, W}.
    const LineCase cases[] = {
        {"normal run stops at the first miss", {A, A, B, A, A}, SetsType::normal, true, false, {A}, 2},
        {"anywhere counts across gaps", {A, A, B, A, A}, SetsType::anywhere, true, false, {A}, 4},
        {"wilds extend a run with one exact", {W, W, A, B, C}, SetsType::normal, true, false, {A}, 3},
        {"wilds alone pay nothing", {W, W, W, B, C}, SetsType::normal, true, false, {A}, 0},
        {"a set without wilds ignores them", {A, W, A, A, A}, SetsType::normal, false, false, {A}, 1},
        {"anywhere without wilds skips them", {A, W, A, W, A}, SetsType::anywhere, false, false, {A}, 3},
        {"any member matches", {A, B, A, B, C}, SetsType::normal, true, false, {A, B}, 4},
        {"explicit order binds reel to member", {A, B, C, A, B}, SetsType::normal, true, true, {A, B, C}, 3},
        {"explicit order refuses a member out of place", {B, A, C, A, B}, SetsType::normal, true, true, {A, B, C}, 0},
        {"explicit order lets a wild stand in", {A, W, C, A, B}, SetsType::normal, true, true, {A, B, C}, 3},
        {"a wild listed second is a wild match", {W, W, W, W, W}, SetsType::normal, true, false, {A, W}, 0},
        {"a wild listed first is exact", {W, W, W, W, W}, SetsType::normal, true, false, {W, A}, 5},
    };
    for (const LineCase& lc : cases) {
        SCOPED_TRACE(lc.what);
        SlotConfig c = fiveReels();
        addSet(c, "X", lc.type, lc.members, pays, lc.allowWilds, lc.explicitOrder);
        const WinRules rules(c);
        const Grid g(lc.row);
        const LineResult r = rules.evaluateLine(g.view, 0, 1);
        EXPECT_EQ(r.matches, lc.matches);
        EXPECT_EQ(r.pay, lc.matches ? pays[static_cast<size_t>(lc.matches - 1)] : 0);
    }
}

TEST(SlotLineRules, BetPerLineMultipliesAndMatchedReelsAreReported) {
    SlotConfig c = fiveReels();
    addSet(c, "X", SetsType::anywhere, {A}, {1, 2, 3, 4, 5});
    const WinRules rules(c);
    const Grid g({A, B, A, B, A});
    // A sits on reels 0, 2 and 4: three matches pay 3, times the bet of 7 is 21. reels holds one
    // bit per matched reel, hence bits 0, 2 and 4.
    const LineResult r = rules.evaluateLine(g.view, 0, 7);
    EXPECT_EQ(r.pay, 21);
    EXPECT_EQ(r.reels, 0b10101u);
}

TEST(SlotLineRules, ChoosesTheBestSetWithEarlierSetsWinningTiesAndMatchCountsGuarding) {
    {
        SCOPED_TRACE("equal pays: the earlier set");
        SlotConfig c = fiveReels();
        addSet(c, "First", SetsType::normal, {A}, {0, 0, 10, 0, 0});
        addSet(c, "Second", SetsType::normal, {A, B}, {0, 0, 0, 10, 0});
        // First matches three As and Second all of A A A B, both for 10. An equal pay does not
        // replace the set already found.
        const Grid g({A, A, A, B, C});
        EXPECT_EQ(WinRules(c).evaluateLine(g.view, 0, 1).setIndex, 0);
    }
    {
        SCOPED_TRACE("fewer matches than the best so far are never chosen, even paying more");
        SlotConfig c = fiveReels();
        addSet(c, "Long", SetsType::normal, {A, B}, {0, 0, 0, 5, 0});
        addSet(c, "Short", SetsType::normal, {A}, {0, 0, 50, 0, 0});
        // Long takes four matches for 5. Short would pay 50, but its run ends at three, so it
        // cannot displace Long.
        const Grid g({A, A, A, B, C});
        const LineResult r = WinRules(c).evaluateLine(g.view, 0, 1);
        EXPECT_EQ(r.setIndex, 0);
        EXPECT_EQ(r.pay, 5);
    }
    {
        SCOPED_TRACE("a later set with more matches and more pay wins");
        SlotConfig c = fiveReels();
        addSet(c, "Short", SetsType::normal, {A}, {0, 0, 5, 0, 0});
        addSet(c, "Long", SetsType::normal, {A, B}, {0, 0, 0, 9, 0});
        const Grid g({A, A, A, B, C});
        EXPECT_EQ(WinRules(c).evaluateLine(g.view, 0, 1).setIndex, 1);
    }
}

TEST(SlotLineRules, TheQuickCheckForShortRunsNeverHidesAPay) {
    // Random machines and grids: the early end of a line must agree with the full walk,
    // including sets that pay for one or two matches and wild-only runs.
    odds::FastRng rng(11);
    for (int machine = 0; machine < 40; ++machine) {
        SlotConfig c = fiveReels();
        c.reelHeight = 5;
        c.lines = {{{1, 2, 3, 2, 1}}, {{2, 2, 2, 2, 2}}, {{3, 1, 3, 1, 3}}};
        for (int s = 0; s < 4; ++s) {
            std::vector<int> pays(5);
            for (int& p : pays) p = rng.range(0, 3) == 0 ? rng.range(1, 50) : 0;
            // The two draws are independent, so a set may name one symbol twice, or hold the wild
            // first or second, which decides whether it matches as exact.
            std::vector<int> members = {rng.range(0, 5)};
            if (rng.range(0, 2)) members.push_back(rng.range(0, 5));
            addSet(c, "S", SetsType::normal, members, pays, rng.range(0, 4) != 0);
        }
        const WinRules rules(c);
        std::vector<int> cells(25);
        for (int grid = 0; grid < 300; ++grid) {
            for (int& x : cells) x = rng.range(0, 5);
            const CellGrid g{cells.data(), 5, 5};
            for (int L = 0; L < 3; ++L) {
                // Compares 40 x 300 x 3 = 36000 lines. The set index is checked along with the pay
                // because two sets may pay the same.
                const LineResult quick = rules.evaluateLine(g, L, 3);
                const LineResult full = rules.evaluateLineFully(g, L, 3);
                ASSERT_EQ(quick.pay, full.pay) << "machine " << machine << " grid " << grid << " line " << L;
                ASSERT_EQ(quick.setIndex, full.setIndex);
            }
        }
    }
}

TEST(SlotSpinRules, HighestLineOnlyKeepsTheLaterOfEqualBestsAndAddsScatters) {
    SlotConfig c = fiveReels();
    c.reelHeight = 5;  // rows 1..3 visible
    c.lines = {{{1, 1, 1, 1, 1}}, {{2, 2, 2, 2, 2}}, {{3, 3, 3, 3, 3}}};
    addSet(c, "Lemons", SetsType::normal, {B}, {0, 0, 20, 0, 0});
    addSet(c, "Apples", SetsType::normal, {A}, {0, 0, 50, 0, 0});
    // Fifteen pays cover all 5 x 3 visible cells, so no star count can exceed the table.
    addSet(c, "Stars", SetsType::scatter, {S}, {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Columns top-down: hidden, row1, row2, row3, hidden.
    const std::vector<std::vector<int>> cols = {
        {C, B, A, A, C}, {C, B, A, A, C}, {C, B, A, A, C}, {S, S, S, S, C}, {C, C, C, C, S}};
    std::vector<int> cells;
    for (auto& col : cols) cells.insert(cells.end(), col.begin(), col.end());
    const CellGrid g{cells.data(), 5, 5};
    const WinRules rules(c);
    Recorder rec;
    const SpinTotals t = evaluateSpin(rules, g, 3, 1, true, rec);
    ASSERT_EQ(rec.wins.size(), 2u);
    EXPECT_EQ(rec.wins[0].e.lineNumber, 2);  // lines 1 and 2 pay 50 each; the later one stays
    EXPECT_EQ(rec.wins[1].e.lineNumber, -1);
    EXPECT_EQ(rec.wins[1].e.matches, 3);  // the hidden rows of reels 4 and 5 do not count
    EXPECT_EQ(t.totalWon, 60);
    EXPECT_EQ(t.totalWonAdjusted, 60);

    Recorder all;
    const SpinTotals every = evaluateSpin(rules, g, 3, 1, false, all);
    EXPECT_EQ(every.totalWon, 20 + 50 + 50 + 10);
}

TEST(SlotSpinRules, ListenerAdjustmentsChangeOnlyTheAdjustedTotal) {
    SlotConfig c = fiveReels();
    addSet(c, "X", SetsType::normal, {A}, {0, 0, 8, 0, 0});
    const WinRules rules(c);
    const Grid g({A, A, A, B, C});
    Recorder rec;
    // Three As pay 8; the listener answers 0, which reaches only the adjusted total.
    rec.adjust = [](const WinEvent&) { return 0; };
    const SpinTotals t = evaluateSpin(rules, g.view, 1, 1, false, rec);
    EXPECT_EQ(t.totalWon, 8);
    EXPECT_EQ(t.totalWonAdjusted, 0);
    EXPECT_EQ(rec.wins.size(), 1u);  // the record stays
}

TEST(SlotSpinRules, ScatterPaysTimesBetAndTooFewPaysStopsScatterEvaluation) {
    SlotConfig c = fiveReels();
    addSet(c, "Lines", SetsType::normal, {A}, {0, 0, 4, 0, 0});
    addSet(c, "Stars", SetsType::scatter, {S}, {0, 0, 5, 0, 0});
    addSet(c, "Wilds", SetsType::scatter, {W}, {1, 1, 1, 1, 1});
    const WinRules rules(c);
    {
        Recorder rec;
        const Grid vis({S, A, S, B, S}, S);  // hidden rows full of stars: they never count
        // Three visible stars pay 5, times the bet of 2 is 10. The line starts with a star, so no
        // run of A begins, and no wild is in view for the third set.
        const SpinTotals t = evaluateSpin(rules, vis.view, 1, 2, false, rec);
        ASSERT_EQ(rec.wins.size(), 1u);
        EXPECT_EQ(rec.wins[0].e.paid, 10);
        EXPECT_EQ(rec.wins[0].e.matches, 3);
        EXPECT_EQ(t.totalWon, 10);
    }
    {
        SlotConfig tight = c;
        tight.setPays[0].pays = {0, 0, 4, 0, 20};
        tight.setPays[1].pays = {0, 0, 5, 0, 0};
        tight.lines[0].positions = {1, 1, 1, 1, 1};
        tight.reelHeight = 5;  // three visible rows: up to 15 stars, more than the pays list
        const WinRules r2(tight);
        std::vector<int> cells;
        // Row 1 is five As, paying 20. Rows 2 and 3 hold ten stars against a table of five pays,
        // which raises the error instead of a scatter pay.
        for (int reel = 0; reel < 5; ++reel) cells.insert(cells.end(), {C, A, S, S, C});
        const CellGrid g{cells.data(), 5, 5};
        Recorder rec;
        const SpinTotals t = evaluateSpin(r2, g, 1, 1, false, rec);
        ASSERT_EQ(rec.errors.size(), 1u);
        EXPECT_EQ(rec.errors[0], kErrClampScatters);
        ASSERT_EQ(rec.wins.size(), 1u);  // the line win survives, the later scatter set is not evaluated
        EXPECT_EQ(t.totalWon, 20);
    }
}

TEST(SlotSpinRules, MissingLinesOrSetsAreReportedAndPayNothing) {
    SlotConfig c = fiveReels();
    const Grid g({A, A, A, A, A});
    {
        addSet(c, "X", SetsType::normal, {A}, {1, 1, 1, 1, 1});
        Recorder rec;
        // Row 1 would pay 1 on the only line, yet asking for one line more than exists withholds
        // that too.
        EXPECT_EQ(evaluateSpin(WinRules(c), g.view, 2, 1, false, rec).totalWon, 0);  // 2 lines played, 1 exists
        EXPECT_EQ(rec.errors, std::vector<std::string>{std::string(kErrNoLines)});
    }
    {
        SlotConfig none = fiveReels();
        Recorder rec;
        EXPECT_EQ(evaluateSpin(WinRules(none), g.view, 1, 1, false, rec).totalWon, 0);
        ASSERT_FALSE(rec.errors.empty());
        EXPECT_EQ(rec.errors[0], kErrNoSets);
    }
}

TEST(SlotSpinRules, AWholeLinkedSymbolIsReportedOncePerReel) {
    SlotConfig c = fiveReels();
    c.reelHeight = 5;
    c.numberOfReels = 2;
    c.symbolPrefabs.resize(8);
    c.symbolFrequencies.assign(8, 1);
    c.symbolInfo.resize(8);
    // Needs the resize to 8 above, because the parts use indices 5 to 7, past the five symbols of
    // fiveReels().
    auto part = [&](int i, LinkPosition p, const char* name) {
        c.symbolInfo[static_cast<size_t>(i)].linked = true;
        c.symbolInfo[static_cast<size_t>(i)].linkPosition = p;
        c.symbolInfo[static_cast<size_t>(i)].linkName = name;
    };
    part(5, LinkPosition::Top, "Tall");
    part(6, LinkPosition::Mid, "Tall");
    part(7, LinkPosition::Bottom, "Tall");
    c.lines = {{{2, 2}}};
    addSet(c, "X", SetsType::normal, {A}, {0, 9});
    std::vector<int> cells = {C, 5, 6, 7, C,   // whole: reported
                              C, 5, 7, B, C};  // top and bottom without a middle: not
    const CellGrid g{cells.data(), 2, 5};
    Recorder rec;
    evaluateSpin(WinRules(c), g, 1, 1, false, rec);
    // Rows 1 to 3 of reel 0 read Top, Mid, Bottom and give one report; reel 1 jumps from Top to
    // Bottom. The reel in the report counts from 0.
    ASSERT_EQ(rec.landed.size(), 1u);
    EXPECT_EQ(rec.landed[0].first, 0);
    EXPECT_EQ(rec.landed[0].second, "Tall");
}

}  // namespace
}  // namespace casino::slot
