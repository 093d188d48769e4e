#include "app/rtp_command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "app/odds_games.h"
#include "app/whole_number.h"
#include "platform/locale.h"

namespace casino::app {

namespace {

struct Request {
    std::string game;
    bool all = false;
    bool json = false;
    bool help = false;
    odds::RunConfig config;
    odds::Options options;
};

constexpr unsigned kMostThreads = 1024;

/// A runner option's value, refused whole when it is not a whole number in [lo, hi].
uint64_t runnerNumber(const std::string& flag, const std::string& v, uint64_t lo, uint64_t hi) {
    if (const auto n = wholeNumber(v, lo, hi)) return *n;
    throw std::invalid_argument(fmt::format("{} takes a whole number from {} to {}, not \"{}\"", flag, lo, hi, v));
}

Request parse(const std::vector<std::string>& args) {
    Request r;
    r.config.progress = ::isatty(STDERR_FILENO) == 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.rfind("--", 0) != 0) {
            if (!r.game.empty()) throw std::invalid_argument("one game at a time: \"" + r.game + "\" and \"" + word + "\"");
            r.game = word;
            continue;
        }
        std::string name = word.substr(2), value;
        bool inlineValue = false;
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "all") { r.all = true; continue; }
        if (name == "json") { r.json = true; continue; }
        if (name == "help") { r.help = true; continue; }
        // The options every subcommand takes: the odds runner opens no store and shows no
        // text, but a command line that names them stays valid.
        const bool commonOption = name == "data-dir" || name == "lang";
        const bool runnerOption = name == "rounds" || name == "threads" || name == "seed" || commonOption;
        if (!inlineValue) {
            // A game option with no value after it is a switch (`--exact`).
            if (!runnerOption && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)) value = "yes";
            else if (i + 1 >= args.size()) throw std::invalid_argument(word + " needs a value");
            else value = args[++i];
        }
        if (name == "rounds") {
            r.config.rounds = runnerNumber("--rounds", value, 1, UINT64_MAX);
        } else if (name == "threads") {
            r.config.threads = static_cast<unsigned>(runnerNumber("--threads", value, 1, kMostThreads));
        } else if (name == "seed") {
            r.config.seed = runnerNumber("--seed", value, 0, UINT64_MAX);
        } else if (name == "lang") {
            if (!platform::Locale::isLanguageTag(value))
                throw std::invalid_argument("--lang: '" + value +
                                            "' is not a language code (e.g. de, pt-BR, ru_RU.UTF-8)");
        } else if (name == "data-dir") {
            if (value.empty()) throw std::invalid_argument("--data-dir needs a folder");
        } else {
            r.options[name] = value;
        }
    }
    return r;
}

const odds::Game* findGame(const std::string& name) {
    for (const odds::Game& g : oddsGames())
        if (g.name == name) return &g;
    return nullptr;
}

std::string percent(double v) { return fmt::format("{:.3f}%", 100 * v); }

void printHelp(std::ostream& out) {
    out << "usage: casino rtp GAME [--rounds N] [--threads T] [--seed S] [--json] [game options]\n"
           "       casino rtp --all [--rounds N] [--threads T] [--seed S] [--json]\n"
           "  --rounds N   rounds per game, 1 or more (default 1000000)\n"
           "  --threads T  1 to 1024 (default: every core)\n"
           "  --seed S     0 to 18446744073709551615 (default 1)\n"
           "  --data-dir and --lang are taken as by the other commands; the odds runner uses neither\n"
           "\ngames:\n";
    for (const odds::Game& g : oddsGames()) {
        out << fmt::format("  {:<12} {}\n", g.name, g.title);
        for (const odds::Option& o : g.options)
            out << fmt::format("      --{} {:<8} {} (default {})\n", o.name, "VALUE", o.help, o.defaultValue);
    }
}

nlohmann::json toJson(const odds::Game& g, const odds::Options& o, const odds::Result& r, const odds::RunConfig& c) {
    nlohmann::json j = {{"game", g.name},       {"title", g.title},     {"options", o},
                        {"rounds", r.rounds},   {"seed", c.seed},       {"return", r.rtp},
                        {"hit_rate", r.hitRate}, {"std_dev", r.stdDev}, {"ci99", {r.ciLow, r.ciHigh}}};
    j["exact"] = r.exact ? nlohmann::json(*r.exact) : nlohmann::json(nullptr);
    if (r.exact) j["exact_inside"] = r.exactInside();
    return j;
}

void printOne(std::ostream& out, const odds::Game& g, const odds::Options& o, const odds::Result& r,
              const odds::RunConfig& c, unsigned threads) {
    std::string opts;
    for (const auto& [k, v] : o) opts += fmt::format(" --{} {}", k, v);
    out << fmt::format("game       {} ({}{})\n", g.title, g.name, opts);
    out << fmt::format("rounds     {} on {} threads, seed {}\n", r.rounds, threads, c.seed);
    out << fmt::format("return     {}   99% interval {} .. {}\n", percent(r.rtp), percent(r.ciLow), percent(r.ciHigh));
    out << fmt::format("hit rate   {}\n", percent(r.hitRate));
    out << fmt::format("std dev    {:.4f} per unit staked\n", r.stdDev);
    if (r.exact)
        out << fmt::format("exact      {}   {}\n", percent(*r.exact), r.exactInside() ? "inside the interval" : "OUTSIDE the interval");
    else
        out << "exact      (not known)\n";
    if (g.notes)
        for (const std::string& line : g.notes(o, r)) out << line << "\n";
}

}  // namespace

int runRtp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request req;
    try {
        req = parse(args);
    } catch (const std::exception& e) {
        err << "casino rtp: " << e.what() << "\n";
        return 2;
    }
    if (req.help || (req.game.empty() && !req.all)) {
        printHelp(req.help ? out : err);
        return req.help ? 0 : 2;
    }
    const unsigned threads = req.config.threads ? req.config.threads : std::max(1u, std::thread::hardware_concurrency());
    try {
        if (!req.all) {
            const odds::Game* g = findGame(req.game);
            if (!g) {
                err << "casino rtp: no game \"" << req.game << "\" (casino rtp --help lists them)\n";
                return 2;
            }
            const odds::Options o = odds::resolveOptions(*g, req.options);
            const odds::Result r = odds::run(*g, o, req.config);
            if (req.json) out << toJson(*g, o, r, req.config).dump() << "\n";
            else printOne(out, *g, o, r, req.config, threads);
            return 0;
        }
        if (!req.options.empty()) {
            err << "casino rtp: --all plays every game with its default options; game options go with one game\n";
            return 2;
        }
        nlohmann::json rows = nlohmann::json::array();
        // Each row names the game with its default options, so the figures can be reproduced.
        std::vector<std::string> labels;
        size_t width = 4;
        for (const odds::Game& g : oddsGames()) {
            std::string label = g.name;
            for (const auto& [k, v] : odds::resolveOptions(g, {})) label += fmt::format(" --{} {}", k, v);
            width = std::max(width, label.size());
            labels.push_back(std::move(label));
        }
        if (!req.json)
            out << fmt::format("| {:<{}} | {:>9} | {:>9} | {:<21} | {:>8} |\n|{:-<{}}|{:-<11}|{:-<11}|{:-<23}|{:-<10}|\n",
                               "game", width, "exact", "simulated", "99% interval", "hit rate", "", width + 2, "", "", "", "");
        for (size_t i = 0; i < oddsGames().size(); ++i) {
            const odds::Game& g = oddsGames()[i];
            const odds::Options o = odds::resolveOptions(g, {});
            const odds::Result r = odds::run(g, o, req.config);
            if (req.json) {
                rows.push_back(toJson(g, o, r, req.config));
                continue;
            }
            out << fmt::format("| {:<{}} | {:>9} | {:>9} | {:<21} | {:>8} |\n", labels[i], width,
                               r.exact ? percent(*r.exact) : "-", percent(r.rtp),
                               percent(r.ciLow) + " .. " + percent(r.ciHigh), fmt::format("{:.2f}%", 100 * r.hitRate));
        }
        if (req.json) out << rows.dump() << "\n";
        else out << fmt::format("\n{} rounds per game, {} threads, seed {}\n", req.config.rounds, threads, req.config.seed);
        return 0;
    } catch (const odds::ThreadError& e) {
        // Not the command line's fault: the system would not give the threads asked for.
        err << "casino rtp: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Bad game options: std::stoi and friends throw invalid_argument or out_of_range.
        err << "casino rtp: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace casino::app
