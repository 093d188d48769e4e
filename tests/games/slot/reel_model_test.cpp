// The column model: weighted draws, clamps, links, prescribed cells, the scrolling counters
// and the scatter counting with anticipation; and the random sources' mappings.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include <fmt/format.h>

#include "core/odds/odds.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/rng_manager.h"
#include "games/slot/odds.h"

namespace casino::slot {
namespace {

/// Returns the scripted draws in order and records the ranges asked for.
struct Scripted {
    explicit Scripted(std::initializer_list<int> v) : values(v) {}
    std::deque<int> values;
    std::vector<std::pair<int, int>> asked;
    int range(int lo, int hi) {
        asked.emplace_back(lo, hi);
        EXPECT_FALSE(values.empty()) << "more draws than scripted";
        if (values.empty()) return lo;
        const int v = values.front();
        values.pop_front();
        return v;
    }
};

SlotConfig machine(std::vector<int> weights, int reels = 1, int height = 5) {
    SlotConfig c;
    c.numberOfReels = reels;
    c.reelHeight = height;
    c.reelIndent = 1;
    c.symbolPrefabs.resize(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) c.symbolPrefabs[i].name = fmt::format("S{}", i);
    c.symbolFrequencies = std::move(weights);
    return c;
}

TEST(ReelModelDraw, CumulativeWeightsPickTheFirstPositionAtOrAboveTheDraw) {
    SlotConfig c = machine({3, 1});
    ReelModel m(c);
    EXPECT_EQ(m.totalFrequency(0), 4);
    Scripted rng{1, 2, 3, 4};
    EXPECT_EQ(m.getSymbol(0, rng), 0);
    EXPECT_EQ(m.getSymbol(0, rng), 0);
    EXPECT_EQ(m.getSymbol(0, rng), 0);
    EXPECT_EQ(m.getSymbol(0, rng), 1);
    EXPECT_EQ(rng.asked.front(), (std::pair<int, int>{1, 5}));  // an integer 1 .. total
}

TEST(ReelModelDraw, ZeroWeightsInactiveSymbolsAndPerReelWeights) {
    SlotConfig c = machine({2, 0, 2}, 2);
    c.symbolInfo.resize(3);
    c.symbolInfo[2].perReelFrequency = true;
    c.reelFrequencies = {{}, {}, {{0, 5}}};
    ReelModel m(c);
    EXPECT_EQ(m.totalFrequency(0), 2);
    EXPECT_EQ(m.totalFrequency(1), 7);
    odds::FastRng rng(7);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_NE(m.getSymbol(0, rng), 1);
        EXPECT_NE(m.getSymbol(1, rng), 1);
    }
    c.symbolInfo[0].active = false;  // inactive: drawn again, never returned
    m.rebuildWeights();              // the cache follows the records at each spin start
    Scripted again{1, 3};
    EXPECT_EQ(m.getSymbol(1, again), 2);
    EXPECT_EQ(again.asked.size(), 2u);
}

TEST(ReelModelDraw, ClampsLimitCopiesPerColumnAndOverAllColumns) {
    SlotConfig c = machine({1, 1}, 2);
    c.symbolInfo.resize(2);
    c.symbolInfo[1].clampPerReel = 1;
    c.symbolInfo[1].clampTotal = 1;
    ReelModel m(c);
    odds::FastRng rng(3);
    m.fill(0, rng, nullptr);
    m.fill(1, rng, nullptr);
    for (int step = 0; step < 500; ++step)
        for (int k = 0; k < 2; ++k) {
            m.removeBottom(k);
            m.addTop(k, rng, nullptr);
            ASSERT_LE(m.getSymbolCountCurrentlyOnReel(k, 1), 1);
            ASSERT_LE(m.getSymbolCountCurrentlyTotal(1), 1);
        }
    // A prescribed result is not a random draw: it may place more.
    const ResultGrid three = {{1, 1, 1}};
    m.fill(0, rng, &three);
    EXPECT_GE(m.getSymbolCountCurrentlyOnReel(0, 1), 3);
}

TEST(ReelModelDraw, LinkedSymbolsAreDrawnBottomFirstAndStandTopDown) {
    // 0 plain, 1 Top, 2 Mid (link 1), 3 Bottom (link 2).
    SlotConfig c = machine({1, 1, 1, 1});
    c.symbolInfo.resize(4);
    c.symbolInfo[1] = {.linkName = "Tall", .linked = true, .linkPosition = LinkPosition::Top};
    c.symbolInfo[2] = {.link = 1, .linkName = "Tall", .linked = true, .linkPosition = LinkPosition::Mid};
    c.symbolInfo[3] = {.link = 2, .linkName = "Tall", .linked = true, .linkPosition = LinkPosition::Bottom};
    ReelModel m(c);
    // Draws 2 and 3 land on Top and Mid parts and are refused; 4 is the Bottom part.
    Scripted rng{2, 3, 4};
    EXPECT_EQ(m.getSymbol(0, rng), 3);
    EXPECT_EQ(m.getSymbol(0, rng), 2);  // no draw: the part above
    EXPECT_EQ(m.getSymbol(0, rng), 1);
    EXPECT_TRUE(rng.values.empty());
    for (int s : {3, 2, 1}) m.pushTop(0, s);
    EXPECT_EQ(m.column(0), (std::vector<int>{1, 2, 3}));
}

TEST(ReelModelDraw, AnUnreachableWeightTableFallsBackInsteadOfHanging) {
    // Weights rewritten at run time so that the only weighted symbol is refused: the draw
    // ends on an acceptable symbol (or symbol 0) rather than looping for ever.
    SlotConfig c = machine({5, 0});
    c.symbolInfo.resize(2);
    ReelModel m(c);
    c.symbolInfo[0].active = false;
    m.rebuildWeights();
    odds::FastRng rng(1);
    EXPECT_EQ(m.getSymbol(0, rng), 0);
}

TEST(ReelModelFill, PrescribedVisibleRowsFillFromTheLowestVisibleRow) {
    SlotConfig c = machine({1, 1, 1, 1});
    ReelModel m(c);
    Scripted rng{1, 1};  // the two hidden rows
    const ResultGrid g = {{3, 2, 1}};
    m.fill(0, rng, &g);
    EXPECT_EQ(m.column(0), (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(ReelModelScroll, StepsSnapAndWaitingForAResult) {
    SlotConfig c = machine({1});
    ReelModel m(c);
    m.startSpin(0, 0.5f);
    EXPECT_EQ(m.run(0).symbolsSpinRemaining, 15);
    m.run(0).symbolsSpinRemaining = 2;
    EXPECT_TRUE(m.snap(0, false));
    EXPECT_EQ(m.run(0).symbolsSpinRemaining, 4);  // reelHeight - reelIndent
    EXPECT_FALSE(m.snap(0, false));               // once per spin
    EXPECT_FALSE(m.afterStep(0, false));
    m.run(0).symbolsSpinRemaining = 1;
    EXPECT_FALSE(m.afterStep(0, true));  // waiting: refilled, keeps turning
    EXPECT_EQ(m.run(0).symbolsSpinRemaining, 5);
    m.run(0).symbolsSpinRemaining = 1;
    EXPECT_TRUE(m.afterStep(0, false));
}

TEST(ReelModelScroll, ManyStepsAtOnceDrawAndLandAsStepByStep) {
    // The simulator scrolls a reel's steps in one call and stores only the draws still on
    // the column at the end; the stream must advance as the steps one by one would.
    for (const int steps : {1, 2, 4, 5, 6, 7, 50, 51}) {
        SCOPED_TRACE(steps);
        SlotConfig a = machine({7, 3, 1, 2, 40}), b = a;
        ReelModel ma(a), mb(b);
        odds::FastRng fa(5), fb(5);
        ma.fill(0, fa, nullptr);
        mb.fill(0, fb, nullptr);
        SlotSimulator::Stream ra{.state = 99}, rb{.state = 99};
        ma.scroll(0, steps, ra);
        for (int i = 0; i < steps; ++i) {
            mb.removeBottom(0);
            mb.addTop(0, rb, nullptr);
        }
        EXPECT_EQ(ma.column(0), mb.column(0));
        EXPECT_EQ(ma.lastSelected(0), mb.lastSelected(0));
        for (int sym = 0; sym < 5; ++sym)
            EXPECT_EQ(ma.getSymbolCountCurrentlyOnReel(0, sym), mb.getSymbolCountCurrentlyOnReel(0, sym));
        EXPECT_EQ(ra.next32(), rb.next32());
    }
}

TEST(ReelModelScatters, TheSecondScatterOnReelTwoAnticipatesEveryLaterReel) {
    SlotConfig c = machine({1, 1}, 5);
    SetsWrapper stars;
    stars.typeofSet = SetsType::scatter;
    stars.symbols = {1};
    c.symbolSets = {stars};
    PaysWrapper p;
    p.pays.assign(15, 0);
    p.anticipate.assign(15, false);
    p.anticipate[1] = true;
    c.setPays = {p};
    c.symbolSetNames = {"Stars"};
    ReelModel m(c);
    for (int k = 0; k < 5; ++k) {
        for (int s : {0, 0, 0, 0, 0}) m.pushTop(k, s);
        m.startSpin(k, 1.0f);
    }
    m.clearScatterCounts();
    m.removeBottom(0);
    m.pushTop(0, 0);
    // Reel 1 shows one star, reel 2 another.
    std::vector<int> hits;
    std::vector<int> anticipated;
    auto hit = [&](int, int, int h) { hits.push_back(h); };
    auto ant = [&](int, int k, int) { anticipated.push_back(k); };
    const std::vector<int> before = {m.run(2).symbolsSpinRemaining, m.run(3).symbolsSpinRemaining,
                                     m.run(4).symbolsSpinRemaining};
    for (int k : {0, 1}) {
        m.removeBottom(k);
        m.pushTop(k, 0);
        m.removeBottom(k);
        m.pushTop(k, 1);  // now at row 0 (hidden); push two more so it reaches row 2
        m.removeBottom(k);
        m.pushTop(k, 0);
        m.removeBottom(k);
        m.pushTop(k, 0);
    }
    m.countScatters(0, hit, ant);
    EXPECT_TRUE(anticipated.empty());  // anticipate[0] is false
    m.countScatters(1, hit, ant);
    EXPECT_EQ(hits, (std::vector<int>{1, 2}));
    EXPECT_EQ(anticipated, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(m.run(2).anticipation);
    EXPECT_FALSE(m.run(3).anticipation);
    EXPECT_EQ(m.run(2).symbolsSpinRemaining, before[0] + 60);
    EXPECT_EQ(m.run(4).symbolsSpinRemaining, before[2] + 60);
}

TEST(SlotRandomSources, MersenneMappingAndCryptoRejection) {
    EXPECT_EQ(RNGManager::mapMersenne(0, 1, 5), 1);
    EXPECT_EQ(RNGManager::mapMersenne(0xffffffffu, 1, 5), 4);  // limited to max - 1
    EXPECT_EQ(RNGManager::mapMersenne(0x40000000u, 0, 4), 1);
    EXPECT_THROW(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 3, 3), std::out_of_range);

    // span 3: limit floor(2^31 / 3) * 3 = 2147483646; values at or above are read again.
    std::deque<uint32_t> words = {0xffffffffu, 2147483646u, 7u};
    auto bytes = [&](unsigned char* b) {
        const uint32_t v = words.front();
        words.pop_front();
        for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    };
    EXPECT_EQ(RNGManager::cryptoRange(bytes, 10, 13), 10 + 7 % 3);
    EXPECT_TRUE(words.empty());
    for (int i = 0; i < 200; ++i) {
        const int v = RNGManager::getRandomRange(pRNGs::RngCrypto, -2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
    }
}

}  // namespace
}  // namespace casino::slot
