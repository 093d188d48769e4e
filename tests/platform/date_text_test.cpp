// Reading the date a time service replies with, and the text the log shows dates in.

#include <gtest/gtest.h>

#include <string>

#include "platform/date_text.h"

using namespace platform;

namespace {

// 2026-12-23 11:04:04 UTC.
constexpr Ticks kNoon = 639'336'206'440'000'000;

}  // namespace

TEST(DateText, ReadsWhatAWorldTimeServiceWritesAndTurnsOffsetsIntoUtc) {
    struct Case {
        const char* text;
        Ticks expected;
    };
    const Case cases[] = {
        {"2026-12-23T11:04:04.123456+00:00", kNoon + 1'234'560},
        {"2026-12-23T11:04:04Z", kNoon},
        {"2026-12-23T11:04:04", kNoon},  // the field is UTC by its name
        {"2026-12-23T14:04:04+03:00", kNoon},
        {"2026-12-23T06:04:04.5-05:00", kNoon + 5'000'000},
        {"2026-12-23 11:04:04", kNoon},
        {"12/23/26, 11:04:04 AM", kNoon},  // en-US short date, medium time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = parseDateTime(c.text, "en-US");
        ASSERT_TRUE(t);
        EXPECT_EQ(*t, c.expected);
    }
}

TEST(DateText, RefusesWhatIsNotADateOfYearsOneToNineThousandNineHundredNinetyNine) {
    const std::string cases[] = {"",
                                 "noon",
                                 "2026-13-01T00:00:00Z",
                                 "2026-02-30T00:00:00Z",
                                 "2026-12-23T11:04:04+00:00 and more",
                                 "10000-01-01T00:00:00Z",
                                 "2026-12-23T11:04:04." + std::string(70, '1'),
                                 std::string("2026-12-23\0T11:04:04Z", 21)};
    for (const std::string& c : cases) {
        SCOPED_TRACE(c.substr(0, 40));
        EXPECT_FALSE(parseDateTime(c, "en-US"));
    }
}

TEST(DateText, FormatsWholeSecondsAndTheServiceForm) {
    EXPECT_EQ(formatDateTime(kNoon + 9'999'999), "2026-12-23 11:04:04");
    EXPECT_EQ(isoUtc(kNoon + 1'234'567), "2026-12-23T11:04:04.123456+00:00");
    EXPECT_EQ(formatDateTime(0), "0001-01-01 00:00:00");
    EXPECT_EQ(*parseDateTime(isoUtc(kNoon + 10), "de-DE"), kNoon + 10) << "reads back what the fake service writes";
}

TEST(DateText, ReadsEveryYearOnTheSameCalendarItWritesIn) {
    // Dates are ticks on the proleptic Gregorian calendar; a reader that switched to the Julian
    // calendar before 1582 read such dates days away from what they say.
    const Ticks cases[] = {0, 142'630'416'000'000'000 /* 0452-12-23 12:00 */,
                           499'158'720'000'000'000 /* 1582-10-10, in the days the reform skipped */, kNoon};
    for (const Ticks t : cases) {
        SCOPED_TRACE(isoUtc(t));
        for (const char* culture : {"en-US", "de-DE"}) {
            const auto back = parseDateTime(isoUtc(t), culture);
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, t);
        }
    }
    EXPECT_EQ(*parseDateTime("1/2/01, 3:04:05 AM", "en-US"), *parseDateTime("2001-01-02T03:04:05Z", "en-US"));
}
