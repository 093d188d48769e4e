// The profile tab's history section.
//
// Sections: figures, buttons, the builder.
//
// Everything is built once with the lobby and only filled in when the tab opens, so opening
// it costs a few hundred label writes whatever the history's length: the totals come from
// the history's per-scene sums, the chart and the list from the plays it keeps in memory.

#include "core/history/profile_section.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/history/recorder.h"
#include "core/history/results_section.h"
#include "core/history/table_cells.h"
#include "core/kit/kit.h"
#include "core/lobby/scenes.h"
#include "platform/engine.h"
#include "platform/history.h"
#include "platform/locale.h"

namespace casino::history {

using namespace kit;
using platform::GameObject;
using platform::Text;
using platform::Vec2;

// Lays one label in a column of a table. A column is stored by its left edge and width while the
// label is placed by its centre, hence the half width: left -2.0 and width 0.6 put it at x = -1.7.
// Column 0, the names, is left-aligned and the figures right-aligned. The index is not checked, so
// it must lie within `columns`.
Text& tableCell(platform::Scene& s, const std::string& name, GameObject* parent, std::span<const TableColumn> columns,
                int column, float y, std::string_view text, platform::Color color, platform::FontStyle style) {
    const TableColumn& c = columns[static_cast<size_t>(column)];
    const auto align = column == 0 ? platform::TextAlign::Left : platform::TextAlign::Right;
    return label(s, {.name = name,
                     .parent = parent,
                     .pos = {c.left + c.width * 0.5f, y},
                     .text = text,
                     .px = kTablePx,
                     .color = color,
                     .size = {c.width, 0.4f},
                     .style = style,
                     .align = align});
}

namespace {

constexpr float kEmptyLine = 0.45f;  ///< room of the "No plays yet" line

/// Sets `label` to `v` with "f2", through `scratch`.
void money(Text* label, double v, std::string& scratch) {
    // A row may lack a label, so null is skipped. Sums stay double up to this point, and only the
    // text is made from a float. `formatF2` replaces what `scratch` held, so no clear is needed
    // before it.
    if (!label) return;
    platform::Locale::formatF2(static_cast<float>(v), scratch);
    label->setText(scratch);
}

// Takes the ratio as a fraction: 0.965 reads "96.50%". Unlike the money labels this goes through
// fmt and not `platform::Locale`, so the decimal sign is a point in every language.
void percent(Text* label, double ratio, std::string& scratch) {
    if (!label) return;
    scratch.clear();
    fmt::format_to(std::back_inserter(scratch), "{:.2f}%", ratio * 100);
    label->setText(scratch);
}

}  // namespace

// ---------------------------------------------------------------- figures

void ProfileStats::fillRow(const GameRow& row, uint64_t n, double staked, double won, double biggest) {
    // Writes one row, for a game or for the total. The theory label is left alone because it does
    // not depend on the plays.
    if (row.plays) {
        scratch_.clear();
        fmt::format_to(std::back_inserter(scratch_), "{}", n);
        row.plays->setText(scratch_);
    }
    money(row.staked, staked, scratch_);
    money(row.won, won, scratch_);
    money(row.biggest, biggest, scratch_);
    // Return is won over staked: 190 won on 200 staked gives "95.00%". With nothing staked there
    // is no ratio, and the placeholder is written again so that a cleared history does not keep
    // its old percentage.
    if (staked > 0) percent(row.realised, won / staked, scratch_);
    else if (row.realised) row.realised->setText(kTableNone);
}

// Runs on each enable and again after a clear. It rewrites the labels from the history as it
// stands and creates no objects, so it can be repeated freely. The rows themselves were fixed by
// `buildProfileSection`.
void ProfileStats::refresh() {
    const platform::History& h = platform::engine().history();
    const auto& totals = h.totals();

    for (const GameRow& row : games) {
        // A scene absent from the totals falls back to an empty `PlayTotals`, which is also how
        // the rows return to their starting figures after a clear.
        const auto it = totals.find(row.scene);
        const platform::PlayTotals t = it != totals.end() ? it->second : platform::PlayTotals{};
        fillRow(row, t.plays, t.staked, t.won, t.biggestWin);
    }
    uint64_t n = 0;
    double staked = 0, won = 0, biggest = 0;
    // Sums the history's totals and not the rows, so a scene without a row still counts. The
    // overall return is therefore weighted by stake: 90 won on 100 and 300 won on 300 give 390 /
    // 400 = 97.50%, not the 95% average of the two games. The best win is a maximum, not a sum.
    for (const auto& [scene, t] : totals) {
        n += t.plays;
        staked += t.staked;
        won += t.won;
        biggest = std::max(biggest, t.biggestWin);
    }
    fillRow(total, n, staked, won, biggest);
    // `tableRow` put the placeholder here as in any row; the total has no theoretical return of
    // its own, so the cell is blanked.
    if (total.theory) total.theory->setText("");

    // The chart: the balance after each of the latest plays, left to right.
    const size_t kept = h.recentCount();
    // `recent` counts from the oldest kept play, so the chart skips the front of the buffer: with
    // 260 kept, 200 are shown and `first` is 60, giving indices 60 to 259. With 30 kept, `first`
    // is 0 and all 30 are drawn.
    const size_t shown = std::min(kept, kChartPlays);
    const size_t first = kept - shown;
    if (BalanceLine) {
        BalanceLine->points.clear();
        double lo = 0, hi = 0;
        // The first balance seeds both bounds. Starting from the zeros instead would stretch the
        // scale down to 0 and flatten a line that moves between, say, 950 and 1010.
        for (size_t i = 0; i < shown; ++i) {
            const double b = h.recent(first + i).balance;
            lo = i == 0 ? b : std::min(lo, b);
            hi = i == 0 ? b : std::max(hi, b);
        }
        const float w = chartSize.x, ht = chartSize.y;
        for (size_t i = 0; i < shown; ++i) {
            const double b = h.recent(first + i).balance;
            // Both fractions run from 0 to 1, and the 0.5 fallbacks avoid dividing by zero for a
            // single play or an unchanged balance, which are then centred. In a 5.4 by 2.0 box the
            // first point lands at x = -2.7 and the last at 2.7; a balance of 980 between 950 and
            // 1010 gives 0.5, so y = 0.
            const float fx = shown > 1 ? static_cast<float>(i) / static_cast<float>(shown - 1) : 0.5f;
            const float fy = hi > lo ? static_cast<float>((b - lo) / (hi - lo)) : 0.5f;
            BalanceLine->points.push_back({-w * 0.5f + fx * w, -ht * 0.5f + fy * ht});
        }
        // One play draws as a short flat stroke rather than nothing.
        if (shown == 1) {
            // Copied by value, because the front point is overwritten before the second one is
            // worked out from it.
            const Vec2 p = BalanceLine->points.front();
            BalanceLine->points.front() = {p.x - 0.1f, p.y};
            BalanceLine->points.push_back({p.x + 0.1f, p.y});
        }
        if (shown > 0) {
            money(chartHigh, hi, scratch_);
            money(chartLow, lo, scratch_);
        }
    }
    // Without plays the two bounds mean nothing: their texts are not written above, and the labels
    // are hidden here in favour of the empty notice.
    if (chartHigh) chartHigh->gameObject().setActive(shown > 0);
    if (chartLow) chartLow->gameObject().setActive(shown > 0);
    if (chartEmpty) chartEmpty->gameObject().setActive(shown == 0);

    // The list: newest first.
    for (size_t j = 0; j < plays.size(); ++j) {
        // Row j takes the play j places back from the newest. With 12 plays kept, row 0 shows
        // index 11, row 11 shows index 0, and rows 12 to 49 are hidden through their root, which
        // carries the band and the labels.
        const PlayRow& row = plays[j];
        if (!row.root) continue;
        const bool has = j < kept;
        row.root->setActive(has);
        if (!has) continue;
        const platform::PlayRecord& p = h.recent(kept - 1 - j);
        if (row.game) row.game->setText(sceneTitle(p.scene));
        if (row.outcome) row.outcome->setText(p.outcome);
        if (row.amounts) {
            scratch_.clear();
            // A second string is needed because `formatF2` overwrites its target; formatting the
            // win straight into `scratch_` would wipe out the stake and the arrow.
            std::string part;
            platform::Locale::formatF2(static_cast<float>(p.stake), part);
            scratch_ += part;
            scratch_ += " → ";
            platform::Locale::formatF2(static_cast<float>(p.win), part);
            scratch_ += part;
            row.amounts->setText(scratch_);
            // Three cases: more than the stake is a win, a partial or exact return keeps the plain
            // colour, and nothing back is a loss. For a stake of 10, a win of 25, 4 and 0 give
            // `kWin`, `kText` and `kLose`.
            row.amounts->setColor(p.win > p.stake ? kWin : (p.win > 0 ? kText : kLose));
        }
    }
    if (listEmpty) listEmpty->gameObject().setActive(kept == 0);
    if (scroll) {
        // Keep the view's position on screen: the range it may scroll over shrinks.
        const size_t used = std::min(kept, plays.size());
        const float trimmed = static_cast<float>(plays.size() - used) * rowPitch;
        // Zero means not yet taken, so the scroll view must hold its full content height before
        // the first refresh that finds `scroll` set. Each later height is worked out from this
        // saved value and not from the current one, or the trimming would add up with every
        // refresh. With 12 plays kept, 38 row pitches come off; with none, all 50 do and the line
        // for the empty notice is added back.
        if (fullHeight == 0) fullHeight = scroll->contentHeight;
        scroll->contentHeight = fullHeight - trimmed + (used == 0 ? kEmptyLine : 0);
    }
}

// ---------------------------------------------------------------- buttons

void ClearHistoryButton::onTap() {
    // One class serves three buttons, told apart by object name. The clear button only opens the
    // question. Yes clears and then falls through to the last line, which closes the question; No
    // goes straight there.
    const std::string_view n = gameObject().name();
    if (n == kClearButton) {
        // Checked for the clear button alone, since it sits in the scrolling list while the two
        // answers lie on the fixed veil.
        if (scrolled()) return;
        if (stats && stats->confirm) stats->confirm->setActive(true);
        return;
    }
    if (n == kConfirmYes) {
        auto& e = platform::engine();
        e.history().clear();
        e.log.info("Play history cleared");
        // The labels hold copies of the figures, so both components must be refreshed, and only
        // after the history is cleared. The results component is looked up on the same object as
        // `stats` and skipped if it is not there.
        if (stats) stats->refresh();
        if (auto* results = stats ? stats->gameObject().get<ResultsStats>() : nullptr) results->refresh();
    }
    if (stats && stats->confirm) stats->confirm->setActive(false);
}

// ---------------------------------------------------------------- the builder

namespace {

// Caption, left edge and width. Each left edge is the previous one plus its width (-3.4 + 1.4 =
// -2.0), so a changed width moves the columns after it. `tableRow` addresses these by index, so
// the order must match it. The captions also form the heading labels' names, such as
// "StatsHeadPlays", which `kProfileCaptions` looks up.
constexpr TableColumn kColumns[] = {
    {"Game", -3.4f, 1.4f},   {"Plays", -2.0f, 0.6f},   {"Staked", -1.4f, 1.05f}, {"Won", -0.35f, 1.05f},
    {"Return", 0.7f, 0.95f}, {"Theory", 1.65f, 0.95f}, {"Best", 2.6f, 0.85f},
};
constexpr float kRowPitch = kTableRowPitch;

Text& cell(platform::Scene& s, const std::string& name, GameObject* parent, int column, float y, std::string_view text,
           platform::Color color, platform::FontStyle style = platform::FontStyle::Regular) {
    return tableCell(s, name, parent, kColumns, column, y, text, color, style);
}

// Builds a row with starting texts and returns its labels for `fillRow`. The name cell is not
// returned because a refresh never changes it, and it is bold whatever `bold` says. `scene` stays
// empty for the caller to set.
ProfileStats::GameRow tableRow(platform::Scene& s, GameObject* parent, std::string_view prefix, float y,
                               std::string_view title, bool bold) {
    const auto style = bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
    const std::string p(prefix);
    cell(s, p + "Game", parent, 0, y, title, kText, platform::FontStyle::Bold);
    ProfileStats::GameRow r;
    r.plays = &cell(s, p + "Plays", parent, 1, y, "0", kText, style);
    r.staked = &cell(s, p + "Staked", parent, 2, y, "0.00", kText, style);
    r.won = &cell(s, p + "Won", parent, 3, y, "0.00", kText, style);
    r.realised = &cell(s, p + "Return", parent, 4, y, std::string(kTableNone), kGold, style);
    r.theory = &cell(s, p + "Theory", parent, 5, y, std::string(kTableNone), kMuted, style);
    r.biggest = &cell(s, p + "Best", parent, 6, y, "0.00", kText, style);
    return r;
}

}  // namespace

// Lays the section out from the top with `y` as a cursor that decreases going down; each block
// leaves it where the next begins. The result is needed by `buildClearConfirm`, so this has to run
// first.
ProfileStats& buildProfileSection(platform::Scene& s, GameObject& list, GameObject& content, float top, float& height) {
    // Coming back to the lobby ends any round that was still running: its stake is lost.
    settleLeftPlay();
    auto& stats = list.add<ProfileStats>();
    // A touch area under the whole section, so that a finger anywhere on it scrolls the list.
    GameObject& area = node(s, "HistoryArea", &content, {0, top});
    // Made before the other nodes so that it lies beneath them. Its size is not known yet, so
    // position and size are set at the end.
    area.touchable = true;
    float y = top - 0.35f;

    // ---- per game
    sectionHeading(s, content, "StatsHeading", y, "STATISTICS");
    y -= 0.6f;
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
        cell(s, std::string("StatsHead") + std::string(kColumns[c].caption), &content, c, y, kColumns[c].caption,
             kMuted, platform::FontStyle::Bold);
    y -= 0.12f;
    panel(s, "StatsRule", &content, {0, y - 0.05f}, {6.8f, 0.02f}, kPanelEdge, 0);
    y -= 0.36f;

    // The odds sheet's games first, in its order, then any other scene the history knows.
    std::vector<std::string> scenes;
    // This order fixes the rows for as long as the lobby scene lives. The same list is handed to
    // `buildResultsSection` further down.
    for (const TheoreticalReturn& r : theoreticalReturns()) scenes.push_back(r.scene);
    for (const auto& [scene, t] : platform::engine().history().totals())
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string prefix = fmt::format("Stats{}", i);
        if (i % 2 == 0) panel(s, prefix + "Band", &content, {0, y}, {6.9f, kRowPitch}, kPanel, 0.08f);
        ProfileStats::GameRow row = tableRow(s, &content, prefix, y, sceneTitle(scenes[i]), false);
        // The key by which `refresh` finds the game's totals; the title shown is only text. The
        // theory cell is written here once, and keeps its placeholder if the game has no known
        // return. A simulated 0.97 reads "≈97.00%".
        row.scene = scenes[i];
        if (const TheoreticalReturn* t = theoreticalReturn(scenes[i]); t && t->rtp)
            row.theory->setText(fmt::format("{}{:.2f}%", t->simulated ? "≈" : "", *t->rtp * 100));
        stats.games.push_back(std::move(row));
        y -= kRowPitch;
    }
    // Rows are placed by their centre and `y` is already at the next one, so half a pitch up is
    // the border between the last game and the total.
    panel(s, "StatsTotalRule", &content, {0, y + kRowPitch * 0.5f}, {6.8f, 0.02f}, kPanelEdge, 0);
    stats.total = tableRow(s, &content, "StatsTotal", y, "All games", true);
    y -= 0.5f;
    Text& note = label(s, {.name = "StatsNote",
                           .parent = &content,
                           .pos = {0, y},
                           .text = "Return: won / staked so far. Theory: what the rules pay back in the long run, "
                                   "with each game's default play (casino rtp; ≈ simulated).",
                           .px = 17,
                           .color = kMuted,
                           .size = {6.8f, 0.5f},
                           .style = platform::FontStyle::Regular,
                           .align = platform::TextAlign::Left});
    note.wrap = true;
    y -= 0.75f;

    y += 0.25f;
    // The call returns the height it used, which moves the cursor past it.
    y -= buildResultsSection(s, list, content, y, scenes);

    // ---- the balance chart
    sectionHeading(s, content, "ChartHeading", y, "BALANCE · LAST 200 PLAYS");
    y -= 1.65f;
    auto& chart = panel(s, "BalanceChart", &content, {0, y}, {6.8f, 2.6f}, kPanel, 0.25f);
    chart.get<platform::Shape>()->outline = kPanelEdge;
    chart.get<platform::Shape>()->outlineWidth = 0.03f;
    // The line's box is narrower than the panel and shifted right by 0.55, so it spans x from
    // -2.15 to 3.25 and leaves the left side to the two bound labels. Those sit at y = 1.0 and
    // -1.0, the top and bottom of the 2.0 high box; a change of its height must move them too.
    stats.chartSize = {5.4f, 2.0f};
    GameObject& line = node(s, kBalanceLine, &chart, {0.55f, 0}, stats.chartSize);
    auto& pl = line.add<platform::Polyline>();
    pl.width = 0.04f;
    pl.color = kGold;
    // Room for a full chart up front, so refilling the points does not have to grow the storage.
    pl.points.reserve(kChartPlays + 1);
    stats.BalanceLine = &pl;
    stats.chartHigh = &label(s, {.name = "BalanceHigh",
                                 .parent = &chart,
                                 .pos = {-2.85f, 1.0f},
                                 .text = "",
                                 .px = 16,
                                 .color = kMuted,
                                 .size = {1.0f, 0.3f},
                                 .style = platform::FontStyle::Regular,
                                 .align = platform::TextAlign::Left});
    stats.chartLow = &label(s, {.name = "BalanceLow",
                                .parent = &chart,
                                .pos = {-2.85f, -1.0f},
                                .text = "",
                                .px = 16,
                                .color = kMuted,
                                .size = {1.0f, 0.3f},
                                .style = platform::FontStyle::Regular,
                                .align = platform::TextAlign::Left});
    stats.chartEmpty = &label(s, {.name = "BalanceEmpty",
                                  .parent = &chart,
                                  .pos = {0, 0},
                                  .text = "No plays yet",
                                  .px = 26,
                                  .color = kMuted,
                                  .size = {6.4f, 0.5f}});
    y -= 1.3f + 0.55f;

    // ---- the latest plays, with the clear button on their heading's line
    sectionHeading(s, content, "PlaysHeading", y, "LAST 50 PLAYS");
    CardStyle danger;
    danger.fill = hex(0x3a1a22);
    danger.outline = kLose;
    danger.captionPx = 24;
    danger.captionColor = kLose;
    GameObject& clear = card(s, kClearButton, &content, {2.15f, y}, {2.5f, 0.6f}, "Clear history", danger);
    clear.add<ClearHistoryButton>().stats = &stats;
    y -= 0.65f;
    stats.listEmpty = &label(s, {.name = "PlaysEmpty",
                                 .parent = &content,
                                 .pos = {0, y},
                                 .text = "No plays yet",
                                 .px = 24,
                                 .color = kMuted,
                                 .size = {6.8f, 0.4f}});
    stats.scroll = list.get<platform::ScrollView>();
    // Every row is made now and hidden, so a refresh only has to switch rows on and fill them. The
    // parts are placed relative to the row's own node.
    for (size_t j = 0; j < kListedPlays; ++j) {
        const std::string name = fmt::format("Play{}", j);
        GameObject& row = node(s, name, &content, {0, y}, {6.9f, kRowPitch});
        if (j % 2 == 0) panel(s, name + "Band", &row, {0, 0}, {6.9f, kRowPitch}, kPanel, 0.08f);
        ProfileStats::PlayRow& r = stats.plays[j];
        r.root = &row;
        r.game = &label(s, {.name = name + "Game",
                            .parent = &row,
                            .pos = {-2.6f, 0},
                            .text = "",
                            .px = 17,
                            .color = kText,
                            .size = {1.5f, 0.4f},
                            .style = platform::FontStyle::Bold,
                            .align = platform::TextAlign::Left});
        r.outcome = &label(s, {.name = name + "Outcome",
                               .parent = &row,
                               .pos = {-0.45f, 0},
                               .text = "",
                               .px = 17,
                               .color = kMuted,
                               .size = {2.7f, 0.4f},
                               .style = platform::FontStyle::Regular,
                               .align = platform::TextAlign::Left});
        r.amounts = &label(s, {.name = name + "Amounts",
                               .parent = &row,
                               .pos = {2.3f, 0},
                               .text = "",
                               .px = 17,
                               .color = kText,
                               .size = {2.2f, 0.4f},
                               .style = platform::FontStyle::Bold,
                               .align = platform::TextAlign::Right});
        row.setActive(false);
        y -= kRowPitch;
    }
    y -= 0.3f;
    // The height with all the play rows in use, before any trimming.
    height = top - y;
    // The list ends under the last play shown: the refresh trims the rows not in use.
    stats.rowPitch = kRowPitch;
    // The area is placed by its centre: a top of 0 and a height of 40 put it at -20, covering 0 to
    // -40.
    area.localPosition = {0, top - height * 0.5f};
    area.size = {7.0f, height};
    return stats;
}

// Builds the question without a parent, apart from the scrolling list, and hides it. Its
// visibility is switched through the veil alone, which holds the box and both answers.
void buildClearConfirm(platform::Scene& s, ProfileStats& stats) {
    CardStyle danger;
    danger.fill = hex(0x3a1a22);
    danger.outline = kLose;
    danger.captionPx = 28;
    danger.captionColor = kLose;
    GameObject& veil = panel(s, kConfirm, nullptr, {0, 0}, {7.2f, 12.8f}, hex(0x000000, 0.72f), 0);
    veil.touchable = true;  // the lobby below takes no touch while the question is open
    auto& box = panel(s, "ClearHistoryBox", &veil, {0, 0.3f}, {6.2f, 3.4f}, kPanelRaised, 0.35f);
    box.get<platform::Shape>()->outline = kPanelEdge;
    box.get<platform::Shape>()->outlineWidth = 0.03f;
    label(s, {.name = "ClearHistoryQuestion",
              .parent = &box,
              .pos = {0, 0.85f},
              .text = "Clear the play history?",
              .px = 34,
              .color = kText,
              .size = {5.8f, 0.6f},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "ClearHistoryDetail",
              .parent = &box,
              .pos = {0, 0.2f},
              .text = "Every recorded play and figure goes. The balance stays.",
              .px = 20,
              .color = kMuted,
              .size = {5.8f, 0.5f}});
    CardStyle yes = danger;
    GameObject& yesBtn = card(s, kConfirmYes, &box, {-1.45f, -0.9f}, {2.5f, 0.85f}, "Clear", yes);
    yesBtn.add<ClearHistoryButton>().stats = &stats;
    CardStyle no;
    no.captionPx = 28;
    GameObject& noBtn = card(s, kConfirmNo, &box, {1.45f, -0.9f}, {2.5f, 0.85f}, "Keep", no);
    // Both answers carry the same component, and their object names decide what a tap does, so the
    // names must stay those `onTap` compares with.
    noBtn.add<ClearHistoryButton>().stats = &stats;
    veil.setActive(false);
    // Until this is set, a tap on the clear button opens nothing.
    stats.confirm = &veil;
}

}  // namespace casino::history
