/*
 * Checks the plays recorded in a data folder against their seeds and rules, either all in order or
 * a single one step by step. eachPlay opens the history, numbers the plays, finds the secret for
 * each and hands them to a callback. runVerify and runReplay supply that callback, leave the
 * judgement to checkRound and print as the plays go by. Their closing result counts only when
 * eachPlay returned 0.
 */
#include "app/verify_command.h"

#include <fmt/format.h>

#include <filesystem>
#include <ostream>

#include "app/round_rules.h"
#include "core/rounds/check.h"
#include "core/store_keys.h"
#include "platform/history.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/round_stream.h"

namespace casino::app {

namespace {

namespace fs = std::filesystem;

// Runs `each(number, play, secret)` over the plays of the folder (only play `only` when
// given); the secret is the revealed one of the play's commitment, or this device's present
// one when that is what the play committed to. Returns 1 (with a line) when there is
// nothing to read.
template <class Each>
int eachPlay(const char* command, const std::string& dataDir, std::optional<uint64_t> only, std::ostream& err,
             Each&& each) {
    // The error code passed to the file test makes a path that cannot be examined count as missing
    // instead of throwing.
    const fs::path file = fs::path(dataDir) / "history.db";
    std::error_code ec;
    // Opening a history creates it: a folder without one is said so and left untouched.
    if (!fs::is_regular_file(file, ec)) {
        err << command << ": no play history in " << dataDir << "\n";
        return 1;
    }
    platform::Log log;
    log.echo = false;
    const platform::History history(file.string(), &log, true);
    std::string present;
    std::string presentHash;
    // Without a prefs file both strings stay empty, and only revealed secrets are used.
    if (const fs::path prefsFile = fs::path(dataDir) / "prefs.db"; fs::is_regular_file(prefsFile, ec)) {
        platform::Prefs::OpenOptions o;
        o.readOnly = true;
        const platform::Prefs prefs(prefsFile.string(), &log, o);
        platform::ServerSeed s{};
        // `present` may be filled even when it is not valid hex; `presentHash` then stays empty,
        // which keeps it from being used.
        if (prefs.readString(keys::kRoundServerSeed, present) && platform::fromHex(present, s.data(), s.size()))
            presentHash = platform::toHex(platform::commitment(s));
        platform::wipe(s.data(), s.size());
    }
    uint64_t n = 0;
    bool found = false;
    std::string readError;
    const bool read = history.forEachPlay(
        [&](const platform::PlayRecord& p) {
            // Counted before the filter, so numbers start at 1 and stay the same with or without
            // `only`, and `n` ends as the total for the messages below.
            ++n;
            if (only && *only != n) return;
            found = true;
            // If neither source has the secret, the callback still runs, with an empty one.
            std::string secret = history.revealed(p.serverHash);
            if (secret.empty() && !presentHash.empty() && p.serverHash == presentHash) secret = present;
            each(n, p, secret);
        },
        &readError);
    // Placed after the last callback, which still reads `present`, and before the error returns,
    // so they pass through it too.
    platform::wipe(present.data(), present.size());
    // Tested before the empty case, or a history that broke at its first play would be reported as
    // holding none.
    if (!read) {
        err << command << ": the play history could not be read to its end: " << readError << "\n";
        return 1;
    }
    if (n == 0) {
        err << command << ": the play history in " << dataDir << " holds no plays\n";
        return 1;
    }
    if (only && !found) {
        err << command << ": there is no play " << *only << " (the history holds " << n << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace

int runVerify(const std::string& dataDir, std::optional<uint64_t> play, std::ostream& out, std::ostream& err) {
    uint64_t matched = 0, failed = 0, unchecked = 0;
    // Lives outside the callback because it carries the last spin from one play to the next.
    WheelTrail wheel;
    const int code = eachPlay("casino verify", dataDir, play, err,
                              [&](uint64_t n, const platform::PlayRecord& p, const std::string& secret) {
                                  rounds::Check c = checkRound(p, secret);
                                  // One play alone has no spin before it to follow.
                                  const RulesCheck w = play ? RulesCheck{} : wheel.follow(n, p, c);
                                  // A broken trail makes the play a failure even if its own check
                                  // matched, and it is counted so below. A mere note is appended
                                  // and leaves the result alone.
                                  if (w.result == RulesResult::differs)
                                      c = {rounds::CheckResult::fails, "fails: " + w.line};
                                  else if (!w.line.empty()) c.line += fmt::format("; {}", w.line);
                                  out << fmt::format("play {} ({}, round {}): {}\n", n, p.scene, p.round, c.line);
                                  if (c.result == rounds::CheckResult::matches) ++matched;
                                  else if (c.result == rounds::CheckResult::fails) ++failed;
                                  else ++unchecked;
                              });
    if (code != 0) return code;
    out << fmt::format("{} matched, {} failed, {} not checkable\n", matched, failed, unchecked);
    // Plays that could not be checked do not affect the status.
    return failed > 0 ? 1 : 0;
}

int runReplay(const std::string& dataDir, uint64_t play, std::ostream& out, std::ostream& err) {
    bool ok = false;
    const int code = eachPlay("casino replay", dataDir, play, err,
                              [&](uint64_t n, const platform::PlayRecord& p, const std::string& secret) {
                                  out << fmt::format("play {} ({})\n", n, p.scene);
                                  // Steps go to `out` during the check, so they appear above the
                                  // verdict.
                                  const rounds::Check c = checkRound(p, secret, &out);
                                  out << c.line << "\n";
                                  ok = c.result == rounds::CheckResult::matches;
                              });
    if (code != 0) return code;
    // Stricter than runVerify: a play that is not checkable gives 1 as well.
    return ok ? 0 : 1;
}

}  // namespace casino::app
