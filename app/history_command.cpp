// The history export. The rows are streamed as they are read, so a long history costs no
// more memory than a short one; the totals are summed in the rows' order, which is the order
// the history summed them in, so they equal the profile tab's figures to the last bit.

#include "app/history_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/history.h"
#include "platform/log.h"

namespace casino::app {

namespace {

/// The file name the engine gives the history beside the preferences.
constexpr const char* kHistoryFile = "history.db";

struct Totals {
    uint64_t plays = 0;
    double staked = 0, won = 0, biggestWin = 0;
    void add(const platform::PlayRecord& p) {
        ++plays;
        staked += p.stake;
        won += p.win;
        biggestWin = std::max(biggestWin, p.win);
    }
    nlohmann::ordered_json json() const {
        return {{"plays", plays}, {"staked", staked}, {"won", won}, {"net", won - staked}, {"biggest_win", biggestWin}};
    }
};

/// "2026-12-25T18:11:15.123Z" for milliseconds since 1970 (UTC).
std::string utcText(int64_t ms) {
    const int64_t secs = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    const auto millis = static_cast<int>(ms - secs * 1000);
    const auto t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (::gmtime_r(&t, &tm) == nullptr) return {};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
}

/// A CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (const char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

}  // namespace

int runHistoryExport(const std::string& dataDir, const std::string& format, const std::string& outPath,
                     std::ostream& out, std::ostream& err) {
    if (format != "csv" && format != "json") {
        err << "casino history export: --format takes csv or json, not \"" << format << "\"\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path file = fs::path(dataDir) / kHistoryFile;
    std::error_code ec;
    // Opening a history creates it: a folder without one is said so and left untouched.
    if (!fs::is_regular_file(file, ec)) {
        err << "casino history export: no play history in " << dataDir << "\n";
        return 1;
    }
    platform::Log log;
    log.echo = false;
    const platform::History history(file.string(), &log);
    for (const platform::LogLine& l : log.lines())
        if (l.level != platform::LogLevel::Info) err << "casino history export: " << l.text << "\n";

    std::ofstream fileOut;
    if (!outPath.empty()) {
        fileOut.open(outPath, std::ios::binary | std::ios::trunc);
        if (!fileOut) {
            err << "casino history export: cannot write " << outPath << "\n";
            return 1;
        }
    }
    std::ostream& o = outPath.empty() ? out : fileOut;

    Totals all;
    std::map<std::string, Totals> byScene;
    uint64_t n = 0;
    const bool csv = format == "csv";
    // Shortest text that reads back as the same double, so the rows sum to the totals exactly.
    if (csv) o << "play,time_ms,time_utc,scene,stake,win,net,balance,outcome\n";
    else o << "{\"format\":\"casino-history\",\"version\":1,\"plays\":[";
    std::string error;
    const bool read = history.forEachPlay(
        [&](const platform::PlayRecord& p) {
            ++n;
            all.add(p);
            byScene[p.scene].add(p);
            if (csv) {
                o << fmt::format("{},{},{},{},{},{},{},{},{}\n", n, p.time, utcText(p.time), csvField(p.scene), p.stake,
                                 p.win, p.win - p.stake, p.balance, csvField(p.outcome));
                return;
            }
            const nlohmann::ordered_json row = {
                {"play", n},           {"time_ms", p.time}, {"time_utc", utcText(p.time)}, {"scene", p.scene},
                {"stake", p.stake},    {"win", p.win},      {"net", p.win - p.stake},      {"balance", p.balance},
                {"outcome", p.outcome}};
            // A text that is not UTF-8 (a row edited by hand) is written with replacement characters.
            o << (n > 1 ? "," : "") << row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        },
        &error);
    if (!read) {
        err << "casino history export: the history could not be read to its end (" << error << "): " << file.string()
            << "\n";
        return 1;
    }
    if (!csv) {
        nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
        for (const auto& [scene, t] : byScene) scenes[scene] = t.json();
        o << "],\"totals\":"
          << nlohmann::ordered_json{{"all", all.json()}, {"by_scene", scenes}}.dump(
                 -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
          << "}\n";
    }
    o.flush();
    if (!o) {
        err << "casino history export: cannot write " << (outPath.empty() ? std::string("the output") : outPath)
            << "\n";
        return 1;
    }
    return 0;
}

}  // namespace casino::app
