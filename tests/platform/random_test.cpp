// The shared generator: range conventions, determinism, and queued values for scripted draws.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/random.h"

using platform::Random;

TEST(Random, IntegerRangeExcludesUpperBoundAndReachesEveryValue) {
    // The seed is fixed, so the 2000 draws are the same on each run. With three possible values
    // the set fills early, and a missing 3 would mean the upper end is cut one short.
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Random, EmptyOrReversedIntegerRangeGivesLowerBound) {
    Random r;
    // No integer satisfies lo <= v < hi here, so the contract falls back to the first argument:
    // range(5, 3) gives 5, not the smaller 3.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
}

TEST(Random, FullIntRangeDoesNotOverflow) {
    Random r(3);
    // The span from min to max is 2^32 - 1, which does not fit in an int, so a signed hi - lo
    // would overflow.
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, RealRangeStaysInsideClosedBounds) {
    Random r(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.range(-2.5f, 2.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 2.5f);
    }
    // Both ends belong to a real range, so equal bounds still hold one value and exact comparison
    // is right.
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
    }
    // Integer and real draws share one count: 50 passes of two draws each make 100.
    EXPECT_EQ(a.draws(), 100u);
}

// The draws a seed gives are part of every recorded replay, on every build: the browser's
// standard library maps an engine's output to a range differently from the native one, so the
// mapping is pinned here to the values the native build has always drawn.
TEST(Random, IntegerDrawsOfASeedAreTheSameOnEveryStandardLibrary) {
    struct Case {
        int lo, hi;
        int draws[6];
    };
    const Case cases[] = {
        {0, 10, {1, 5, 9, 3, 8, 2}},
        {1, 7, {4, 3, 3, 2, 1, 3}},
        {-5, 5, {-4, -2, -2, -2, 2, -1}},
        {0, 1000000, {478899, 275511, 470383, 980021, 513661, 591738}},
        {std::numeric_limits<int>::min(),
         std::numeric_limits<int>::max(),
         {332863784, 171066925, 1439923740, -1003548106, 1461705172, 825028079}},
        {0, 3, {2, 1, 2, 0, 0, 2}},
        {100, std::numeric_limits<int>::max(), {1867214155, 2131699092, 1794225016, 546311991, 443853577, 836404667}},
    };
    // One generator serves the whole table, so each row goes on where the last stopped: {1, 7}
    // starts at the seventh draw of the seed. Adding, removing or reordering rows or draws changes
    // what later rows must expect.
    Random r(20241);
    for (const Case& c : cases)
        for (int expected : c.draws) ASSERT_EQ(r.range(c.lo, c.hi), expected) << "[" << c.lo << ", " << c.hi << ")";
}

TEST(Random, QueuedValuesAreTakenInOrderByAnyKindOfDraw) {
    Random r;
    r.queue(2);
    r.queue(0.75);
    r.queue(1);  // the real range's upper bound is a valid draw
    EXPECT_EQ(r.range(1, 4), 2);
    EXPECT_EQ(r.range(0.0f, 1.0f), 0.75f);
    EXPECT_EQ(r.value(), 1.0f);
    EXPECT_EQ(r.queued(), 0u);
    EXPECT_FALSE(r.takeError());
}

TEST(Random, QueuedValueThatDoesNotFitIsReportedOnceAndClamped) {
    struct Case {
        double queued;
        bool integer;
        double expected;
        const char* reason;
    };
    // Integer rows draw from [1, 3), where 1 and 2 are valid, so 7 and 3 clamp to 2 and -4 to 1.
    // Real rows draw from [0, 1], and NAN ends at the lower bound. Reasons are matched as
    // substrings, so a row may give only part of the message.
    const Case cases[] = {
        {7, true, 2, "queued value 7 is outside the draw's range [1, 3)"},
        {3, true, 2, "queued value 3 is outside the draw's range [1, 3)"},  // upper bound excluded
        {-4, true, 1, "outside the draw's range [1, 3)"},
        {1.5, true, 1, "not a whole number"},
        {1.5, false, 1, "queued value 1.5 is outside the draw's range [0, 1]"},
        {-0.25, false, 0, "outside the draw's range [0, 1]"},
        {NAN, false, 0, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh generator for each row keeps a leftover value or error from reaching the next.
        Random r;
        r.queue(c.queued);
        const double got = c.integer ? static_cast<double>(r.range(1, 3)) : r.range(0.0f, 1.0f);
        EXPECT_EQ(got, c.expected);
        const auto error = r.takeError();
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_FALSE(r.takeError()) << "an error is read once";
    }
}

TEST(Random, FirstMisfitIsTheOneReported) {
    Random r;
    r.queue(9);
    r.queue(8);
    r.range(0, 2);
    r.range(0, 2);
    // Read only after both misfits, 9 and 8 against [0, 2), so the second has had its chance to
    // overwrite the first.
    const auto error = r.takeError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("queued value 9"), std::string::npos) << *error;
}
