// The profile tab's results section.
//
// Built once with the lobby and filled in when the tab opens from the process's running
// figures (core/history/play_stats.h), so an opening costs a few label writes.

#include "core/history/results_section.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/history/play_stats.h"
#include "core/history/table_cells.h"
#include "core/kit/kit.h"
#include "core/lobby/scenes.h"
#include "platform/locale.h"

namespace casino::history {

using namespace kit;
using platform::GameObject;
using platform::Text;

namespace {

/// "+12.50", "-3.00" or "0.00", coloured by its sign.
void signedMoney(Text* label, double v, std::string& scratch) {
    // Any label may be missing: the callers pass a row's pointers on unchecked, and the null test
    // is here.
    if (!label) return;
    std::string part;
    // The plus sign needs both a positive value and a text other than "0.00": a net of 0.003 that
    // rounds away is shown without one. The colour goes by the unrounded value instead.
    platform::Locale::formatF2(static_cast<float>(v), part);
    scratch.clear();
    if (v > 0 && part != "0.00") scratch += '+';
    scratch += part;
    label->setText(scratch);
    label->setColor(v > 0 ? kWin : (v < 0 ? kLose : kText));
}

/// "40s", "12m", "2h 05m".
void duration(Text* label, double seconds, std::string& scratch) {
    if (!label) return;
    // The fraction is cut off, not rounded, and so is each smaller unit below: 59.9 gives "59s",
    // 3599 gives "59m", and 7500 gives "2h 05m" (7500 / 3600 = 2, the remaining 300 / 60 = 5,
    // padded to two digits).
    const auto s = static_cast<int64_t>(seconds);
    scratch.clear();
    if (s < 60) fmt::format_to(std::back_inserter(scratch), "{}s", s);
    else if (s < 3600) fmt::format_to(std::back_inserter(scratch), "{}m", s / 60);
    else fmt::format_to(std::back_inserter(scratch), "{}h {:02}m", s / 3600, s % 3600 / 60);
    label->setText(scratch);
}

// A count of zero is greyed whatever colour was asked for, so `color` shows only on a run that
// exists.
void count(Text* label, uint64_t n, platform::Color color, std::string& scratch) {
    if (!label) return;
    scratch.clear();
    fmt::format_to(std::back_inserter(scratch), "{}", n);
    label->setText(scratch);
    label->setColor(n > 0 ? color : kMuted);
}

// Writes one table row from one set of figures. Both the game rows and the total row go through
// it, so a change here shows in both. `scratch` is the caller's buffer, cleared by each helper
// before use.
void fillRow(const ResultsStats::GameRow& row, const PlayFigures& f, std::string& scratch) {
    // This test comes first because zero figures would otherwise be written as real results:
    // "0.00", "0s" and "0".
    if (f.plays == 0) {
        // A game not played yet reads as a row of dashes, not as a row of results.
        for (Text* t : {row.net, row.perHour, row.played, row.wins, row.losses}) {
            if (!t) continue;
            t->setText(kTableNone);
            t->setColor(kMuted);
        }
        return;
    }
    signedMoney(row.net, f.net(), scratch);
    // The rate is optional: when the figures give none, the cell gets the dash, which keeps "no
    // rate" apart from a rate of 0.00.
    if (const auto rate = f.netPerHour()) {
        signedMoney(row.perHour, *rate, scratch);
    } else if (row.perHour) {
        row.perHour->setText(kTableNone);
        row.perHour->setColor(kMuted);
    }
    duration(row.played, f.playedSeconds, scratch);
    // `duration` writes the text only, while `signedMoney` and `count` set a colour too. Without
    // this line a row that was dashes at the last refresh would keep its time in the muted colour
    // after the first play.
    if (row.played) row.played->setColor(kText);
    count(row.wins, f.streaks.longestWins, kWin, scratch);
    count(row.losses, f.streaks.longestLosses, kLose, scratch);
}

}  // namespace

// Rewrites the labels and bars that `buildResultsSection` made and creates no objects, so it can
// run on every enable. Rows are matched to figures by scene name.
void ResultsStats::refresh() {
    const PlayStats& stats = currentStats();
    // Stands in for a scene the statistics have no entry for, so that such a row takes the dash
    // branch of `fillRow` instead of needing a null case there.
    static const PlayFigures kNoPlays{};
    for (const GameRow& row : games) {
        const PlayFigures* f = stats.scene(row.scene);
        fillRow(row, f ? *f : kNoPlays, scratch_);
    }
    // The total is the statistics' own overall figure, not a sum of the rows above.
    fillRow(total, stats.all(), scratch_);

    // The latest days first; every bar measured against the largest of those shown.
    const auto& byDay = stats.days();
    // Two passes are needed: the scale must be known before the first bar is sized. This one finds
    // the largest absolute net and leaves in `shown` the number of days or the number of rows,
    // whichever is smaller.
    double reach = 0;
    size_t shown = 0;
    for (auto it = byDay.rbegin(); it != byDay.rend() && shown < days.size(); ++it, ++shown)
        reach = std::max(reach, std::fabs(it->second.net));
    auto it = byDay.rbegin();
    for (size_t j = 0; j < days.size(); ++j) {
        const DayRow& row = days[j];
        // Rows past `shown` are switched off and skipped before the iterator is read, so it is
        // never dereferenced past the oldest day.
        const bool has = j < shown;
        if (row.root) row.root->setActive(has);
        if (!has) continue;
        const auto& [day, figures] = *it++;
        if (row.date) row.date->setText(dayText(day));
        signedMoney(row.net, figures.net, scratch_);
        if (row.bar) {
            // A day that came out even, or nearly so, still shows a sliver on the line.
            const float share = reach > 0 ? static_cast<float>(std::fabs(figures.net) / reach) : 0.0f;
            // With a reach of 200, a net of -50 has a share of 0.25 and a length of 0.25 * 1.55 =
            // 0.3875. The position is the bar's centre, half a length left of the axis: 0.25 -
            // 0.194 = 0.056, so its right end stays on the zero line. Width and position must
            // change together for that.
            const float len = std::max(0.04f, share * barReach);
            const float dir = figures.net < 0 ? -1.0f : 1.0f;
            row.bar->size.x = len;
            row.bar->localPosition.x = barAxis + dir * len * 0.5f;
            if (auto* shape = row.bar->get<platform::Shape>())
                shape->color = figures.net > 0 ? kWin : (figures.net < 0 ? kLose : kMuted);
        }
    }
    if (daysEmpty) daysEmpty->gameObject().setActive(shown == 0);
}

// ---------------------------------------------------------------- the builder

namespace {

// Each column starts where the one before it ends (-3.4 + 1.4 = -2.0, and so on up to 3.4), which
// fills the 6.8 units of the rules. Widening one means moving those after it. `resultsRow` uses
// the indices 0 to 5 directly, so the order matters as well.
constexpr TableColumn kResultsColumns[] = {
    {"Game", -3.4f, 1.4f},  {"Net", -2.0f, 1.25f}, {"Per hour", -0.75f, 1.25f},
    {"Played", 0.5f, 1.1f}, {"Wins", 1.6f, 0.9f},  {"Losses", 2.5f, 0.9f},
};

Text& resultsCell(platform::Scene& s, const std::string& name, GameObject* parent, int column, float y,
                  std::string_view text, platform::Color color,
                  platform::FontStyle style = platform::FontStyle::Regular) {
    return tableCell(s, name, parent, kResultsColumns, column, y, text, color, style);
}

// Creates the six cells of a row and returns pointers to the five that change. The title is
// written once and not kept. `scene` is left empty: the caller fills it in for a game, and the
// total row needs none. The texts are placeholders until the first refresh.
ResultsStats::GameRow resultsRow(platform::Scene& s, GameObject* parent, const std::string& prefix, float y,
                                 std::string_view title, bool bold) {
    const auto style = bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
    resultsCell(s, prefix + "Game", parent, 0, y, title, kText, platform::FontStyle::Bold);
    ResultsStats::GameRow r;
    r.net = &resultsCell(s, prefix + "Net", parent, 1, y, "0.00", kText, style);
    r.perHour = &resultsCell(s, prefix + "PerHour", parent, 2, y, kTableNone, kMuted, style);
    r.played = &resultsCell(s, prefix + "Played", parent, 3, y, "0s", kText, style);
    r.wins = &resultsCell(s, prefix + "Wins", parent, 4, y, "0", kWin, style);
    r.losses = &resultsCell(s, prefix + "Losses", parent, 5, y, "0", kLose, style);
    return r;
}

}  // namespace

// `y` runs down from `top` as each block is placed, so changing one step shifts everything below
// it and the returned height.
float buildResultsSection(platform::Scene& s, GameObject& list, GameObject& content, float top,
                          const std::vector<std::string>& scenes) {
    // The component sits on `list`, while the labels it points to are built under `content`.
    auto& stats = list.add<ResultsStats>();
    float y = top - 0.35f;

    sectionHeading(s, content, "ResultsHeading", y, "RESULTS");
    y -= 0.6f;
    for (int c = 0; c < static_cast<int>(std::size(kResultsColumns)); ++c)
        resultsCell(s, fmt::format("ResultsHead{}", kResultsColumns[c].caption), &content, c, y,
                    kResultsColumns[c].caption, kMuted, platform::FontStyle::Bold);
    y -= 0.12f;
    panel(s, "ResultsRule", &content, {0, y - 0.05f}, {6.8f, 0.02f}, kPanelEdge, 0);
    y -= 0.36f;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string prefix = fmt::format("Results{}", i);
        if (i % 2 == 0) panel(s, prefix + "Band", &content, {0, y}, {6.9f, kTableRowPitch}, kPanel, 0.08f);
        ResultsStats::GameRow row = resultsRow(s, &content, prefix, y, sceneTitle(scenes[i]), false);
        // `refresh` looks the figures up by this name, so it has to be the scene's own name and
        // not the title shown.
        row.scene = scenes[i];
        stats.games.push_back(std::move(row));
        y -= kTableRowPitch;
    }
    // After the loop `y` is already the centre of the total row; half a pitch up is the border
    // between it and the last game.
    panel(s, "ResultsTotalRule", &content, {0, y + kTableRowPitch * 0.5f}, {6.8f, 0.02f}, kPanelEdge, 0);
    stats.total = resultsRow(s, &content, "ResultsTotal", y, "All games", true);
    y -= 0.5f;
    Text& note = label(s, {.name = "ResultsNote",
                           .parent = &content,
                           .pos = {0, y},
                           .text = "Played: the time between plays, pauses over 5 minutes left out. Wins, Losses: "
                                   "the longest runs of them in a row.",
                           .px = 17,
                           .color = kMuted,
                           .size = {6.8f, 0.5f},
                           .style = platform::FontStyle::Regular,
                           .align = platform::TextAlign::Left});
    note.wrap = true;
    y -= 0.75f;

    sectionHeading(s, content, "DaysHeading", y, "NET BY DAY · LATEST DAYS PLAYED");
    y -= 0.6f;
    constexpr float kDayPitch = 0.42f;
    // The date on the left, the bars about a zero line in the middle, the amount on the right.
    stats.barAxis = 0.25f;
    // About the axis at 0.25 the longest bars reach from -1.3 to 1.8. The date box ends at -1.7
    // and the amount box starts at 2.05, so neither is covered; a longer reach has to keep within
    // those.
    stats.barReach = 1.55f;
    // Shares its place with the first day row. The two don't collide because `refresh` shows this
    // label only when no day row is active.
    stats.daysEmpty = &label(s, {.name = "DaysEmpty",
                                 .parent = &content,
                                 .pos = {0, y},
                                 .text = "No plays yet",
                                 .px = 24,
                                 .color = kMuted,
                                 .size = {6.8f, 0.4f}});
    // The full set of rows is built now, hidden, whatever the history holds; `refresh` switches on
    // those it has days for.
    for (size_t j = 0; j < kDaysShown; ++j) {
        const std::string name = fmt::format("Day{}", j);
        GameObject& row = node(s, name, &content, {0, y}, {6.9f, kDayPitch});
        if (j % 2 == 0) panel(s, name + "Band", &row, {0, 0}, {6.9f, kDayPitch}, kPanel, 0.08f);
        panel(s, name + "Axis", &row, {stats.barAxis, 0}, {0.02f, kDayPitch}, kPanelEdge, 0);
        ResultsStats::DayRow& r = stats.days[j];
        r.root = &row;
        r.date = &label(s, {.name = name + "Date",
                            .parent = &row,
                            .pos = {-2.55f, 0},
                            .text = "",
                            .px = 17,
                            .color = kText,
                            .size = {1.7f, 0.4f},
                            .style = platform::FontStyle::Bold,
                            .align = platform::TextAlign::Left});
        // Only the height of 0.24 is lasting: `refresh` replaces the width, the x position and the
        // colour.
        r.bar = &panel(s, name + "Bar", &row, {stats.barAxis, 0}, {0.04f, 0.24f}, kMuted, 0.04f);
        r.net = &label(s, {.name = name + "Net",
                           .parent = &row,
                           .pos = {2.7f, 0},
                           .text = "",
                           .px = 17,
                           .color = kText,
                           .size = {1.3f, 0.4f},
                           .style = platform::FontStyle::Bold,
                           .align = platform::TextAlign::Right});
        row.setActive(false);
        y -= kDayPitch;
    }
    y -= 0.1f;
    // The height counts hidden day rows too, so it depends on the number of games alone: 7.58 plus
    // 0.44 for each, or 9.78 for five.
    return top - y;
}

}  // namespace casino::history
