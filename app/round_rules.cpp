#include "app/round_rules.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/rounds/recorded_draws.h"
#include "core/rounds/rounds.h"
#include "games/blackjack/card.h"
#include "games/blackjack/names.h"
#include "games/blackjack/replay.h"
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
#include "platform/round_stream.h"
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
#include "games/wheel/names.h"
#include "games/wheel/rules.h"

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

/// Either a settlement or why the actions do not fit the game; with a settlement, `why` may
/// add what the settlement rested on, when that is less than the record's own draws.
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

// ---------------------------------------------------------------- lucky cards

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

/// The six of a "cards=x1,...,x6" list; false when it is not six numbers.
bool readSix(std::string_view list, std::array<float, 6>& x) {
    for (float& v : x) {
        const size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (ec != std::errc{} || end != item.data() + item.size() || item.empty()) return false;
    }
    return list.empty();
}

Replayed luckyCardsAsShown(const Actions& a, float stake, rounds::RecordedDraws&) {
    // A row kept before the six were drawn in the round: they were drawn and shown before the
    // stake, outside it, so what the rules can check is that each is one the table gives and
    // that the pick pays its card's.
    const auto card = a.number<int>("card");
    const auto list = a.get("cards");
    if (!card || !list || *card < 1 || *card > 6) return bad("the lucky cards' actions cannot be read");
    std::array<float, 6> x{};
    if (!readSix(*list, x)) return bad("the lucky cards' multipliers cannot be read");
    for (const float v : x)
        if (!aCardCanCarry(v)) return bad(fmt::format("no card of the table carries x{}", v));
    const float m = x[static_cast<size_t>(*card - 1)];
    return {Settled{stake * m, fmt::format("card {}, x{:.2f}", *card, m)},
            " (six as shown: drawn outside the round, the seeds do not vouch for them)"};
}

Replayed luckyCardsDealt(const Actions& a, const platform::PlayRecord& play, const platform::RoundKey* key,
                         rounds::RecordedDraws& rng, std::ostream* steps) {
    const auto card = a.get("card");
    const auto picked = a.number<int>("card");
    const auto list = a.get("cards");
    const auto deal = a.number<int64_t>("deal");
    const bool left = play.outcome == "left mid-round";
    // No card is picked in a round left before the pick.
    if (!list || !deal || (card && (!picked || *picked < 1 || *picked > 6)) || (!card && !left))
        return bad("the lucky cards' actions cannot be read");
    std::array<float, 6> shown{};
    if (!readSix(*list, shown)) return bad("the lucky cards' multipliers cannot be read");
    std::array<float, 6> x{};
    if (*deal == play.round) {
        // Dealt in this very round: the six are its first values.
        x = luckycards::drawCards(rng);
    } else {
        // A later game of the visit: the six were drawn in an earlier round of the same pair,
        // whose values are worked out again from the seeds.
        if (*deal < 0 || *deal > play.round)
            return bad(
                fmt::format("the six cannot have been dealt in round {}, after this round {}", *deal, play.round));
        if (key == nullptr) return bad("the deal's round cannot be worked out without its server seed");
        platform::RoundKey dealt = *key;
        dealt.counter = static_cast<uint64_t>(*deal);
        platform::Random g;
        g.beginRound(dealt, 0);
        int n = 0;
        if (steps != nullptr)
            g.onDraw = [&](double lo, double hi, double v) {
                *steps << fmt::format("deal draw {} (round {}): [{}, {}) -> {}\n", ++n, *deal, lo, hi, v);
            };
        x = luckycards::drawCards(g);
        g.endRound();
        platform::wipe(dealt.server.data(), dealt.server.size());
    }
    if (!rng.ok()) return bad("the six multipliers' draws are not in the record: " + rng.why());
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] != shown[i])
            return bad(fmt::format("card {} showed x{:.2f}, the deal's draws give x{:.2f}", i + 1, shown[i], x[i]));
    if (steps != nullptr)
        *steps << fmt::format(
            "cards x{:.2f} x{:.2f} x{:.2f} x{:.2f} x{:.2f} x{:.2f} ({})\n", x[0], x[1], x[2], x[3], x[4], x[5],
            *deal == play.round ? std::string("this round's first draws") : fmt::format("dealt in round {}", *deal));
    // The verify line stays short: the profile tab shows it on one row.
    const std::string how = *deal == play.round ? std::string() : fmt::format(" (dealt in round {})", *deal);
    if (left) return {Settled{0, "left mid-round"}, how};
    const float m = x[static_cast<size_t>(*picked - 1)];
    return {Settled{static_cast<float>(play.stake) * m, fmt::format("card {}, x{:.2f}", *picked, m)}, how};
}

// ---------------------------------------------------------------- the colour wheel
//
// The stop is not a closed form of the draws: the wheel turns by each frame's length times
// its speed, and the timed waits end on whole frames. The record keeps the frames (their
// count per phase when all had one length, as in the harness; else per phase their count,
// summed length and last length), so the check redoes the turning: exactly for fixed frames,
// within the float turning's own rounding otherwise.

/// One phase's frames as a record keeps them.
struct WheelPhase {
    int frames = 0;
    double seconds = 0;
    double last = 0;
};

/// Reads a "1,90,12,..." (fixed frames of `dt`) or "1:0.016:0.016,..." list of every phase.
bool readWheelPhases(std::string_view text, std::optional<float> dt, WheelPhase (&out)[wheel::kPhases]) {
    for (int p = 0; p < wheel::kPhases; ++p) {
        const size_t comma = text.find(',');
        if ((comma == std::string_view::npos) != (p + 1 == wheel::kPhases)) return false;
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        WheelPhase& ph = out[p];
        const char* end = item.data() + item.size();
        const std::from_chars_result n = std::from_chars(item.data(), end, ph.frames);
        if (n.ec != std::errc{} || ph.frames < 1) return false;
        const char* at = n.ptr;
        if (dt) {
            if (at != end) return false;
            ph.seconds = static_cast<double>(*dt) * ph.frames;
            ph.last = static_cast<double>(*dt);
            continue;
        }
        for (double* v : {&ph.seconds, &ph.last}) {
            if (at == end || *at != ':') return false;
            const std::from_chars_result r = std::from_chars(at + 1, end, *v);
            if (r.ec != std::errc{} || !std::isfinite(*v)) return false;
            at = r.ptr;
        }
        if (at != end) return false;
    }
    return true;
}

Replayed wheelRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto bet = a.get("bet");
    const auto spin = a.number<int>("spin");
    const auto start = a.number("start");
    const auto before = a.number<int>("before");
    int betcolor = 0;
    for (const int b : {wheel::kBetRed, wheel::kBetDark, wheel::kBetGreen})
        if (bet && *bet == wheel::betName(b)) betcolor = b;
    if (betcolor == 0 || !spin || *spin < 1 || !start || !before) return bad("the wheel's actions cannot be read");
    const int speed = wheel::drawSpeed(rng);
    const float time = wheel::drawTime(rng);
    if (!(*start >= 0 && *start < 360)) return bad(fmt::format("the wheel cannot start at {} degrees", *start));
    if (*spin == 1 && *start != 0)
        return bad(
            fmt::format("the scene's first spin starts at {} degrees, not where the scene puts the wheel", *start));
    // Only a spin left before it stopped leaves the wheel turning at other than the last step's speed.
    if (!wheel::aWheelSpeed(*before) || (*spin > 1 && *before != wheel::kSlowDown.back().speed))
        return bad(fmt::format("spin {} of the scene cannot begin at {} degrees a second", *spin, *before));
    if (a.get("end") == std::optional<std::string_view>("left")) return {Settled{0, "left mid-round"}, {}};

    const auto stop = a.number("stop");
    const auto dtText = a.get("dt");
    const auto list = a.get("frames");
    std::optional<float> dt;
    if (dtText && *dtText != "var") dt = a.number("dt");
    WheelPhase phases[wheel::kPhases];
    // Frames shorter than 0.1 ms are no frame rate: they would only make the replay long.
    if (!stop || !dtText || !list || (*dtText != "var" && !(dt && *dt >= 1e-4f)) || !readWheelPhases(*list, dt, phases))
        return bad("the wheel's frames cannot be read");
    if (!(*stop >= 0 && *stop < 360)) return bad(fmt::format("the wheel cannot stop at {} degrees", *stop));
    if (phases[0].frames != 1 || phases[0].seconds > wheel::kLongestFrame * (1 + 0x1p-23))
        return bad("the spin draws in its first frame, the record has it otherwise");
    double turned = 0;
    int frames = 0;
    for (int p = 0; p < wheel::kPhases; ++p) {
        const WheelPhase& ph = phases[p];
        const double slack = ph.seconds * 0x1p-23 + 1e-9;
        if (p > 0 && !wheel::framesFitWait(ph.frames, ph.seconds, ph.last, wheel::phaseWait(p, time), slack))
            return bad(
                fmt::format("the frames of phase {} ({} of them, {} s, the last {} s) are not the run its "
                            "wait of {} s gives with frames of at most {} s",
                            p, ph.frames, ph.seconds, ph.last, wheel::phaseWait(p, time), wheel::kLongestFrame));
        turned += wheel::phaseSpeed(p, *before, speed) * ph.seconds;
        frames += ph.frames;
    }
    if (dt) {
        // The waits bound each count, so this loop is as long as the spin was.
        float angle = *start;
        for (int p = 0; p < wheel::kPhases; ++p)
            for (int f = 0; f < phases[p].frames; ++f)
                angle = wheel::turnFrame(angle, *dt, wheel::phaseSpeed(p, *before, speed));
        if (angle != *stop)
            return bad(fmt::format("the frames turn the wheel from {} to {} degrees, the record stops at {}", *start,
                                   angle, *stop));
    } else {
        const double gap = std::fabs(std::remainder(static_cast<double>(*start) + turned - *stop, 360.0));
        if (gap > wheel::turningTolerance(turned, frames))
            return bad(fmt::format("the frames turn the wheel {} degrees from {}, {} from the record's stop at {}",
                                   turned, *start, gap, *stop));
    }
    // The pointer reads the sector its tip enters, so at rest it shows the one under it; on an
    // edge, where two sectors' outlines meet, either may be the one entered last. The outlines
    // are float polygons turned in floats: their edges stand up to some 5e-5 degrees off the
    // exact ones, so an edge is taken wide.
    const auto read = a.number<int>("colour");
    if (!read) return bad("the wheel's colour cannot be read");
    constexpr double kOnAnEdge = 1e-3;
    int colour = wheel::colourUnderPointer(*stop);
    if (wheel::edgeDistance(*stop) < kOnAnEdge) {
        for (const double side : {-kOnAnEdge, kOnAnEdge})
            if (wheel::colourUnderPointer(*stop + side) == *read) colour = *read;
    }
    if (colour != *read)
        return bad(
            fmt::format("the pointer stands over colour {} at {} degrees, the record says {}", colour, *stop, *read));
    const float win = wheel::betWins(betcolor, colour) ? wheel::payoutMultiplier(betcolor) * stake : 0;
    return {Settled{win, fmt::format("colour {}", colour)}, {}};
}

/// The spin's settlement step by step, for `casino replay`: the draws as speed and time, the
/// frames of each phase and how far they turned the wheel, the stop and its sector.
void describeWheelSpin(const Actions& a, const std::vector<platform::Random::Draw>& draws, std::ostream& out) {
    rounds::RecordedDraws rng(draws);
    const int speed = wheel::drawSpeed(rng);
    const float time = wheel::drawTime(rng);
    const auto before = a.number<int>("before");
    const auto start = a.number("start");
    if (!rng.ok() || !before || !start) return;
    out << fmt::format("wheel: drawn speed {} degrees a second for {} s, from {} degrees at {} degrees a second\n",
                       speed, time, *start, *before);
    const auto dtText = a.get("dt");
    const auto list = a.get("frames");
    std::optional<float> dt;
    if (dtText && *dtText != "var") dt = a.number("dt");
    WheelPhase phases[wheel::kPhases];
    if (!list || !dtText || (*dtText != "var" && !dt) || !readWheelPhases(*list, dt, phases)) return;
    for (int p = 0; p < wheel::kPhases; ++p) {
        const int v = wheel::phaseSpeed(p, *before, speed);
        out << fmt::format("wheel phase {}: {} frames, {:.4f} s at {} degrees a second, {:.3f} degrees\n", p,
                           phases[p].frames, phases[p].seconds, v, v * phases[p].seconds);
    }
    if (const auto stop = a.number("stop"))
        out << fmt::format("wheel stop: {} degrees, sector {} (colour {}) under the pointer\n", *stop,
                           wheel::sectorUnderPointer(*stop), wheel::colourUnderPointer(*stop));
}

// ---------------------------------------------------------------- blackjack

namespace bj = blackjack;

/// The words of a blackjack row's actions.
struct TableActions {
    int32_t chips = 0;
    std::string_view moves;  ///< empty for none ("-")
    std::string_view hand;
};

std::optional<TableActions> readTable(const Actions& a) {
    const auto chips = a.number<int32_t>("chips");
    const auto moves = a.get("moves");
    const auto hand = a.get("hand");
    const bool known = hand && (*hand == bj::kOnlyHand || *hand == bj::kFirstHand || *hand == bj::kSecondHand ||
                                *hand == bj::kLeftRound || *hand == bj::kLeftSecond);
    // A split and two doubles take four stakes at most: a stake this large would overflow them.
    constexpr int32_t kMostChips = 1 << 28;
    if (!chips || *chips < 1 || *chips > kMostChips || !moves || !known) return std::nullopt;
    return TableActions{*chips, *moves == "-" ? std::string_view() : *moves, *hand};
}

Replayed blackjackRound(const Actions& a, float stake, rounds::RecordedDraws& rng) {
    const auto read = readTable(a);
    if (!read) return bad("the blackjack round's actions cannot be read");
    const std::string_view hand = read->hand;
    const bj::Replay r = bj::replayMoves(rng, read->chips, read->moves);
    if (!r.why.empty()) return bad(r.why);
    auto stakeDiffers = [stake](int32_t rules) {
        return bad(fmt::format("the rules stake {} on this hand, the row says {}", rules, stake));
    };
    // A round left while it ran loses what its moves had staked by then (all of it, or the
    // second hand's once the first was paid); the banker may not have drawn yet.
    if (hand == bj::kLeftRound || hand == bj::kLeftSecond) {
        const bool second = hand == bj::kLeftSecond;
        if (second && r.settled != 2) return bad("the first of two hands was paid, yet the moves split no hand");
        const int32_t lost = second ? r.secondStake : r.staked;
        if (static_cast<float>(lost) != stake) return stakeDiffers(lost);
        return {Settled{0, "left mid-round"}, {}};
    }
    if (r.ranOut) return bad("the rules deal more cards than the record holds");
    if (!r.turnOver) return bad("the moves end before the player's turn does");
    const bool split = hand != bj::kOnlyHand;
    if (split != (r.settled == 2))
        return bad(split ? "the row is one of two hands, yet the moves split no hand"
                         : "the moves split the hand, yet the row is the round's only hand");
    const bj::HandSettled& h = r.hands[hand == bj::kSecondHand ? 1 : 0];
    if (static_cast<float>(h.stake) != stake) return stakeDiffers(h.stake);
    return {Settled{h.payout.credit, bj::handOutcome(h.result, h.point, h.number)}, {}};
}

/// The generator whose draws a game's rules replay: the dealer's own at the blackjack table,
/// the shared one elsewhere.
uint32_t rulesGenerator(std::string_view scene) {
    return scene == blackjack::kScene ? rounds::generatorNumber(blackjack::Dealer::kGenerator) : 0;
}

/// The table's settlement step by step, as `casino replay` prints it: the deal, each move,
/// the banker's cards and each judged hand.
void printTableSteps(const platform::PlayRecord& play, const std::vector<platform::Random::Draw>& draws,
                     std::ostream& out) {
    const std::string_view text = play.actions;
    if (text.substr(0, 3) != "v1 ") return;
    const auto read = readTable(Actions(text.substr(3)));
    if (!read) return;
    rounds::RecordedDraws rng(draws, rulesGenerator(play.scene));
    std::string steps;
    bj::replayMoves(rng, read->chips, read->moves, &steps);
    out << steps;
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

/// Rules that need the row's round and its seed pair: lucky cards' later games settle on
/// values drawn in an earlier round.
using RoundRules = Replayed (*)(const Actions&, const platform::PlayRecord&, const platform::RoundKey*,
                                rounds::RecordedDraws&, std::ostream* steps);

struct Covered {
    std::string_view scene;
    Rules rules;
    bool allDraws;  ///< the rules use every draw of the round (else the rest only animate)
};

/// Rows of a covered game that keep the action `key` settle through rules that need the row
/// itself; the game's other rows through its kCovered rules.
struct CoveredByRound {
    std::string_view scene;
    std::string_view key;
    RoundRules rules;
};
constexpr CoveredByRound kCoveredByRound[] = {{luckycards::kScene, "deal", luckyCardsDealt}};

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
    {luckycards::kScene, luckyCardsAsShown, false},
    {wheel::kScene, wheelRound, true},
    {blackjack::kScene, blackjackRound, true},
    // The slot machines: the reels' animation draws more than the cells that stand.
    {slot::kFruitScene, slotRound, false},
    {slot::kThemedScene, slotRound, false},
    {slot::kChooserScene, slotRound, false},
};

}  // namespace

RulesCheck settleAgain(const platform::PlayRecord& play, const std::vector<platform::Random::Draw>& draws,
                       const platform::RoundKey* key, std::ostream* steps) {
    const Covered* game = nullptr;
    for (const Covered& c : kCovered)
        if (c.scene == play.scene) game = &c;
    if (game == nullptr) return {RulesResult::notCovered, "draws checked; this game's payout is not recomputed"};
    if (play.actions.empty()) return {RulesResult::notRecorded, "actions not recorded"};
    const std::string_view text = play.actions;
    if (text.substr(0, 3) != "v1 " && text != "v1")
        return {RulesResult::differs, "the actions are in a form this version cannot read"};
    const Actions actions(text.substr(text.size() > 3 ? 3 : text.size()));
    rounds::RecordedDraws rng(draws, rulesGenerator(play.scene));
    const float stake = static_cast<float>(play.stake);
    RoundRules byRound = nullptr;
    for (const CoveredByRound& c : kCoveredByRound)
        if (c.scene == play.scene && actions.get(c.key)) byRound = c.rules;
    const Replayed r = byRound ? byRound(actions, play, key, rng, steps) : game->rules(actions, stake, rng);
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
    const std::string note = s.note.empty() ? std::string() : fmt::format(" ({})", s.note);
    return {RulesResult::matches, fmt::format("the rules pay {}{}{}", s.win, note, r.why)};
}

RulesCheck WheelTrail::follow(uint64_t n, const platform::PlayRecord& play, const rounds::Check& check) {
    if (play.scene != wheel::kScene) return {RulesResult::notCovered, {}};
    const std::string_view text = play.actions;
    const Actions a(text.substr(0, 3) == "v1 " ? text.substr(3) : std::string_view());
    const auto number = a.number<int>("spin");
    const auto start = a.get("start");
    const auto stop = a.get("stop");
    const std::optional<Spin> before = std::move(last_);
    last_.reset();
    if (!number || !start) return {RulesResult::notCovered, {}};
    last_ = Spin{n,
                 play.round,
                 play.serverHash,
                 *number,
                 stop ? std::string(*stop) : std::string(),
                 check.result == rounds::CheckResult::matches};
    if (*number == 1 || check.result != rounds::CheckResult::matches) return {RulesResult::notCovered, {}};
    // Spins of one visit to the scene are rounds one after the other under one secret.
    if (!before || before->number != *number - 1 || before->round + 1 != play.round ||
        before->serverHash != play.serverHash || before->stop.empty())
        return {RulesResult::matches,
                fmt::format("spin {} of its visit to the wheel is not in the history before it: a round is missing",
                            *number - 1)};
    if (!before->verified)
        return {RulesResult::matches, fmt::format("the spin before it, play {}, did not verify", before->n)};
    if (*start != before->stop)
        return {RulesResult::differs, fmt::format("the spin starts at {} degrees, play {} before it stopped at {}",
                                                  *start, before->n, before->stop)};
    return {RulesResult::matches, fmt::format("starts where play {} stopped", before->n)};
}

rounds::Check checkRound(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps) {
    rounds::Check c = rounds::checkPlay(play, secretHex, steps);
    if (c.result != rounds::CheckResult::matches) return c;
    std::vector<platform::Random::Draw> draws;
    const std::string_view text = play.draws;
    rounds::parseDraws(text.substr(0, text.rfind('|')), draws);
    if (steps != nullptr && play.scene == wheel::kScene && play.actions.substr(0, 3) == "v1 ")
        describeWheelSpin(Actions(std::string_view(play.actions).substr(3)), draws, *steps);
    // The seed check passed, so the secret is the one committed to; a game may need it for
    // values drawn in an earlier round of the pair.
    platform::RoundKey key;
    const bool keyed =
        platform::fromHex(secretHex, key.server.data(), key.server.size()) && key.setClient(play.clientSeed);
    const RulesCheck r = settleAgain(play, draws, keyed ? &key : nullptr, steps);
    platform::wipe(key.server.data(), key.server.size());
    if (steps != nullptr && play.scene == bj::kScene) printTableSteps(play, draws, *steps);
    if (r.result == RulesResult::differs) return {rounds::CheckResult::fails, "fails: " + r.line};
    c.line += fmt::format("; {}", r.line);
    return c;
}

}  // namespace casino::app
