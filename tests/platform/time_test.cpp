// Device clocks and the 64-bit binary date-time form that timers keep across restarts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/time.h"

using namespace platform;

namespace {

/// Runs a test in a fixed time zone given as a POSIX TZ rule (no zone database needed).
class TimeZone : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because a later setenv may invalidate the pointer that
        // getenv returned.
        const char* tz = std::getenv("TZ");
        if (tz) saved_ = tz;
    }
    // Puts back the zone found by SetUp, so that a rule set in one test does not reach the next.
    // The variable alone is not enough: tzset makes the C library read it again.
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // POSIX rules count offsets westward, so "IST-5:30" means five and a half hours ahead of UTC.
    static void zone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }
    // Empty when TZ was not set at all, which TearDown restores by unsetting it rather than by
    // storing an empty string.
    std::optional<std::string> saved_;
};

// 2020-01-01 00:00:00 UTC and 2020-07-01 00:00:00 UTC.
constexpr Ticks kJan2020 = 637'134'336'000'000'000;
// 2020 is a leap year: 31 + 29 + 31 + 30 + 31 + 30 = 182 days from 1 January to 1 July.
constexpr Ticks kJul2020 = kJan2020 + 182LL * 86'400 * kTicksPerSecond;

}  // namespace

TEST(BinaryDate, UtcValueHasKindBitsOneAndTheTicks) {
    const int64_t v = toBinary(kJan2020, DateKind::Utc);
    EXPECT_EQ(v, 5'248'820'354'427'387'904);  // ticks | 1 << 62
    const auto d = parseBinary(std::to_string(v));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->utc_ticks, kJan2020);
    EXPECT_EQ(d->kind, DateKind::Utc);
}

TEST_F(TimeZone, LocalValueStoresTheUtcInstantSoAZoneChangeKeepsIt) {
    zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const int64_t v = toBinary(kJul2020, DateKind::Local);
    EXPECT_LT(v, 0) << "kind bits 10 set the sign bit";
    EXPECT_EQ(static_cast<uint64_t>(v) >> 62, 2u);
    // The low 62 bits hold UTC ticks. Storing local wall time instead would be off by two hours
    // here, as this zone is on summer time in July.
    EXPECT_EQ(static_cast<Ticks>(static_cast<uint64_t>(v) & ((uint64_t{1} << 62) - 1)), kJul2020);

    zone("EST5EDT,M3.2.0,M11.1.0");  // the player flew to New York
    const auto d = parseBinary(std::to_string(v));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, DateKind::Local);
    EXPECT_EQ(d->utc_ticks, kJul2020);
}

TEST(BinaryDate, LocalTimeBeforeYearOneInUtcWrapsAndComesBack) {
    // One hour before tick zero is -36'000'000'000, which has no direct place in 62 unsigned bits.
    // It is stored modulo 2^62, and reading has to turn that large value back into the negative
    // one.
    const Ticks hour_before = -3600 * kTicksPerSecond;
    const int64_t v = toBinary(hour_before, DateKind::Local);
    EXPECT_EQ(fromBinary(v).utc_ticks, hour_before);
    EXPECT_EQ(fromBinary(v).kind, DateKind::Local);
}

TEST(BinaryDate, ParseRejectsTextThatIsNotA64BitInteger) {
    // The two 19-digit values lie one step outside the int64_t range at either end. The last case
    // is built with an explicit length so that its zero byte stays in the string; a parser that
    // stopped there would accept it as 5.
    const std::string cases[] = {"",
                                 "-",
                                 "abc",
                                 "12abc",
                                 " 12",
                                 "12 ",
                                 "1.5",
                                 "0x10",
                                 "9223372036854775808",
                                 "-9223372036854775809",
                                 std::string(400, '9'),
                                 std::string("5\0", 2)};
    for (const std::string& c : cases) {
        // Shortened so that the 400-digit case does not flood a failure message.
        SCOPED_TRACE(c.substr(0, 30));
        EXPECT_FALSE(parseBinary(c));
    }
    const auto zero = parseBinary("0");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->kind, DateKind::Unspecified);
    // The lowest int64_t is valid input: kind bits 10 with zero ticks.
    EXPECT_TRUE(parseBinary("-9223372036854775808"));
}

TEST(Ticks, UnixSecondsConvertBothWays) {
    EXPECT_EQ(ticksFromUnixSeconds(0), kUnixEpochTicks);
    EXPECT_EQ(ticksFromUnixSeconds(1'577'836'800), kJan2020);
    // A quarter of a second is 2'500'000 ticks, so the fraction has to survive the conversion to
    // double.
    EXPECT_DOUBLE_EQ(unixSecondsFromTicks(kJan2020 + kTicksPerSecond / 4), 1'577'836'800.25);
    EXPECT_EQ(ticksFromUnixSeconds(-1.5), kUnixEpochTicks - 15'000'000);
}

TEST_F(TimeZone, LocalOffsetFollowsTheZoneAndDaylightSaving) {
    zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The offset belongs to the instant passed in, not to today: the same zone gives one hour in
    // January and two in July.
    EXPECT_EQ(DeviceClock::localOffsetSeconds(kJan2020), 3600);
    EXPECT_EQ(DeviceClock::localOffsetSeconds(kJul2020), 7200);
    zone("IST-5:30");
    EXPECT_EQ(DeviceClock::localOffsetSeconds(kJan2020), 19'800);
    zone("UTC0");
    EXPECT_EQ(DeviceClock::localOffsetSeconds(kJan2020), 0);
}

TEST_F(TimeZone, LocalClockIsUtcPlusTheZoneOffset) {
    zone("IST-5:30");
    DeviceClock clock;
    clock.freezeAt(kJan2020);
    // Freezing the clock makes the two readings comparable; on a running clock, time would pass
    // between them.
    EXPECT_EQ(clock.localNow() - clock.utcNow(), 19'800 * kTicksPerSecond);
}

TEST(DeviceClock, FrozenClockAdvancesWithoutDrift) {
    DeviceClock clock;
    clock.freezeAt(kJan2020);
    EXPECT_TRUE(clock.frozen());
    // A step of 1/60 s is 166'666.67 ticks. Dropping the fraction each time would lose about
    // 144'000 ticks over these 216'000 steps, far beyond the tolerance of 2.
    for (int i = 0; i < 3600 * 60; ++i) clock.advance(1.0 / 60);
    EXPECT_NEAR(static_cast<double>(clock.utcNow() - kJan2020), 3600.0 * kTicksPerSecond, 2.0);
}

TEST(DeviceClock, MoveShiftsUtcAndLocalReadings) {
    DeviceClock clock;
    clock.freezeAt(kJan2020);
    const Ticks local_before = clock.localNow();
    clock.move(-86'400);
    EXPECT_EQ(clock.utcNow(), kJan2020 - 86'400 * kTicksPerSecond);
    EXPECT_EQ(clock.localNow(), local_before - 86'400 * kTicksPerSecond);
    // Moves add up: -86'400 s and then +0.5 s leave the clock 86'399.5 s behind its frozen start.
    clock.move(0.5);
    EXPECT_EQ(clock.utcNow(), kJan2020 - 86'399 * kTicksPerSecond - kTicksPerSecond / 2);
}

TEST(DeviceClock, RealClockReadsTheSystemTime) {
    DeviceClock clock;
    // std::time gives whole seconds and can lag the clock by almost one, hence the tolerance of
    // two seconds.
    const double now = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(unixSecondsFromTicks(clock.utcNow()), now, 2.0);
    clock.move(3600);
    EXPECT_NEAR(unixSecondsFromTicks(clock.utcNow()), now + 3600, 2.0);
}

TEST(BinaryDate, ReadsValuesWrittenByAnotherProgramOfTheForm) {
    // 2024-01-01 00:00:00 UTC written as a UTC value (bits 01) and as a local value (bits
    // 10, the sign bit), as a program that uses this form stores them.
    constexpr Ticks kJan2024 = 638'396'640'000'000'000;
    struct Case {
        const char* text;
        DateKind kind;
    };
    // The first number is 2^62 plus the ticks, the second is -2^63 plus the same ticks.
    const Case cases[] = {{"5250082658427387904", DateKind::Utc}, {"-8584975396854775808", DateKind::Local}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = parseBinary(c.text);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind, c.kind);
        EXPECT_EQ(d->utc_ticks, kJan2024);
        EXPECT_EQ(std::to_string(toBinary(d->utc_ticks, d->kind)), c.text) << "and writes them back the same";
    }
}
