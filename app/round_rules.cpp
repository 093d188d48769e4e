#include "app/round_rules.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/rounds/recorded_draws.h"
#include "core/rounds/rounds.h"
#include "games/cannon/names.h"
#include "games/cannon/rules.h"
#include "games/coinflip/names.h"
#include "games/coinflip/rules.h"
#include "games/computer/names.h"
#include "games/computer/rules.h"
#include "games/crash/names.h"
#include "games/crash/rules.h"
#include "games/dice/names.h"
#include "games/dice/rules.h"
#include "games/luckycards/names.h"
#include "games/luckycards/rules.h"
#include "games/mines/names.h"
#include "games/mines/rules.h"
#include "games/sevendice/names.h"
#include "games/sevendice/rules.h"
#include "games/sevens/names.h"
#include "games/sevens/rules.h"
#include "games/slot/scene/names.h"
#include "games/slot/spin_replay.h"
#include "games/tower/names.h"
#include "games/tower/rules.h"

namespace casino::app {

namespace {

/// The "key=value" words of an actions text after its version word.
class Actions {
public:
    explicit Actions(std::string_view text) : text_(text) {}
    /// The value of `key`, or nothing when the text has no such word.
    std::optional<std::string_view> get(std::string_view key) const {
        std::string_view rest = text_;
        while (!rest.empty()) {
            const size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            if (word.size() > key.size() && word.substr(0, key.size()) == key && word[key.size()] == '=')
                return word.substr(key.size() + 1);
        }
        return std::nullopt;
    }
    template <class T = float>
    std::optional<T> number(std::string_view key) const {
        const auto v = get(key);
        if (!v) return std::nullopt;
        T n{};
        const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        if (ec != std::errc{} || end != v->data() + v->size()) return std::nullopt;
        return n;
    }

private:
    std::string_view text_;
};

/// What the rules make of a round: the payout, and the outcome text where the game's own
/// text follows from the draws alone (empty: not compared).
struct Settled {
    Settled(float w, std::string o, std::string n = {}) : win(w), outcome(std::move(o)), note(std::move(n)) {}
    float win = 0;
    std::string outcome;
    std::string note;  ///< added to the line: what the seeds do not vouch for, or more the rules gave
};

/// Either a settlement or why the actions do not fit the game.
struct Replayed {
    std::optional<Settled> settled;
    std::string why;
};

Replayed bad(std::string why) { return {std::nullopt, std::move(why)}; }

// ---------------------------------------------------------------- the games

Replayed coinFlip(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto start = a.get("start");
    const auto calls = a.get("calls");
    const auto end = a.get("end");
    if (!start || !calls || !end || (*start != "H" && *start != "T") ||
        (*end != "take" && *end != "lost" && *end != "left"))
        return bad("the coin flip's actions cannot be read");
    char showing = (*start)[0];
    int right = 0;
    for (size_t i = 0; i < calls->size(); ++i) {
        const char call = (*calls)[i];
        if (call != 'H' && call != 'T') return bad("the coin flip's calls cannot be read");
        if (coinflip::turnsOver(coinflip::drawFlipClip(rng))) showing = showing == 'H' ? 'T' : 'H';
        if (showing != call) {
            // A round left while its last flip was in the air lost nothing more by it.
            if (i + 1 == calls->size() && *end == "left") break;
            if (i + 1 != calls->size() || *end != "lost")
                return bad(fmt::format("call {} lost on the draws, yet the round went on", i + 1));
            return {Settled{0, "wrong side"}, {}};
        }
        ++right;
    }
    // A round left while it ran is settled as lost when the scene goes.
    if (*end == "left") return {Settled{0, "left mid-round"}, {}};
    if (*end != "take") return bad("every call was right on the draws, yet the round was lost");
    const float x = coinflip::multiplierAfter(right);
    return {Settled{stake * x, fmt::format("took x{:.2f}", x)}, {}};
}

Replayed dice(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto bet = a.get("bet");
    const auto chance = a.number("chance");
    if (!bet || !chance) return bad("the dice's actions cannot be read");
    if (*bet == "slider") {
        const int roll = dice::rollSlider(rng);
        const float win = dice::sliderWins(*chance, roll) ? dice::sliderPayout(*chance, stake) : 0;
        return {Settled{win, fmt::format("rolled {}", roll)}, {}};
    }
    if (*bet != "less" && *bet != "more") return bad("the dice's bet cannot be read");
    if (!dice::lessMoreChanceAccepted(*chance)) return bad(fmt::format("the dice refuse a chance of {}", *chance));
    const bool more = *bet == "more";
    const int roll = dice::rollLessMore(rng);
    float win = 0;
    if (dice::lessMoreHits(more, *chance, roll) && dice::confirmLessMore(rng))
        win = dice::lessMorePayout(*chance, stake);
    return {Settled{win, fmt::format("{} {}", *bet, roll)}, {}};
}

Replayed sevenDice(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto bet = a.get("bet");
    const int but = !bet              ? 0
                    : *bet == "less"  ? sevendice::kLess
                    : *bet == "seven" ? sevendice::kSeven
                    : *bet == "more"  ? sevendice::kMore
                                      : 0;
    if (but == 0) return bad("the seven dice's bet cannot be read");
    const sevendice::Roll r = sevendice::rollSum(rng);
    const float win = sevendice::wins(but, r.sum()) ? stake * sevendice::multiplier(but) : 0;
    return {Settled{win, fmt::format("rolled {}", r.sum())}, {}};
}

Replayed sevens(const Actions&, float stake, rounds::RecordedDraws& rng) {
    // The three symbols that stand come first; the reels' other cells follow and pay nothing.
    const int f = sevens::drawSymbol(rng);
    const int s = sevens::drawSymbol(rng);
    const int t = sevens::drawSymbol(rng);
    const sevens::Evaluation e = sevens::evaluate(f, s, t);
    return {Settled{stake * e.multiplier, fmt::format("x{}", e.multiplier)}, {}};
}

Replayed crashRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto cashOut = a.get("cashout");
    if (!cashOut) return bad("the crash round's actions cannot be read");
    const bool none = *cashOut == "none";
    const auto at = a.number("cashout");
    if (!none && !at) return bad("the crash round's cash-out cannot be read");
    const crash::CrashPoint point = crash::drawCrashPoint(rng);
    // The climb as the scene steps it; past some 10^7 steps a float no longer climbs, and
    // no round lasts that long.
    constexpr int kMostSteps = 20'000'000;
    float x = 1;
    int steps = 0;
    while (!crash::explodesAt(x, point.x) && (none || x < *at) && steps++ < kMostSteps) x = crash::climbStep(x);
    if (steps > kMostSteps) return bad("the climb never reaches the recorded multiplier");
    if (none) return {Settled{0, fmt::format("crashed at x{:.2f}", x)}, {}};
    if (crash::explodesAt(x, point.x))
        return bad(fmt::format("the rocket crashed at x{:.2f}, before the cash-out at x{:.2f}", x, *at));
    if (x != *at || !crash::cashOutAllowed(x)) return bad(fmt::format("the climb never shows a cash-out at x{}", *at));
    return {Settled{stake * x, fmt::format("cashed out at x{:.2f}", x)}, {}};
}

Replayed computerRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto choice = a.get("choice");
    const auto first = a.number<size_t>("first");
    const auto second = a.number<size_t>("second");
    int32_t butt = 0;
    bool known = false;
    for (const int32_t b : {computer::kLess, computer::kMore, computer::kEqual, computer::kOdd, computer::kEven})
        if (choice && *choice == computer::choiceName(b)) butt = b, known = true;
    if (!known || !first || !second) return bad("the computer game's actions cannot be read");
    // Both rolls draw kRollDraws numbers; the second starts after the first, so it ends the
    // round, and the first's last draw is at the earliest the kRollDraws-th. (A stake taken
    // while an earlier first roll still ran has both rolls draw into the round.)
    const size_t count = rng.left();
    if (count < 2 * computer::kRollDraws || count > 8 * computer::kRollDraws)
        return bad(fmt::format("the record holds {} numbers, not the two rolls'", count));
    std::vector<int32_t> numbers(count);
    for (int32_t& n : numbers) n = computer::rollNumber(rng);
    if (*second != count || *first < computer::kRollDraws || *first >= *second)
        return bad(fmt::format("draws {} and {} cannot be the numbers that stood", *first, *second));
    const int32_t one = numbers[*first - 1];
    const int32_t two = numbers[*second - 1];
    const float x = computer::settle(butt, one, two, computer::lessMultiplier(one), computer::moreMultiplier(one));
    return {Settled{x > 0 ? stake * x : 0, fmt::format("{} then {}", one, two)}, {}};
}

/// The cells of a "7,12" list, each in [1, `cells`] and none twice; false otherwise.
bool readCells(std::string_view text, int cells, std::vector<int>& out) {
    out.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        int cell = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), cell);
        if (ec != std::errc{} || end != item.data() + item.size() || cell < 1 || cell > cells) return false;
        for (const int c : out)
            if (c == cell) return false;
        out.push_back(cell);
    }
    return true;
}

Replayed minesRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto bombs = a.number<int>("bombs");
    const auto picks = a.get("picks");
    const auto end = a.get("end");
    std::vector<int> cells;
    if (!bombs || !picks || !end || (*end != "take" && *end != "bomb" && *end != "left") ||
        !readCells(*picks, mines::kCells, cells))
        return bad("the mines round's actions cannot be read");
    const mines::Ladder ladder = mines::ladderFor(*bombs);
    if (ladder.size == 0) return bad(fmt::format("the mines game has no ladder for {} bombs", *bombs));
    int placed[mines::kCells] = {};
    mines::placeBombs(rng, *bombs, placed);
    int crystals = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        bool bomb = false;
        for (int b = 0; b < *bombs; ++b) bomb = bomb || placed[b] == cells[i];
        if (!bomb) {
            ++crystals;
            continue;
        }
        if (i + 1 != cells.size() || *end != "bomb")
            return bad(fmt::format("pick {} (cell {}) is a bomb on the draws, yet the round went on", i + 1, cells[i]));
        return {Settled{0, fmt::format("bomb after {}", crystals)}, {}};
    }
    if (*end == "bomb") return bad("no pick is a bomb on the draws, yet the round was lost");
    if (*end == "left") return {Settled{0, "left mid-round"}, {}};
    return {Settled{mines::cashOut(stake, ladder, crystals),
                    fmt::format("took x{:.2f} after {}", mines::multiplierAfter(ladder, crystals), crystals)},
            {}};
}

Replayed towerRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto bombs = a.number<int>("bombs");
    const auto picks = a.get("picks");
    const auto end = a.get("end");
    if (!bombs || !picks || !end || (*end != "take" && *end != "bomb" && *end != "left") || *bombs < 1 ||
        *bombs > tower::kMaxBombs || picks->size() > static_cast<size_t>(tower::kRows))
        return bad("the tower round's actions cannot be read");
    // The stake draws a row of its own before the first pick; each pick draws its row.
    tower::drawRow(rng, *bombs);
    for (size_t i = 0; i < picks->size(); ++i) {
        const int cell = (*picks)[i] - '0';
        if (cell < 1 || cell > tower::kRowCells) return bad("the tower round's picks cannot be read");
        if (!tower::isBomb(tower::drawRow(rng, *bombs), cell)) continue;
        if (i + 1 != picks->size() || *end != "bomb")
            return bad(fmt::format("row {} (cell {}) is a bomb on the draws, yet the round went on", i + 1, cell));
        return {Settled{0, fmt::format("bomb on row {}", i + 1)}, {}};
    }
    if (*end == "bomb") return bad("no pick is a bomb on the draws, yet the round was lost");
    if (*end == "left") return {Settled{0, "left mid-round"}, {}};
    const int rows = static_cast<int>(picks->size());
    return {
        Settled{tower::cashOut(stake, *bombs, rows), fmt::format("took x{:.2f}", tower::multiplierAt(*bombs, rows))},
        {}};
}

Replayed cannonRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto bombs = a.number<int32_t>("bombs");
    const auto shots = a.get("shots");
    const auto end = a.get("end");
    if (!bombs || !shots || !end || (*end != "take" && *end != "bomb" && *end != "left") ||
        cannon::firstStep(*bombs) == 0)
        return bad("the cannon round's actions cannot be read");
    // Each shot draws the bombs just before it lands.
    for (size_t i = 0; i < shots->size(); ++i) {
        const int32_t target = (*shots)[i] - '0';
        if (target < 1 || target > 4) return bad("the cannon round's shots cannot be read");
        if (!cannon::isBomb(cannon::drawBombs(rng, *bombs), target)) continue;
        if (i + 1 != shots->size() || *end != "bomb")
            return bad(
                fmt::format("shot {} (target {}) hit a bomb on the draws, yet the round went on", i + 1, target));
        return {Settled{0, fmt::format("bomb at target {}", target)}, {}};
    }
    if (*end == "bomb") return bad("no shot hit a bomb on the draws, yet the round was lost");
    if (*end == "left") return {Settled{0, "left mid-round"}, {}};
    const float x = cannon::multiplierAfter(*bombs, static_cast<int>(shots->size()));
    return {Settled{stake * x, fmt::format("took x{:.2f}", x)}, {}};
}

/// Whether one card's multiplier table can give `x`.
bool aCardCanCarry(float x) {
    if (x == 0) return true;
    for (const luckycards::Row& row : luckycards::kTable) {
        if (row.lo == 0 && x == row.fixed) return true;
        if (row.lo != 0 && x >= static_cast<float>(row.lo) && x <= static_cast<float>(row.hi) && x == std::floor(x))
            return true;
    }
    return false;
}

Replayed luckyCardsRound(const Actions& a, float stake, rounds::RecordedDraws&) {
    // The six multipliers are drawn and shown before the stake, outside the round: what the
    // rules can check is that each is one the table gives and that the pick pays its card's.
    const auto card = a.number<int>("card");
    const auto list = a.get("cards");
    if (!card || !list || *card < 1 || *card > 6) return bad("the lucky cards' actions cannot be read");
    float x[6] = {};
    std::string_view rest = *list;
    for (float& v : x) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (ec != std::errc{} || end != item.data() + item.size() || item.empty())
            return bad("the lucky cards' multipliers cannot be read");
        if (!aCardCanCarry(v)) return bad(fmt::format("no card of the table carries x{}", v));
    }
    if (!rest.empty()) return bad("the lucky cards' multipliers cannot be read");
    const float m = x[*card - 1];
    return {Settled{stake * m, fmt::format("card {}, x{:.2f}", *card, m)}, {}};
}

// ---------------------------------------------------------------- the slot machines

/// A slot round's record, or nothing when its words cannot be read.
std::optional<slot::SpinsRecord> spinsRecord(const Actions& a) {
    slot::SpinsRecord record;
    const auto kind = a.get("kind");
    const auto spins = a.get("spins");
    if (!kind || !spins || (*kind != "paid" && *kind != "free")) return std::nullopt;
    record.free = *kind == "free";
    record.spins = *spins;
    if (record.free) {
        const auto lines = a.number<int>("lines"), bet = a.number<int>("bpl"), left = a.number<int>("left"),
                   earlier = a.number<int>("earlier"), before = a.number<int>("before");
        if (!lines || !bet || !left || !earlier || !before) return std::nullopt;
        record.lines = *lines;
        record.betPerLine = *bet;
        record.left = *left;
        record.earlier = *earlier;
        record.before = *before;
    }
    return record;
}

Replayed slotRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    // Each spin names the draws that stand on its cells: the reels' turning draws many more.
    const std::optional<slot::SpinsRecord> record = spinsRecord(a);
    if (!record)
        return bad(a.get("kind") == "free" ? "the run of free spins cannot be read"
                                           : "the slot round's actions cannot be read");
    const slot::SpinsSettled s = slot::settleSpins(*record, stake, rng);
    if (!s.ok) return bad(s.why);
    return {Settled{static_cast<float>(s.win), s.outcome, s.note}, {}};
}

using Rules = Replayed (*)(const Actions&, float, rounds::RecordedDraws&);

struct Covered {
    std::string_view scene;
    Rules rules;
    bool allDraws;  ///< the rules use every draw of the round (else the rest only animate)
};

constexpr Covered kCovered[] = {
    {coinflip::kScene, coinFlip, true},
    {dice::kScene, dice, true},
    {sevendice::kScene, sevenDice, true},
    {sevens::kScene, sevens, false},
    {crash::kScene, crashRound, true},
    {computer::kScene, computerRound, true},
    {mines::kScene, minesRound, true},
    {tower::kScene, towerRound, true},
    {cannon::kScene, cannonRound, true},
    {luckycards::kScene, luckyCardsRound, false},
    // The slot machines: the reels' animation draws more than the cells that stand.
    {slot::kFruitScene, slotRound, false},
    {slot::kThemedScene, slotRound, false},
    {slot::kChooserScene, slotRound, false},
};

}  // namespace

RulesCheck settleAgain(const platform::PlayRecord& play, const std::vector<platform::Random::Draw>& draws,
                       std::ostream* steps) {
    const Covered* game = nullptr;
    for (const Covered& c : kCovered)
        if (c.scene == play.scene) game = &c;
    if (game == nullptr) return {RulesResult::notCovered, "draws checked; this game's payout is not recomputed"};
    if (play.actions.empty()) return {RulesResult::notRecorded, "actions not recorded"};
    const std::string_view text = play.actions;
    if (text.substr(0, 3) != "v1 " && text != "v1")
        return {RulesResult::differs, "the actions are in a form this version cannot read"};
    const Actions actions(text.substr(text.size() > 3 ? 3 : text.size()));
    rounds::RecordedDraws rng(draws);
    const float stake = static_cast<float>(play.stake);
    const Replayed r = game->rules(actions, stake, rng);
    if (!rng.ok()) return {RulesResult::differs, "the rules and the draws disagree: " + rng.why()};
    if (!r.settled) return {RulesResult::differs, r.why};
    // A round left open stays open until the next stake: the scenes played meanwhile draw
    // into it after the game's own draws.
    const bool left = play.outcome == "left mid-round";
    if (game->allDraws && !left && rng.left() > 0)
        return {RulesResult::differs,
                fmt::format("the rules use {} draws, the record holds {} more", rng.used(), rng.left())};
    const Settled& s = *r.settled;
    if (static_cast<double>(s.win) != play.win)
        return {RulesResult::differs,
                fmt::format("the rules pay {} for these draws and actions, the row says {}", s.win, play.win)};
    if (!s.outcome.empty() && s.outcome != play.outcome)
        return {RulesResult::differs,
                fmt::format("the rules give \"{}\" for these draws and actions, the row says \"{}\"", s.outcome,
                            play.outcome)};
    // The slot's screens are worth showing: which symbols the standing draws put where.
    if (steps != nullptr && game->rules == slotRound)
        if (const std::optional<slot::SpinsRecord> record = spinsRecord(actions))
            slot::describeSpins(*record, rounds::RecordedDraws(draws), *steps);
    if (!s.note.empty()) return {RulesResult::matches, fmt::format("the rules pay {} ({})", s.win, s.note)};
    return {RulesResult::matches, fmt::format("the rules pay {}", s.win)};
}

rounds::Check checkRound(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps) {
    rounds::Check c = rounds::checkPlay(play, secretHex, steps);
    if (c.result != rounds::CheckResult::matches) return c;
    std::vector<platform::Random::Draw> draws;
    const std::string_view text = play.draws;
    rounds::parseDraws(text.substr(0, text.rfind('|')), draws);
    const RulesCheck r = settleAgain(play, draws, steps);
    if (r.result == RulesResult::differs) return {rounds::CheckResult::fails, "fails: " + r.line};
    c.line += fmt::format("; {}", r.line);
    return c;
}

}  // namespace casino::app
