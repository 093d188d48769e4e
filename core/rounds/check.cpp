/*
 * Proves a recorded round against its secret in stages, each returning at the first mismatch: the
 * record's form, the secret against the commitment, the seal over the record, then every draw
 * replayed from the seeds. The seal is tested before the draw list is parsed, so the replay works
 * on text the seal covers. An optional stream gets a trace of the replay, and a replaceable
 * function pointer lets a fuller check stand in for this one.
 */
#include "core/rounds/check.h"

#include <fmt/format.h>

#include <map>
#include <ostream>
#include <vector>

#include "core/rounds/rounds.h"
#include "platform/random.h"
#include "platform/round_stream.h"

namespace casino::rounds {

namespace {

Check fail(std::string line) { return {CheckResult::fails, std::move(line)}; }

// The secret's copy goes however the check ends.
struct WipedKey {
    platform::RoundKey key;
    ~WipedKey() { platform::wipe(key.server.data(), key.server.size()); }
};

}  // namespace

namespace {
/// An amount as the player saw it: the wallet keeps 32-bit floats, which the history widens
/// to doubles, and "12.100000381469727" is not what any screen showed.
std::string amount(double v) {
    // A double that survives the trip through float is printed as the float, so 12.100000381469727
    // shows as 12.1. Any other value keeps its full double text.
    const auto f = static_cast<float>(v);
    return static_cast<double>(f) == v ? fmt::format("{}", f) : fmt::format("{}", v);
}
}  // namespace

Check checkPlay(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps) {
    if (play.round < 0) return {CheckResult::notCheckable, "not checkable: recorded before rounds were checkable"};
    if (!play.checkable)
        return {CheckResult::notCheckable, "not checkable: a value was set by hand (a test's queue) in this round"};
    // `note` appends '|' and the seal after the draws, so the last bar is where they part.
    const size_t bar = play.draws.rfind('|');
    if (bar == std::string::npos) return fail("fails: the record has lost its seal");
    const std::string_view drawsText = std::string_view(play.draws).substr(0, bar);
    const std::string_view sealHex = std::string_view(play.draws).substr(bar + 1);

    platform::SeedHash committed{};
    if (!platform::fromHex(play.serverHash, committed.data(), committed.size()))
        return fail("fails: the commitment is not 64 hexadecimal digits");
    // Every secret this device used is either still in its store or revealed in its history:
    // a commitment that none of them hashes to was not one of its rounds.
    if (secretHex.empty()) return fail("fails: no server seed this device used hashes to the round's commitment");
    WipedKey held;
    platform::RoundKey& key = held.key;
    if (!platform::fromHex(secretHex, key.server.data(), key.server.size()))
        return fail("fails: the revealed server seed is not 64 hexadecimal digits");
    if (platform::commitment(key.server) != committed)
        return fail("fails: the server seed does not hash to the commitment shown before the bet");
    if (!key.setClient(play.clientSeed)) return fail("fails: the client seed is longer than 64 bytes");
    // Negative rounds returned at the top, so the cast keeps the value.
    key.counter = static_cast<uint64_t>(play.round);

    // The seal was computed before it was appended to the draws, so it must be recomputed over
    // `drawsText` alone. Passing the whole of `play.draws` would never match.
    if (platform::seal(key.server, sealedText(play, drawsText)) != sealHex)
        return fail("fails: the record was changed after the round (stake, win, outcome, seeds or draws)");
    std::vector<platform::Random::Draw> draws;
    if (!parseDraws(drawsText, draws)) return fail("fails: the list of draws cannot be read");

    if (steps != nullptr)
        *steps << fmt::format("round {} of commitment {}\nclient seed \"{}\"\n", play.round, play.serverHash,
                              play.clientSeed);
    // Each generator of the round on its own stream, drawing in the order it drew.
    std::map<uint32_t, platform::Random> generators;
    size_t n = 0;
    for (const platform::Random::Draw& d : draws) {
        ++n;
        // A generator starts its stream at its first draw and keeps its position after that. For
        // draws by generators 0, 7, 0 the third is the second value of stream 0; starting again on
        // each draw would repeat the first. Draws marked as aside are replayed too, because they
        // are part of the recorded sequence.
        auto [it, fresh] = generators.try_emplace(d.generator);
        if (fresh) it->second.beginRound(key, d.generator);
        platform::Random& g = it->second;
        double again = 0;
        if (d.integer) {
            // Converting a double outside int's range is undefined, so the bounds are tested
            // first. The negated form also refuses NaN, which the number parser accepts.
            if (!(d.lo >= INT32_MIN && d.hi <= INT32_MAX))
                return fail(fmt::format("fails: draw {} asks for a range no game draws", n));
            again = g.range(static_cast<int>(d.lo), static_cast<int>(d.hi));
        } else {
            // The casts choose the overload: float bounds here, int bounds above, each with its
            // own mapping from the stream to a value.
            again = g.range(static_cast<float>(d.lo), static_cast<float>(d.hi));
        }
        if (steps != nullptr)
            *steps << fmt::format("draw {}{}: [{}, {}{} -> {}\n", n, d.generator == 0 ? "" : " (own generator)", d.lo,
                                  d.hi, d.integer ? ")" : "]", again);
        // Exact comparison works because draws are written as shortest round-trip text, which
        // reads back to the same double. A tolerance would only hide a difference.
        if (again != d.value)
            return fail(fmt::format("fails: draw {} was recorded as {} but the seeds give {}", n, d.value, again));
    }
    if (steps != nullptr)
        *steps << fmt::format("settled: {} staked {}, paid {} ({})\n", play.scene, amount(play.stake), amount(play.win),
                              play.outcome);
    // The count includes draws marked as aside, so it can be higher than what `drawsSoFar` gave
    // during the round.
    return {CheckResult::matches, fmt::format("matches the seeds: {} draws, stake {}, paid {}", draws.size(),
                                              amount(play.stake), amount(play.win))};
}

namespace {
PlayCheck fullCheck = nullptr;
}  // namespace

void setFullCheck(PlayCheck check) { fullCheck = check; }

// Neither path gets a step stream, so only the verdict comes back. Installing a null check returns
// this to the seeds alone.
Check checkFully(const platform::PlayRecord& play, std::string_view secretHex) {
    return fullCheck ? fullCheck(play, secretHex, nullptr) : checkPlay(play, secretHex);
}

}  // namespace casino::rounds
