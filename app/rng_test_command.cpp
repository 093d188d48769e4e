// The games' draws under test. Each stream is one draw of a game's own procedure (the
// template the scene and the odds runner call), mapped to a category whose chance the rules
// fix. Where a game draws without replacement (cards, bomb cells), the stream takes one
// draw a round, after the first, so that the draws of a stream are independent and the
// rejection loop is exercised.
//
// Sections: sources, streams, the run, the command.

#include "app/rng_test_command.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <stdexcept>

#include "app/whole_number.h"
#include "games/blackjack/rules.h"
#include "games/cannon/rules.h"
#include "games/coinflip/odds.h"
#include "games/dice/odds.h"
#include "games/mines/odds.h"
#include "games/sevendice/odds.h"
#include "games/sevens/odds.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/rng_manager.h"
#include "games/tower/odds.h"
#include "games/wheel/odds.h"
#include "platform/random.h"

namespace casino::app {

// ---------------------------------------------------------------- sources

std::function<float(float, float)> realsFromInts(std::function<int(int, int)> ints) {
    // The integer source is moved into the closure, so the returned function owns it and can
    // outlive the caller.
    return [ints = std::move(ints)](float lo, float hi) {
        // A float holds every integer up to 2^24 exactly, so no draw is rounded when converted.
        constexpr int kSteps = 1 << 24;
        // The draw runs from 0 to 2^24 - 1 and is divided by that maximum, so both ends can occur:
        // for the range 2 to 4, draw 0 gives 2 and draw 16777215 gives 4.
        const float t = static_cast<float>(ints(0, kSteps)) / static_cast<float>(kSteps - 1);
        return lo + t * (hi - lo);
    };
}

namespace {

/// Four bytes at a time from a ChaCha20 stream keyed by the seed, a block of 64 KiB at once.
class SeededBytes {
public:
    // The seed fills the first 8 bytes of the key; the next 8 carry the block number and the rest
    // stay zero.
    explicit SeededBytes(uint64_t seed) { std::memcpy(key_.data(), &seed, sizeof seed); }
    void operator()(unsigned char* out) {
        // A 64 KiB block serves 16384 draws of 4 bytes, which divide it evenly, so no draw
        // straddles two blocks.
        if (pos_ + 4 > buf_.size()) {
            // The generator's output depends on the key alone, so without the block number every
            // refill would repeat the same bytes.
            std::memcpy(key_.data() + 8, &block_, sizeof block_);
            ++block_;
            randombytes_buf_deterministic(buf_.data(), buf_.size(), key_.data());
            pos_ = 0;
        }
        std::memcpy(out, buf_.data() + pos_, 4);
        pos_ += 4;
    }

private:
    std::array<unsigned char, randombytes_SEEDBYTES> key_{};
    std::array<unsigned char, 1 << 16> buf_{};
    // Starts at the end of the buffer, so the first call fills it before reading.
    size_t pos_ = 1 << 16;
    uint64_t block_ = 0;
};

}  // namespace

std::vector<DrawSource> slotSources(uint64_t seed, bool deterministicCrypto) {
    // A negative result is the failure; libsodium returns 1 when it was already started, which is
    // fine here.
    if (sodium_init() < 0) throw std::runtime_error("the cryptographic library would not start");
    std::vector<DrawSource> out;
    // Held by a shared pointer so that the integer and real draws advance one generator, even when
    // the functions are copied.
    auto shared = std::make_shared<platform::Random>(seed);
    out.push_back({"native", [shared](int lo, int hi) { return shared->range(lo, hi); },
                   [shared](float lo, float hi) { return shared->range(lo, hi); }});
    // The slot seeds its twister with a non-negative 31-bit value.
    auto mt = std::make_shared<std::mt19937>(static_cast<uint32_t>(seed & 0x7fffffffu));
    auto mtInts = [mt](int lo, int hi) {
        return slot::RNGManager::mapMersenne(static_cast<uint32_t>((*mt)()), lo, hi);
    };
    // Both functions share the twister, so a real draw consumes the next integer draw.
    out.push_back({"mersenne", mtInts, realsFromInts(mtInts)});
    std::function<int(int, int)> cryptoInts;
    if (deterministicCrypto) {
        auto bytes = std::make_shared<SeededBytes>(seed);
        cryptoInts = [bytes](int lo, int hi) { return slot::RNGManager::cryptoRange(*bytes, lo, hi); };
    } else {
        cryptoInts = [](int lo, int hi) { return slot::RNGManager::getRandomRange(slot::pRNGs::RngCrypto, lo, hi); };
    }
    out.push_back({"crypto", cryptoInts, realsFromInts(cryptoInts)});
    return out;
}

// ---------------------------------------------------------------- streams

namespace {

// One draw procedure together with the chances it should follow. The category returned by `draw`
// is an index into `expected`, counted from 0.
struct Stream {
    std::string name;
    std::vector<double> expected;          ///< chance of each category
    std::function<int(DrawSource&)> draw;  ///< one draw, as its category
};

std::vector<double> uniform(int n) { return std::vector<double>(static_cast<size_t>(n), 1.0 / n); }

/// Every stream, fresh (the wheel carries its angle from spin to spin, as in play).
std::vector<Stream> makeStreams(std::vector<std::string>& notes) {
    std::vector<Stream> s;
    // The game's clips count from 1 and the categories from 0, hence the subtraction here and in
    // many streams below.
    s.push_back({"coin flip clip", uniform(2), [](DrawSource& r) { return coinflip::drawFlipClip(r) - 1; }});
    {
        // 1 .. 103 capped at 100: the top face comes four times as often.
        std::vector<double> p(100, 1.0 / 103);
        // Rolls 100 to 103 all land in the last category, so the chances still add up to 1: 99 of
        // 1/103 and one of 4/103.
        p[99] = 4.0 / 103;
        s.push_back({"dice slider roll", p, [](DrawSource& r) { return dice::rollSlider(r) - 1; }});
    }
    s.push_back({"dice less/more roll", uniform(100), [](DrawSource& r) { return dice::rollLessMore(r) - 1; }});
    s.push_back({"seven dice die", uniform(6), [](DrawSource& r) { return sevendice::drawDie(r) - 1; }});
    s.push_back({"sevens symbol", uniform(sevens::kSymbols), [](DrawSource& r) { return sevens::drawSymbol(r) - 1; }});
    // The second card is uniform over the whole deck even though it must differ from the first,
    // because the first changes every round. With n cards the chance is (n-1)/n times 1/(n-1),
    // which is 1/n.
    s.push_back({"blackjack second card", uniform(blackjack::kDeckSize), [](DrawSource& r) {
                     const int first = blackjack::drawIdentity(r, 0, [](int) { return false; });
                     return blackjack::drawIdentity(r, 1, [first](int k) { return k == first; }) - 1;
                 }});
    // Three bombs are placed and only the last is counted, which makes the draw avoid two cells
    // already taken.
    s.push_back({"mines third bomb cell", uniform(mines::kCells), [](DrawSource& r) {
                     int cells[3];
                     mines::placeBombs(r, 3, cells);
                     return cells[2] - 1;
                 }});
    s.push_back(
        {"tower second bomb", uniform(tower::kRowCells), [](DrawSource& r) { return tower::drawRow(r, 2)[1] - 1; }});
    // The same reasoning in numbers: a given cell is not the first bomb with chance 3/4 and is
    // then the second with chance 1/3, giving 1/4.
    s.push_back({"cannon second bomb", uniform(4), [](DrawSource& r) { return cannon::drawBombs(r, 2)[1] - 1; }});
    // The lambda is mutable because each spin starts from the angle where the last one stopped.
    // Reducing it modulo 360 keeps the number from growing over millions of spins and losing
    // precision.
    s.push_back({"wheel sector", uniform(wheel::kSectors), [angle = 0.0](DrawSource& r) mutable {
                     const int speed = wheel::drawSpeed(r);
                     const float time = wheel::drawTime(r);
                     angle = std::fmod(wheel::stopAngle(angle, speed, time), 360.0);
                     return wheel::sectorUnderPointer(angle);
                 }});
    // The fruit slot's reels, each symbol by its weight.
    const slot::LoadResult fruit = slot::loadSlotMachine(slot::machinePath("fruit"));
    // A machine that cannot be loaded costs only its own streams; the ones above are still
    // returned.
    if (!fruit) {
        notes.push_back("slot symbols left out: " + fruit.error);
        return s;
    }
    // Shared pointers, because the reel streams use the configuration and the model after this
    // function has returned.
    auto config = std::make_shared<slot::SlotConfig>(fruit.machine->slot);
    auto model = std::make_shared<slot::ReelModel>(*config);
    // The weights must be built before the cumulative lists are read below.
    model->rebuildWeights();
    for (int k = 0; k < model->reels(); ++k) {
        int total = 0;
        // Only a reel with plain draws has chances that follow from its weights alone. The call
        // also fills in `total`, the divisor below.
        if (!model->plainDraws(k, total) || total <= 0) {
            notes.push_back(fmt::format("fruit reel {} left out: its draws can be refused or linked", k + 1));
            continue;
        }
        const std::vector<int>& cumulative = model->cumulativeFrequencyList(k);
        std::vector<double> p(cumulative.size());
        // Each weight is the step between neighbouring cumulative values: 5, 8, 10 with a total of
        // 10 gives chances of 0.5, 0.3 and 0.2.
        for (size_t i = 0; i < cumulative.size(); ++i)
            p[i] = static_cast<double>(cumulative[i] - (i ? cumulative[i - 1] : 0)) / total;
        s.push_back({fmt::format("fruit reel {} symbol", k + 1), p,
                     [config, model, k](DrawSource& r) { return model->getSymbol(k, r); }});
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------- the run

RngTestReport runRngChecks(std::vector<DrawSource>& sources, uint64_t draws) {
    RngTestReport report;
    for (DrawSource& source : sources) {
        std::vector<std::string> notes;
        for (Stream& stream : makeStreams(notes)) {
            odds::StreamCheck check(stream.expected);
            for (uint64_t i = 0; i < draws; ++i) check.add(stream.draw(source));
            report.rows.push_back({source.name, stream.name, check.results()});
        }
        // Streams are rebuilt for each source and would repeat the same notes, so one set is kept.
        if (report.notes.empty()) report.notes = notes;
    }
    // Each row carries three tests. Ten streams on three sources make 30 rows and 90 tests, so the
    // threshold is 0.01 / 90, about 0.00011. With no rows the plain 0.01 avoids a division by
    // zero.
    const double tests = 3.0 * static_cast<double>(report.rows.size());
    report.threshold = tests > 0 ? 0.01 / tests : 0.01;
    // Judged only after all rows exist, since the threshold depends on their number. One failing
    // test is enough to fail the report.
    for (const RngTestRow& r : report.rows)
        for (const odds::CheckResult* c : {&r.results.chiSquare, &r.results.runs, &r.results.serial})
            report.pass = report.pass && c->p >= report.threshold;
    return report;
}

// ---------------------------------------------------------------- the command

int runRngTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    uint64_t draws = 1'000'000, seed = 1;
    // Options come in pairs: the loop steps over the name and the body over its value. A repeated
    // option takes its last value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            out << "usage: casino rng-test [--draws N] [--seed S]\n"
                   "  --draws N  draws per stream and source, 1000 to 1000000000 (default 1000000)\n"
                   "  --seed S   seed of the shared generator and the twister, 0 to 2^64-1 (default 1);\n"
                   "             the cryptographic source reads the system's entropy\n"
                   "Each game's draws are tested for fit (chi-square), runs above and below the median\n"
                   "and lag-1 serial correlation on the slot's three sources; the report passes at 99%\n"
                   "when every test does at 1% shared among them. Exit 1 when a test fails.\n";
            return 0;
        }
        // A known option in last place has no value to read, so it is refused here before the
        // index moves on.
        if ((a != "--draws" && a != "--seed") || i + 1 >= args.size()) {
            err << "casino rng-test: " << (a == "--draws" || a == "--seed" ? a + " needs a value" : "no option " + a)
                << " (casino rng-test --help)\n";
            return 2;
        }
        const std::string& v = args[++i];
        const auto n = a == "--draws" ? wholeNumber(v, 1000, 1'000'000'000) : wholeNumber(v, 0, UINT64_MAX);
        if (!n) {
            err << "casino rng-test: " << a << " takes a whole number from "
                << (a == "--draws" ? "1000 to 1000000000" : "0 to 18446744073709551615") << ", not \"" << v << "\"\n";
            return 2;
        }
        (a == "--draws" ? draws : seed) = *n;
    }
    std::vector<DrawSource> sources;
    // Starting the sources can throw when the cryptographic library fails, which ends the command
    // with 1 before any draw.
    try {
        sources = slotSources(seed);
    } catch (const std::exception& e) {
        err << "casino rng-test: " << e.what() << "\n";
        return 1;
    }
    const RngTestReport report = runRngChecks(sources, draws);
    out << fmt::format("{} draws per stream, seed {}; each test passes with p >= {:.3g} (1% over {} tests)\n\n", draws,
                       seed, report.threshold, 3 * report.rows.size());
    out << fmt::format("{:<9} {:<24} {:>22} {:>16} {:>16}\n", "source", "stream", "chi-square (df) p", "runs z p",
                       "serial z p");
    // Uses the same comparison as runRngChecks, so the marks in the table agree with the final
    // verdict.
    auto mark = [&](const odds::CheckResult& c) { return c.p >= report.threshold ? "" : " FAIL"; };
    for (const RngTestRow& r : report.rows) {
        const odds::StreamResults& s = r.results;
        out << fmt::format("{:<9} {:<24} {:>9.1f} ({:>3}) {:.4f}{} {:>6.2f} {:.4f}{} {:>6.2f} {:.4f}{}\n", r.source,
                           r.stream, s.chiSquare.statistic, s.chiSquare.degrees, s.chiSquare.p, mark(s.chiSquare),
                           s.runs.statistic, s.runs.p, mark(s.runs), s.serial.statistic, s.serial.p, mark(s.serial));
    }
    // Names the streams that were left out, so a pass is not read as covering them.
    for (const std::string& n : report.notes) out << n << "\n";
    out << (report.pass ? "\nevery test passed\n" : "\nsome test FAILED\n");
    return report.pass ? 0 : 1;
}

}  // namespace casino::app
