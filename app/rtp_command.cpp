/*
 * Estimates what games pay back by playing them many times, and reports the figures as text or
 * JSON. The command's words are parsed into one Request, which runRtp then follows down one of
 * three paths: a plan of sessions for one game, a plain run of one game, or a table over the whole
 * game list. The odds functions do the playing, while the helpers here look up the game, convert
 * the plan and print. Parsing and the odds calls report trouble by throwing, and runRtp turns that
 * into a line on `err` and an exit status.
 */
#include "app/rtp_command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "app/odds_games.h"
#include "app/whole_number.h"
#include "core/odds/session.h"
#include "platform/locale.h"

namespace casino::app {

namespace {

// What one command line asks for. `game` stays empty until a word without dashes fills it.
// `options` takes each name that the parser does not know as its own, so a misspelt runner option
// ends up there too and is left for the game's option list to judge.
struct Request {
    std::string game;
    bool all = false;
    bool json = false;
    bool help = false;
    odds::RunConfig config;
    odds::Options options;
    // Kept apart from `config.rounds`, whose value alone cannot tell whether --rounds was written.
    // The parser needs to know, because it refuses --rounds beside a session plan.
    bool roundsGiven = false;
    /// The player's plan (`--session` and its stop rules), by option name as given.
    std::map<std::string, uint64_t> plan;
};

// A session run's options: each a whole number in its range. The results of every session
// are kept for the percentiles, which bounds --sessions by memory (8 bytes a session).
struct PlanOption {
    // Without the leading dashes, as it is also the key in `Request::plan`.
    const char* name;
    // Both bounds are inclusive.
    uint64_t lo, hi;
};
// At 8 bytes a session the cap of 20,000,000 comes to 160 MB of results. The money limits of 10^12
// lie far below 2^53, so sessionRules can turn them into doubles without losing a unit.
constexpr PlanOption kPlanOptions[] = {
    {"session", 1, 1'000'000},          {"stop-loss", 1, 1'000'000'000'000},
    {"stop-win", 1, 1'000'000'000'000}, {"start-balance", 1, 1'000'000'000'000},
    {"sessions", 1, 20'000'000},
};

// Gives a pointer into the constant table, or null for a name that is no plan option. The parser
// leans on the null twice: to decide whether the option must have a value, and to choose where the
// value goes.
const PlanOption* planOption(const std::string& name) {
    for (const PlanOption& p : kPlanOptions)
        if (name == p.name) return &p;
    return nullptr;
}

// The help text spells this limit out by hand, so a change here needs one there as well.
constexpr unsigned kMostThreads = 1024;

/// A runner option's value, refused whole when it is not a whole number in [lo, hi].
uint64_t runnerNumber(const std::string& flag, const std::string& v, uint64_t lo, uint64_t hi) {
    // The condition asks whether a number was read, not whether it is non-zero, so `--seed 0` is
    // accepted.
    if (const auto n = wholeNumber(v, lo, hi)) return *n;
    throw std::invalid_argument(fmt::format("{} takes a whole number from {} to {}, not \"{}\"", flag, lo, hi, v));
}

// Reads the words in one pass and throws std::invalid_argument at the first one it cannot accept.
// `--seed 5` and `--seed=5` mean the same, and an option given twice keeps its last value. Rules
// that tie options together wait until after the loop, so the order of the words does not matter
// to them.
Request parse(const std::vector<std::string>& args) {
    Request r;
    // Progress is asked for only when standard error is a terminal, which keeps it out of logs and
    // pipes.
    r.config.progress = ::isatty(STDERR_FILENO) == 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // rfind with position 0 is a prefix test. A word with a single dash fails it and is
        // therefore taken as a game's name.
        if (word.rfind("--", 0) != 0) {
            if (!r.game.empty())
                throw std::invalid_argument("one game at a time: \"" + r.game + "\" and \"" + word + "\"");
            r.game = word;
            continue;
        }
        std::string name = word.substr(2), value;
        bool inlineValue = false;
        // Splits at the first '=' only, so `--name=a=b` gives the value `a=b`. `inlineValue`
        // remembers the sign even when nothing follows it; otherwise `--name=` would go on to
        // swallow the next word.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "all") {
            r.all = true;
            continue;
        }
        if (name == "json") {
            r.json = true;
            continue;
        }
        // Parsing goes on after this, so a bad word elsewhere on the line still ends in a usage
        // error instead of the help.
        if (name == "help") {
            r.help = true;
            continue;
        }
        // The options every subcommand takes: the odds runner opens no store and shows no
        // text, but a command line that names them stays valid.
        const bool commonOption = name == "data-dir" || name == "lang";
        // Runner options must have a value and take the next word whatever it looks like. Any
        // other name counts as a game option, for which a following `--` word starts a new option.
        const bool runnerOption =
            name == "rounds" || name == "threads" || name == "seed" || commonOption || planOption(name) != nullptr;
        // `--exact --seed 5` stores "yes" for exact, while `--exact 3` stores "3". A switch
        // therefore must not stand directly before the game's name, which it would take as its
        // value.
        if (!inlineValue) {
            // A game option with no value after it is a switch (`--exact`).
            if (!runnerOption && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)) value = "yes";
            else if (i + 1 >= args.size()) throw std::invalid_argument(word + " needs a value");
            else value = args[++i];
        }
        if (const PlanOption* p = planOption(name)) {
            // The key has no dashes, but the flag passed for the error message gets them back.
            r.plan[name] = runnerNumber("--" + name, value, p->lo, p->hi);
        } else if (name == "rounds") {
            r.config.rounds = runnerNumber("--rounds", value, 1, UINT64_MAX);
            r.roundsGiven = true;
        } else if (name == "threads") {
            // The range check comes before the cast, so nothing is cut off. It also refuses 0,
            // which leaves 0 free to mean "not given" in runRtp.
            r.config.threads = static_cast<unsigned>(runnerNumber("--threads", value, 1, kMostThreads));
        } else if (name == "seed") {
            r.config.seed = runnerNumber("--seed", value, 0, UINT64_MAX);
        } else if (name == "lang") {
            // The tag is checked and then dropped; nothing in the request keeps it.
            if (!platform::Locale::isLanguageTag(value))
                throw std::invalid_argument("--lang: '" + value +
                                            "' is not a language code (e.g. de, pt-BR, ru_RU.UTF-8)");
        } else if (name == "data-dir") {
            if (value.empty()) throw std::invalid_argument("--data-dir needs a folder");
        } else {
            r.options[name] = value;
        }
    }
    // Any plan option makes this a session run, even --sessions or --start-balance alone.
    // `--sessions 500` by itself is thus refused, and the message names --session, the first of
    // the three required options that is missing.
    if (!r.plan.empty()) {
        if (r.all) throw std::invalid_argument("--session plays one game's plan; --all takes none");
        if (r.roundsGiven)
            throw std::invalid_argument("--rounds counts rounds of a plain run; a session run takes --sessions");
        for (const char* needed : {"session", "stop-loss", "stop-win"})
            if (!r.plan.count(needed))
                throw std::invalid_argument("a session run needs --session R, --stop-loss L and --stop-win W (--" +
                                            std::string(needed) + " is missing)");
    }
    return r;
}

// The pointer leads into the list that oddsGames() returns, so that list has to outlive its use.
// Null means there is no such game; the name must match exactly.
const odds::Game* findGame(const std::string& name) {
    for (const odds::Game& g : oddsGames())
        if (g.name == name) return &g;
    return nullptr;
}

// Takes a fraction, not a percentage: 0.97345 becomes "97.345%".
std::string percent(double v) { return fmt::format("{:.3f}%", 100 * v); }

// Ranges and defaults of the runner options are plain text here, not read from kPlanOptions or
// kMostThreads, and must be kept in step with them by hand.
void printHelp(std::ostream& out) {
    out << "usage: casino rtp GAME [--rounds N] [--threads T] [--seed S] [--json] [game options]\n"
           "       casino rtp --all [--rounds N] [--threads T] [--seed S] [--json]\n"
           "  --rounds N   rounds per game, 1 or more (default 1000000)\n"
           "  --threads T  1 to 1024 (default: every core)\n"
           "  --seed S     0 to 18446744073709551615 (default 1)\n"
           "  --data-dir and --lang are taken as by the other commands; the odds runner uses neither\n"
           "\na player's plan, many sessions of stop rules (money in units of the game's stake):\n"
           "       casino rtp GAME --session R --stop-loss L --stop-win W [--start-balance B] [--sessions N]\n"
           "  --session R        at most R rounds a session, 1 to 1000000\n"
           "  --stop-loss L      stop once the net loss reaches L, 1 or more\n"
           "  --stop-win W       stop once the net win reaches W, 1 or more\n"
           "  --start-balance B  the balance a session starts with (default L)\n"
           "  --sessions N       sessions played, 1 to 20000000 (default 100000)\n"
           "  a session is broke when its balance cannot pay the next bet\n"
           "\ngames:\n";
    // The games and their options come from the list itself, so a new game shows up without a
    // change here.
    for (const odds::Game& g : oddsGames()) {
        out << fmt::format("  {:<12} {}\n", g.name, g.title);
        for (const odds::Option& o : g.options)
            out << fmt::format("      --{} {:<8} {} (default {})\n", o.name, "VALUE", o.help, o.defaultValue);
    }
}

// Rates are written as fractions, unlike the text report, which prints percentages. This is one
// object for a single game and one array element for --all.
nlohmann::json toJson(const odds::Game& g, const odds::Options& o, const odds::Result& r, const odds::RunConfig& c) {
    nlohmann::json j = {{"game", g.name},
                        {"title", g.title},
                        {"options", o},
                        {"rounds", r.rounds},
                        {"seed", c.seed},
                        {"return", r.rtp},
                        {"hit_rate", r.hitRate},
                        {"biggest_win", r.biggestWin},
                        {"biggest_win_rate", r.biggestWinRate},
                        {"std_dev", r.stdDev},
                        {"ci99", {r.ciLow, r.ciHigh}}};
    // `exact` is present in each object, null when the value is not known, whereas `exact_inside`
    // appears only when there is an exact value to compare.
    j["exact"] = r.exact ? nlohmann::json(*r.exact) : nlohmann::json(nullptr);
    if (r.exact) j["exact_inside"] = r.exactInside();
    return j;
}

// The thread count comes as its own argument because `c.threads` may be 0, meaning that none was
// given.
void printOne(std::ostream& out, const odds::Game& g, const odds::Options& o, const odds::Result& r,
              const odds::RunConfig& c, unsigned threads) {
    std::string opts;
    for (const auto& [k, v] : o)
        if (!v.empty()) opts += fmt::format(" --{} {}", k, v);
    out << fmt::format("game       {} ({}{})\n", g.title, g.name, opts);
    out << fmt::format("rounds     {} on {} threads, seed {}\n", r.rounds, threads, c.seed);
    out << fmt::format("return     {}   99% interval {} .. {}\n", percent(r.rtp), percent(r.ciLow), percent(r.ciHigh));
    out << fmt::format("hit rate   {}\n", percent(r.hitRate));
    if (r.biggestWin > 0)
        out << fmt::format("biggest    x{:.2f} in {} of the rounds\n", r.biggestWin, percent(r.biggestWinRate));
    out << fmt::format("std dev    {:.4f} per unit staked\n", r.stdDev);
    if (r.exact)
        out << fmt::format("exact      {}   {}\n", percent(*r.exact),
                           r.exactInside() ? "inside the interval" : "OUTSIDE the interval");
    else out << "exact      (not known)\n";
    // A game may come without notes, hence the test before the call.
    if (g.notes)
        for (const std::string& line : g.notes(o, r)) out << line << "\n";
}

// Call only with a plan that passed the parser's check: the three at() calls throw if session,
// stop-loss or stop-win is missing.
odds::SessionRules sessionRules(const Request& req) {
    odds::SessionRules rules;
    rules.rounds = req.plan.at("session");
    rules.stopLoss = static_cast<double>(req.plan.at("stop-loss"));
    rules.stopWin = static_cast<double>(req.plan.at("stop-win"));
    // Without a start balance the player brings what they are prepared to lose.
    const auto b = req.plan.find("start-balance");
    rules.startBalance = b != req.plan.end() ? static_cast<double>(b->second) : rules.stopLoss;
    return rules;
}

// Writes one session run, either as a single JSON line or as the text report. Both take percentile
// i from the same index in kSessionPercentiles and `r.percentiles`, so the two must stay in the
// same order.
void printSessions(std::ostream& out, const odds::Game& g, const odds::Options& o, const odds::SessionRules& rules,
                   const odds::SessionResult& r, const odds::SessionConfig& c, unsigned threads, bool json) {
    using odds::SessionEnd;
    if (json) {
        nlohmann::json p = nlohmann::json::object();
        // The key is the percentile as a whole number. Rounding matters because 100 * 0.29 is
        // slightly under 29 in floating point and a bare cast would give 28. Two percentiles that
        // round to the same whole number would share one key.
        for (size_t i = 0; i < odds::kSessionPercentiles.size(); ++i)
            p[fmt::format("{}", static_cast<int>(std::lround(100 * odds::kSessionPercentiles[i])))] = r.percentiles[i];
        // `stop_win` and `stop_loss` occur twice with different meanings: inside `rules` they are
        // the amounts that end a session, at the top level the fraction of sessions that ended
        // that way.
        const nlohmann::json j = {
            {"game", g.name},
            {"title", g.title},
            {"options", o},
            {"seed", c.seed},
            {"sessions", r.sessions},
            {"rules",
             {{"session", rules.rounds},
              {"stop_loss", rules.stopLoss},
              {"stop_win", rules.stopWin},
              {"start_balance", rules.startBalance}}},
            {"mean_net", r.meanNet},
            {"mean_rounds", r.meanRounds},
            {"percentiles", p},
            {"broke", r.share(SessionEnd::Broke)},
            {"stop_win", r.share(SessionEnd::StopWin)},
            {"stop_loss", r.share(SessionEnd::StopLoss)},
            {"rounds_played", r.share(SessionEnd::RoundsPlayed)},
        };
        out << j.dump() << "\n";
        return;
    }
    std::string opts;
    for (const auto& [k, v] : o) opts += fmt::format(" --{} {}", k, v);
    out << fmt::format("game       {} ({}{})\n", g.title, g.name, opts);
    out << fmt::format("sessions   {} on {} threads, seed {}\n", r.sessions, threads, c.seed);
    out << fmt::format("plan       start with {}, stop after {} rounds, at a loss of {} or at a win of {}\n",
                       rules.startBalance, rules.rounds, rules.stopLoss, rules.stopWin);
    out << "result     ";
    for (size_t i = 0; i < odds::kSessionPercentiles.size(); ++i)
        out << fmt::format("{}{}%: {:.2f}", i ? "  " : "", std::lround(100 * odds::kSessionPercentiles[i]),
                           r.percentiles[i]);
    out << "\n";
    out << fmt::format("mean       {:.4f} a session, {:.2f} rounds long\n", r.meanNet, r.meanRounds);
    out << fmt::format("broke      {}\n", percent(r.share(SessionEnd::Broke)));
    out << fmt::format("ended by   stop-win {}  stop-loss {}  rounds played {}\n",
                       percent(r.share(SessionEnd::StopWin)), percent(r.share(SessionEnd::StopLoss)),
                       percent(r.share(SessionEnd::RoundsPlayed)));
}

}  // namespace

// Besides 0 and 2 this returns 1 when the threads could not be had, or whatever status a game's
// own action gives.
int runRtp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request req;
    try {
        req = parse(args);
    } catch (const std::exception& e) {
        err << "casino rtp: " << e.what() << "\n";
        return 2;
    }
    // Help that was asked for goes to `out` with status 0; the same text for a line naming neither
    // a game nor --all goes to `err` with status 2.
    if (req.help || (req.game.empty() && !req.all)) {
        printHelp(req.help ? out : err);
        return req.help ? 0 : 2;
    }
    // hardware_concurrency() may return 0 when the count is unknown, so at least 1 is used. This
    // figure serves the reports; the odds calls receive `req.config.threads` as it was given, 0
    // included.
    const unsigned threads =
        req.config.threads ? req.config.threads : std::max(1u, std::thread::hardware_concurrency());
    try {
        if (!req.all) {
            const odds::Game* g = findGame(req.game);
            if (!g) {
                err << "casino rtp: no game \"" << req.game << "\" (casino rtp --help lists them)\n";
                return 2;
            }
            const odds::Options o = odds::resolveOptions(*g, req.options);
            // The plan is looked at before the game's own action, so a session run never reaches
            // that action.
            if (!req.plan.empty()) {
                const odds::SessionRules rules = sessionRules(req);
                odds::SessionConfig sc;
                sc.threads = req.config.threads;
                sc.seed = req.config.seed;
                // Without --sessions the default in SessionConfig stands.
                if (const auto n = req.plan.find("sessions"); n != req.plan.end()) sc.sessions = n->second;
                const odds::SessionResult r = odds::runSessions(*g, o, rules, sc);
                // No more threads can be busy than there are sessions: 16 threads for 5 sessions
                // are reported as 5.
                const unsigned used = static_cast<unsigned>(std::min<uint64_t>(threads, sc.sessions));
                printSessions(out, *g, o, rules, r, sc, used, req.json);
                return 0;
            }
            // An action that returns a status has done the whole job and ends the command; one
            // that returns nothing lets the ordinary run go ahead.
            if (g->action)
                if (const std::optional<int> status = g->action(o, out, err)) return *status;
            const odds::Result r = odds::run(*g, o, req.config);
            if (req.json) {
                // The game's notes must parse as a JSON object, and a key they share with toJson
                // replaces its value. Merging comes before printing, so notes that fail to parse
                // leave no half-written output.
                nlohmann::json j = toJson(*g, o, r, req.config);
                if (g->jsonNotes) j.update(nlohmann::json::parse(g->jsonNotes(o, r)));
                out << j.dump() << "\n";
            } else {
                printOne(out, *g, o, r, req.config, threads);
            }
            return 0;
        }
        // A misspelt runner option ends here too, since the parser files unknown names under game
        // options.
        if (!req.options.empty()) {
            err << "casino rtp: --all plays every game with its default options; game options go with one game\n";
            return 2;
        }
        nlohmann::json rows = nlohmann::json::array();
        // Each row names the game with its default options, so the figures can be reproduced.
        std::vector<std::string> labels;
        // Starts at the length of the heading "game", the least the first column can be.
        size_t width = 4;
        // A pass of its own, because the heading needs the widest label before the first row is
        // printed, and rows are printed as each game finishes.
        for (const odds::Game& g : oddsGames()) {
            std::string label = g.name;
            for (const auto& [k, v] : odds::resolveOptions(g, {}))
                if (!v.empty()) label += fmt::format(" --{} {}", k, v);  // an empty value is an option left out
            width = std::max(width, label.size());
            labels.push_back(std::move(label));
        }
        if (!req.json)
            out << fmt::format(
                "| {:<{}} | {:>9} | {:>9} | {:<21} | {:>8} |\n|{:-<{}}|{:-<11}|{:-<11}|{:-<23}|{:-<10}|\n", "game",
                width, "exact", "simulated", "99% interval", "hit rate", "", width + 2, "", "", "", "");
        // Goes by index because `labels[i]` belongs to game i of the same list.
        for (size_t i = 0; i < oddsGames().size(); ++i) {
            const odds::Game& g = oddsGames()[i];
            const odds::Options o = odds::resolveOptions(g, {});
            const odds::Result r = odds::run(g, o, req.config);
            // JSON rows are gathered and written as one array at the end, so a run that throws
            // halfway prints none of them, while text rows already printed stay.
            if (req.json) {
                rows.push_back(toJson(g, o, r, req.config));
                continue;
            }
            out << fmt::format("| {:<{}} | {:>9} | {:>9} | {:<21} | {:>8} |\n", labels[i], width,
                               r.exact ? percent(*r.exact) : "-", percent(r.rtp),
                               percent(r.ciLow) + " .. " + percent(r.ciHigh), fmt::format("{:.2f}%", 100 * r.hitRate));
        }
        if (req.json) out << rows.dump() << "\n";
        else
            out << fmt::format("\n{} rounds per game, {} threads, seed {}\n", req.config.rounds, threads,
                               req.config.seed);
        return 0;
    } catch (const odds::ThreadError& e) {
        // Not the command line's fault: the system would not give the threads asked for.
        err << "casino rtp: " << e.what() << "\n";
        // This handler has to stand before the std::exception one: handlers are tried in order,
        // and the broader one would answer 2.
        return 1;
    } catch (const std::exception& e) {
        // Bad game options: std::stoi and friends throw invalid_argument or out_of_range.
        err << "casino rtp: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace casino::app
