/*
 * Builds the text of a scene's odds card. The scene name selects an odds entry, a reader turns the
 * live game state into that entry's options, and the resolved options select the exact and
 * simulated figures. Those figures become lines in the device language, followed by the player's
 * own return from the history totals. Figures are cached for the life of the process, so the
 * simulation for a given setting delays only the first card that needs it. The writer reaches the
 * information panel through installOddsCard.
 */
#include "app/odds_card.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "app/game_list.h"
#include "app/odds_games.h"
#include "core/kit/info_panel.h"
#include "i18n/page_texts.h"
#include "games/cannon/cannon_bombs.h"
#include "games/computer/comp_logic.h"
#include "games/mines/bomb_generator.h"
#include "games/sevendice/rules.h"
#include "games/sevendice/seven_dice.h"
#include "games/slot/core/slot_credits.h"
#include "games/tower/logics_tower.h"
#include "games/wheel/rules.h"
#include "games/wheel/wheel.h"
#include "platform/engine.h"
#include "platform/history.h"

namespace casino::app {

namespace {

/// The options a scene's settings stand at now, and how a player would name them. Games
/// whose round is a run of decisions (take after how many steps) are shown for the first
/// step: that is the one every round of them passes.
struct Reading {
    // Holds just what the scene decides; resolveOptions supplies the defaults for the rest.
    odds::Options options;
    std::string settings;
};
using Reader = std::function<Reading()>;

// The card's texts in the device language, whole (the texts file's "OddsCard"). A count
// has a text for one and one for more, with "{}" for the number; a language whose plural
// has more forms writes its "more" text so that one form fits every count ("Bomben: {}").
enum class T : unsigned {
    // The enumerators serve as indexes into kTexts, so a new one must go in at the same position
    // in both lists.
    For,
    Return,
    HitRate,
    Biggest,
    OneIn,
    NeverSeen,
    NoFigures,
    NoPlays,
    ReturnOne,
    ReturnMany,
    Range,
    MinesOne,
    MinesMany,
    TowerOne,
    TowerMany,
    CannonOne,
    CannonMany,
    Chests,
    BetOn,
    Red,
    Green,
    Dark,
    Less,
    More,
    Seven,
    Odd,
    Even,
    Equal,
    CashOut,
    Slider,
    Basic,
    LinesOne,
    LinesMany,
};

// Row order must match T, because tx() looks a text up by number: T::Biggest is 3 and so takes the
// fourth row. A row out of place would show the wrong sentence without any compile error.
constexpr std::array<i18n::TextEntry, 33> kTexts{{
    {"For", "For {}:"},
    {"Return", "Return {}"},
    {"HitRate", "Hit rate \u2248 {}"},
    {"Biggest", "Biggest win x{}, \u2248 {}"},
    {"OneIn", "1 in {}"},
    {"NeverSeen", "never seen"},
    {"NoFigures", "No figures for these settings"},
    {"NoPlays", "Your return: no plays yet"},
    {"ReturnOne", "Your return {} over 1 play"},
    {"ReturnMany", "Your return {} over {} plays"},
    {"Range", "99% range for {}: {} to {}"},
    {"MinesOne", "1 bomb, take after 1 crystal"},
    {"MinesMany", "{} bombs, take after 1 crystal"},
    {"TowerOne", "1 bomb a row, take after 1 row"},
    {"TowerMany", "{} bombs a row, take after 1 row"},
    {"CannonOne", "1 bomb, take after 1 shot"},
    {"CannonMany", "{} bombs, take after 1 shot"},
    {"Chests", "take after 1 right call"},
    {"BetOn", "bet on {}"},
    {"Red", "red"},
    {"Green", "green"},
    {"Dark", "dark"},
    {"Less", "less"},
    {"More", "more"},
    {"Seven", "seven"},
    {"Odd", "odd"},
    {"Even", "even"},
    {"Equal", "equal"},
    {"CashOut", "cash out at x2.00"},
    {"Slider", "the slider roll at a 50% chance"},
    {"Basic", "the basic strategy"},
    {"LinesOne", "1 line, {} a line"},
    {"LinesMany", "{} lines, {} a line"},
}};

// The language is asked for on each call, so a card written after a language change uses the new
// one.
std::string_view tx(T t) {
    return i18n::sectionTexts(i18n::deviceLanguage(), i18n::kAllTranslated, kOddsCardSection,
                              kTexts)[static_cast<unsigned>(t)];
}

/// `text` with its "{}" filled in turn by `values`.
std::string filled(std::string_view text, std::initializer_list<std::string> values) {
    std::string out(text);
    // Each value goes into the result of the previous step, so the values must be listed in the
    // order of the placeholders: "{} lines, {} a line" with 3 and 10 becomes "3 lines, 10 a line".
    for (const std::string& v : values) out = i18n::fill(out, v);
    return out;
}

/// The text of `n` things: `one`'s when it is 1, else `many`'s with the number.
std::string counted(int n, T one, T many) {
    // Zero takes the plural text too, as in "0 bombs, ...".
    return n == 1 ? std::string(tx(one)) : filled(tx(many), {std::to_string(n)});
}

/// The first component of type T in the scene now loaded, or nullptr.
template <class T>
T* findInScene(platform::GameObject& o) {
    // The search is depth first and tests an object before its children, so a match on a parent
    // wins over one below it. The pointer is borrowed from the scene.
    if (auto* t = o.get<T>()) return t;
    for (platform::GameObject* c : o.children())
        if (T* t = findInScene<T>(*c)) return t;
    return nullptr;
}
template <class T>
T* findInScene() {
    // Without a loaded scene there is nothing to search, and callers must handle the nullptr.
    platform::Scene* s = platform::engine().scene();
    if (!s) return nullptr;
    for (platform::GameObject* r : s->roots())
        if (T* t = findInScene<T>(*r)) return t;
    return nullptr;
}

// Maps a scene name to the function that reads its settings. The table is built once, but each
// reader looks at the game's state when it is called, so the card follows the current choice.
// Option names and values are the ones passed to the odds entry and stay untranslated; only the
// settings text goes through tx().
const std::map<std::string_view, Reader>& readers() {
    static const std::map<std::string_view, Reader> table = {
        {"Mines",
         [] {
             // With bombcount 3 this gives bombs=3 and picks=1, shown as "3 bombs, take after 1
             // crystal".
             const int b = mines::BombGenerator::shared.bombcount;
             return Reading{{{"bombs", std::to_string(b)}, {"picks", "1"}}, counted(b, T::MinesOne, T::MinesMany)};
         }},
        {"Tower",
         [] {
             const int b = tower::LogicsTower::shared.numofbombs;
             return Reading{{{"bombs", std::to_string(b)}, {"rows", "1"}}, counted(b, T::TowerOne, T::TowerMany)};
         }},
        {"Cannon",
         [] {
             const int b = cannon::CannonBombs::shared.cbombs;
             return Reading{{{"bombs", std::to_string(b)}, {"shots", "1"}}, counted(b, T::CannonOne, T::CannonMany)};
         }},
        {"Chests",
         [] {
             return Reading{{{"calls", "1"}}, std::string(tx(T::Chests))};
         }},
        {"Wheel",
         [] {
             const int c = wheel::ButtonWheel::shared.betcolor;
             // Any value other than red or green is read as dark, here and in the shown text, so
             // the two stay in agreement.
             const char* name = c == wheel::kBetRed ? "red" : c == wheel::kBetGreen ? "green" : "dark";
             const T shown = c == wheel::kBetRed ? T::Red : c == wheel::kBetGreen ? T::Green : T::Dark;
             return Reading{{{"color", name}}, filled(tx(T::BetOn), {std::string(tx(shown))})};
         }},
        {"SevenDice",
         [] {
             const int b = sevendice::StartAnim::shared.but;
             // Any choice that is neither less nor more counts as seven.
             const char* name = b == sevendice::kLess ? "less" : b == sevendice::kMore ? "more" : "seven";
             const T shown = b == sevendice::kLess ? T::Less : b == sevendice::kMore ? T::More : T::Seven;
             return Reading{{{"choice", name}}, filled(tx(T::BetOn), {std::string(tx(shown))})};
         }},
        {"Computer",
         [] {
             const int b = computer::CompLogic::shared.butt;
             // The button codes are -1 less, 1 more, -2 odd and 2 even; every other value, 0
             // included, reads as equal. The next line must keep the same mapping, or the card
             // would name one bet and price another.
             const char* name = b == -1 ? "less" : b == 1 ? "more" : b == -2 ? "odd" : b == 2 ? "even" : "eq";
             const T shown = b == -1 ? T::Less : b == 1 ? T::More : b == -2 ? T::Odd : b == 2 ? T::Even : T::Equal;
             return Reading{{{"choice", name}}, filled(tx(T::BetOn), {std::string(tx(shown))})};
         }},
        {"Crash",
         [] {
             // The cash-out point is fixed here rather than read from the scene, and the text
             // names the same x2.00.
             return Reading{{{"cashout", "2.00"}}, std::string(tx(T::CashOut))};
         }},
        // The scene's two dice modes share one card; it names the one its figures describe.
        {"Nvuti",
         [] {
             // No options are given, so the figures are those of the entry's defaults.
             return Reading{{}, std::string(tx(T::Slider))};
         }},
        {"GameScene",
         [] {
             return Reading{{}, std::string(tx(T::Basic))};
         }},
        {"Slot",
         [] {
             const slot::SlotCredits* c = findInScene<slot::SlotCredits>();
             // The credits component is looked up in the loaded scene; when it is absent, the
             // empty reading leads to default options and a card without its "For" line.
             if (!c) return Reading{};
             return Reading{{{"lines", std::to_string(c->linesPlayed)}, {"bet", std::to_string(c->betPerLine)}},
                            c->linesPlayed == 1 ? filled(tx(T::LinesOne), {std::to_string(c->betPerLine)})
                                                : filled(tx(T::LinesMany), {std::to_string(c->linesPlayed),
                                                                            std::to_string(c->betPerLine)})};
         }},
    };
    return table;
}

// Takes a fraction, not a percentage: 0.9725 becomes "97.25%".
std::string percent(double v) { return fmt::format("{:.2f}%", 100 * v); }

/// "1 in 25" for a chance; the odds of rare wins read better so than as a percentage.
std::string oneIn(double p) {
    // Catches zero before the division below.
    if (p <= 0) return std::string(tx(T::NeverSeen));
    const double n = 1 / p;
    // Short odds keep one decimal because rounding would distort them: 0.3 gives "1 in 3.3", while
    // 0.04 gives "1 in 25".
    return filled(tx(T::OneIn), {n < 10 ? fmt::format("{:.1f}", n) : fmt::format("{:.0f}", n)});
}

}  // namespace

// One thread and a fixed seed make the figures repeatable. theoreticalReturns() uses the same
// three values, so a change here should be made there too.
odds::RunConfig oddsCardRun() {
    odds::RunConfig c;
    c.rounds = kSimulatedRounds;
    c.threads = 1;
    c.seed = 1;
    return c;
}

// Finds the first odds entry played in the scene, then resolves its options from the live
// settings. The returned game pointer refers to the static odds table and stays valid for the
// process.
std::optional<CardSettings> cardSettings(std::string_view scene) {
    size_t i = 0;
    for (const GameEntry& entry : gameList()) {
        for (const OddsEntry& o : entry.odds) {
            // The odds table is the flattened game list, so the counter must advance for every
            // entry, before the scene test. If the first game has two entries, the second game's
            // first entry is at index 2.
            const odds::Game& g = oddsGames()[i++];
            if (o.scene != scene) continue;
            CardSettings c;
            c.game = &g;
            odds::Options given;
            // A scene without a reader keeps empty options and settings, and so gets the default
            // card.
            if (const auto it = readers().find(scene); it != readers().end()) {
                Reading r = it->second();
                given = std::move(r.options);
                c.settings = std::move(r.settings);
            }
            try {
                c.options = odds::resolveOptions(g, given);
            } catch (const std::invalid_argument&) {
                // A setting the odds entry cannot price (a scene state mid-change): the
                // defaults are still a true card, only of another setting.
                c.options = odds::resolveOptions(g, {});
                // The text described the refused settings, so leaving it would label the default
                // figures wrongly.
                c.settings.clear();
            }
            return c;
        }
    }
    return std::nullopt;
}

// The returned reference outlives the lock: a std::map does not move its nodes on insertion, and
// no entry is ever erased.
const CardFigures& cardFigures(const odds::Game& game, const odds::Options& options) {
    static std::mutex lock;
    static std::map<std::string, CardFigures> cache;
    std::string key = game.name;
    // The options become part of the key, for example " --bombs 3 --picks 1" after the name, so
    // each combination is cached separately.
    for (const auto& [k, v] : options) key += fmt::format(" --{} {}", k, v);
    // Held through the simulation as well, so two callers asking for the same figures do not both
    // compute them; the second waits and finds the entry.
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    CardFigures f;
    if (game.exact) f.exact = game.exact(options);
    // Runs even when an exact return exists, because the hit rate, the biggest win and the spread
    // come only from the simulation. If it throws, nothing is cached and the next call tries
    // again.
    f.simulated = odds::run(game, options, oddsCardRun());
    return cache.emplace(std::move(key), std::move(f)).first->second;
}

// Replaces whatever `out` held. Odds lines come first, each ending in a newline, then the player's
// lines, the last of which has none.
void writeOddsCard(std::string_view scene, std::string& out) {
    out.clear();
    const std::optional<CardSettings> c = cardSettings(scene);
    if (!c) return;
    auto to = std::back_inserter(out);
    // Declared outside the try block because the range at the end needs both.
    double rtp = 0, spread = 0;
    try {
        const CardFigures& f = cardFigures(*c->game, c->options);
        const odds::Result& sim = f.simulated;
        // The exact return is preferred; a simulated one is printed with an approximation sign.
        rtp = f.exact ? *f.exact : sim.rtp;
        spread = sim.stdDev;
        if (!c->settings.empty()) fmt::format_to(to, "{}\n", filled(tx(T::For), {c->settings}));
        fmt::format_to(to, "{}\n",
                       filled(tx(T::Return), {fmt::format("{}{}", f.exact ? "" : "\u2248 ", percent(rtp))}));
        fmt::format_to(to, "{}\n", filled(tx(T::HitRate), {percent(sim.hitRate)}));
        // A simulation without a single win has no biggest win to report.
        if (sim.biggestWin > 0)
            fmt::format_to(to, "{}\n",
                           filled(tx(T::Biggest), {fmt::format("{:.2f}", sim.biggestWin), oneIn(sim.biggestWinRate)}));
    } catch (const std::exception&) {
        // The odds entry refused these settings: say so rather than show a wrong figure.
        fmt::format_to(to, "{}\n", tx(T::NoFigures));
        // A negative return marks the figures as missing, which suppresses the range below while
        // the player's own return is still shown.
        rtp = -1;
    }

    const auto& totals = platform::engine().history().totals();
    const auto it = totals.find(scene);
    // Zero plays or no stake would make the divisions below meaningless.
    if (it == totals.end() || it->second.plays == 0 || it->second.staked <= 0) {
        fmt::format_to(to, "{}", tx(T::NoPlays));
        return;
    }
    const platform::PlayTotals& t = it->second;
    // Total won over total staked, so larger bets weigh more: 190 won on 200 staked is 95.00%.
    const std::string mine = percent(t.won / t.staked);
    fmt::format_to(
        to, "{}",
        t.plays == 1 ? filled(tx(T::ReturnOne), {mine}) : filled(tx(T::ReturnMany), {mine, std::to_string(t.plays)}));
    // Without a return there is no centre, and without a spread the range would shrink to a single
    // point.
    if (rtp >= 0 && spread > 0) {
        // The two-sided 99% point of the normal distribution, leaving 0.5% in each tail.
        constexpr double kZ99 = 2.5758293035489004;
        // The spread of an average falls with the square root of the number of plays. With a
        // deviation of 2, a return of 0.97 and 100 plays, the half width is about 0.515 and the
        // range is 45.48% to 148.52%. At 25 plays the lower end would be negative and is shown as
        // 0.00%.
        const double half = kZ99 * spread / std::sqrt(static_cast<double>(t.plays));
        fmt::format_to(
            to, "\n{}",
            filled(tx(T::Range), {std::to_string(t.plays), percent(std::max(0.0, rtp - half)), percent(rtp + half)}));
    }
}

// The span points at a constant with static storage, so callers may keep it.
std::span<const i18n::TextEntry> oddsCardEntries() { return kTexts; }

void installOddsCard() { kit::setOddsCardWriter(writeOddsCard); }

}  // namespace casino::app
