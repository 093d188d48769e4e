#include "app/odds_card.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "app/game_list.h"
#include "app/odds_games.h"
#include "core/kit/info_panel.h"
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
    odds::Options options;
    std::string settings;
};
using Reader = std::function<Reading()>;

std::string plural(int n, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

/// The first component of type T in the scene now loaded, or nullptr.
template <class T>
T* findInScene(platform::GameObject& o) {
    if (auto* t = o.get<T>()) return t;
    for (platform::GameObject* c : o.children())
        if (T* t = findInScene<T>(*c)) return t;
    return nullptr;
}
template <class T>
T* findInScene() {
    platform::Scene* s = platform::engine().scene();
    if (!s) return nullptr;
    for (platform::GameObject* r : s->roots())
        if (T* t = findInScene<T>(*r)) return t;
    return nullptr;
}

const std::map<std::string_view, Reader>& readers() {
    static const std::map<std::string_view, Reader> table = {
        {"Mines",
         [] {
             const int b = mines::BombGenerator::shared.bombcount;
             return Reading{{{"bombs", std::to_string(b)}, {"picks", "1"}},
                            plural(b, "bomb", "bombs") + ", take after 1 crystal"};
         }},
        {"Tower",
         [] {
             const int b = tower::LogicsTower::shared.numofbombs;
             return Reading{{{"bombs", std::to_string(b)}, {"rows", "1"}},
                            plural(b, "bomb", "bombs") + " a row, take after 1 row"};
         }},
        {"Cannon",
         [] {
             const int b = cannon::CannonBombs::shared.cbombs;
             return Reading{{{"bombs", std::to_string(b)}, {"shots", "1"}},
                            plural(b, "bomb", "bombs") + ", take after 1 shot"};
         }},
        {"Chests",
         [] {
             return Reading{{{"calls", "1"}}, "take after 1 right call"};
         }},
        {"Wheel",
         [] {
             const int c = wheel::ButtonWheel::shared.betcolor;
             const char* name = c == wheel::kBetRed ? "red" : c == wheel::kBetGreen ? "green" : "dark";
             return Reading{{{"color", name}}, std::string("bet on ") + name};
         }},
        {"SevenDice",
         [] {
             const int b = sevendice::StartAnim::shared.but;
             const char* name = b == sevendice::kLess ? "less" : b == sevendice::kMore ? "more" : "seven";
             return Reading{{{"choice", name}}, std::string("bet on ") + name};
         }},
        {"Computer",
         [] {
             const int b = computer::CompLogic::shared.butt;
             const char* name = b == -1 ? "less" : b == 1 ? "more" : b == -2 ? "odd" : b == 2 ? "even" : "eq";
             return Reading{{{"choice", name}}, std::string("bet on ") + (b == 0 ? "equal" : name)};
         }},
        {"Crash",
         [] {
             return Reading{{{"cashout", "2.00"}}, "cash out at x2.00"};
         }},
        // The scene's two dice modes share one card; it names the one its figures describe.
        {"Nvuti",
         [] {
             return Reading{{}, "the slider roll at a 50% chance"};
         }},
        {"GameScene",
         [] {
             return Reading{{}, "the basic strategy"};
         }},
        {"Slot",
         [] {
             const slot::SlotCredits* c = findInScene<slot::SlotCredits>();
             if (!c) return Reading{};
             return Reading{{{"lines", std::to_string(c->linesPlayed)}, {"bet", std::to_string(c->betPerLine)}},
                            plural(c->linesPlayed, "line", "lines") + ", " + std::to_string(c->betPerLine) + " a line"};
         }},
    };
    return table;
}

std::string percent(double v) { return fmt::format("{:.2f}%", 100 * v); }

/// "1 in 25" for a chance; the odds of rare wins read better so than as a percentage.
std::string oneIn(double p) {
    if (p <= 0) return "never seen";
    const double n = 1 / p;
    return n < 10 ? fmt::format("1 in {:.1f}", n) : fmt::format("1 in {:.0f}", n);
}

}  // namespace

odds::RunConfig oddsCardRun() {
    odds::RunConfig c;
    c.rounds = kSimulatedRounds;
    c.threads = 1;
    c.seed = 1;
    return c;
}

std::optional<CardSettings> cardSettings(std::string_view scene) {
    size_t i = 0;
    for (const GameEntry& entry : gameList()) {
        for (const OddsEntry& o : entry.odds) {
            const odds::Game& g = oddsGames()[i++];
            if (o.scene != scene) continue;
            CardSettings c;
            c.game = &g;
            odds::Options given;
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
                c.settings.clear();
            }
            return c;
        }
    }
    return std::nullopt;
}

const CardFigures& cardFigures(const odds::Game& game, const odds::Options& options) {
    static std::mutex lock;
    static std::map<std::string, CardFigures> cache;
    std::string key = game.name;
    for (const auto& [k, v] : options) key += fmt::format(" --{} {}", k, v);
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    CardFigures f;
    if (game.exact) f.exact = game.exact(options);
    f.simulated = odds::run(game, options, oddsCardRun());
    return cache.emplace(std::move(key), std::move(f)).first->second;
}

void writeOddsCard(std::string_view scene, std::string& out) {
    out.clear();
    const std::optional<CardSettings> c = cardSettings(scene);
    if (!c) return;
    auto to = std::back_inserter(out);
    double rtp = 0, spread = 0;
    try {
        const CardFigures& f = cardFigures(*c->game, c->options);
        const odds::Result& sim = f.simulated;
        rtp = f.exact ? *f.exact : sim.rtp;
        spread = sim.stdDev;
        if (!c->settings.empty()) fmt::format_to(to, "For {}:\n", c->settings);
        fmt::format_to(to, "Return {}{}\n", f.exact ? "" : "\u2248 ", percent(rtp));
        fmt::format_to(to, "Hit rate \u2248 {}\n", percent(sim.hitRate));
        if (sim.biggestWin > 0)
            fmt::format_to(to, "Biggest win x{:.2f}, \u2248 {}\n", sim.biggestWin, oneIn(sim.biggestWinRate));
    } catch (const std::exception&) {
        // The odds entry refused these settings: say so rather than show a wrong figure.
        fmt::format_to(to, "No figures for these settings\n");
        rtp = -1;
    }

    const auto& totals = platform::engine().history().totals();
    const auto it = totals.find(scene);
    if (it == totals.end() || it->second.plays == 0 || it->second.staked <= 0) {
        fmt::format_to(to, "Your return: no plays yet");
        return;
    }
    const platform::PlayTotals& t = it->second;
    fmt::format_to(to, "Your return {} over {}", percent(t.won / t.staked),
                   plural(static_cast<int>(t.plays), "play", "plays"));
    if (rtp >= 0 && spread > 0) {
        constexpr double kZ99 = 2.5758293035489004;
        const double half = kZ99 * spread / std::sqrt(static_cast<double>(t.plays));
        fmt::format_to(to, "\n99% range for {}: {} to {}", t.plays, percent(std::max(0.0, rtp - half)),
                       percent(rtp + half));
    }
}

void installOddsCard() { kit::setOddsCardWriter(writeOddsCard); }

}  // namespace casino::app
