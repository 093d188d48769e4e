#include "app/round_rules.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "core/rounds/recorded_draws.h"
#include "games/coinflip/names.h"
#include "games/coinflip/rules.h"
#include "games/dice/names.h"
#include "games/dice/rules.h"
#include "games/sevendice/names.h"
#include "games/sevendice/rules.h"
#include "games/sevens/names.h"
#include "games/sevens/rules.h"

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
    std::optional<float> number(std::string_view key) const {
        const auto v = get(key);
        if (!v) return std::nullopt;
        float f = 0;
        const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), f);
        if (ec != std::errc{} || end != v->data() + v->size()) return std::nullopt;
        return f;
    }

private:
    std::string_view text_;
};

/// What the rules make of a round: the payout, and the outcome text where the game's own
/// text follows from the draws alone (empty: not compared).
struct Settled {
    float win = 0;
    std::string outcome;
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
    if (!start || !calls || !end || (*start != "H" && *start != "T") || (*end != "take" && *end != "lost" && *end != "left"))
        return bad("the coin flip's actions cannot be read");
    char showing = (*start)[0];
    int right = 0;
    for (size_t i = 0; i < calls->size(); ++i) {
        const char call = (*calls)[i];
        if (call != 'H' && call != 'T') return bad("the coin flip's calls cannot be read");
        if (coinflip::turnsOver(coinflip::drawFlipClip(rng))) showing = showing == 'H' ? 'T' : 'H';
        if (showing != call) {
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
    const int but = !bet                ? 0
                    : *bet == "less"    ? sevendice::kLess
                    : *bet == "seven"   ? sevendice::kSeven
                    : *bet == "more"    ? sevendice::kMore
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
};

}  // namespace

RulesCheck settleAgain(const platform::PlayRecord& play, const std::vector<platform::Random::Draw>& draws) {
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
    if (game->allDraws && rng.left() > 0)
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
    return {RulesResult::matches, fmt::format("the rules pay {}", s.win)};
}

}  // namespace casino::app
