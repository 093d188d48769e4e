// Date and time text through ICU.

#include "platform/date_text.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr size_t kLongestDate = 64;
constexpr Ticks kTicksPerMs = kTicksPerSecond / 1000;
/// Milliseconds of 0001-01-01 and of 10000-01-01 since 1970: the years a date may name.
constexpr double kFirstMs = -62'135'596'800'000.0;
constexpr double kEndMs = 253'402'300'800'000.0;

/// Parses the whole of `text` with `format` (strict, in UTC); the milliseconds since 1970.
std::optional<UDate> parseWhole(const icu::DateFormat& format, const icu::UnicodeString& text) {
    icu::ParsePosition pos(0);
    const UDate d = format.parse(text, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != text.length() || !std::isfinite(d)) return std::nullopt;
    if (d < kFirstMs || d >= kEndMs) return std::nullopt;
    return d;
}

using Formats = std::vector<std::unique_ptr<icu::DateFormat>>;

/// Long before year 1: a calendar switching from Julian to Gregorian here never switches on
/// the dates we read.
constexpr UDate kNoCalendarReform = -1e15;

void strictUtc(icu::DateFormat& f) {
    // Ticks count days on the Gregorian calendar back to year 1, as `split` does; ICU's
    // calendar is Julian before October 1582 unless told otherwise.
    std::unique_ptr<icu::Calendar> calendar(f.getCalendar()->clone());
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
        UErrorCode status = U_ZERO_ERROR;
        gregorian->setGregorianChange(kNoCalendarReform, status);
        if (U_SUCCESS(status)) f.adoptCalendar(calendar.release());
    }
    f.setLenient(false);
    f.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
}

/// The written forms every culture reads. Building an ICU format costs far more than a parse,
/// so each thread keeps its own (a format is not safe to share while it parses).
const Formats& isoFormats() {
    thread_local const Formats formats = [] {
        Formats out;
        for (const char* pattern :
             {"yyyy-MM-dd'T'HH:mm:ssXXX", "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd HH:mm:ssXXX", "yyyy-MM-dd HH:mm:ss"}) {
            UErrorCode status = U_ZERO_ERROR;
            auto f =
                std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern), icu::Locale::getRoot(), status);
            if (U_FAILURE(status)) continue;
            strictUtc(*f);
            out.push_back(std::move(f));
        }
        return out;
    }();
    return formats;
}

/// A culture's short and medium date-time forms, with plain spaces where the culture puts
/// narrow or no-break ones: people and servers type plain ones.
Formats cultureFormats(const icu::Locale& loc) {
    Formats out;
    const icu::DateFormat::EStyle styles[][2] = {{icu::DateFormat::kShort, icu::DateFormat::kMedium},
                                                 {icu::DateFormat::kShort, icu::DateFormat::kShort},
                                                 {icu::DateFormat::kMedium, icu::DateFormat::kMedium}};
    for (const auto& st : styles) {
        std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createDateTimeInstance(st[0], st[1], loc));
        if (!f) continue;
        if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get())) {
            icu::UnicodeString pattern;
            simple->toPattern(pattern);
            pattern.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(" "));
            pattern.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(" "));
            simple->applyPattern(pattern);
        }
        strictUtc(*f);
        out.push_back(std::move(f));
    }
    return out;
}

/// The forms of the few cultures this thread read lately (a device has one).
const Formats* formatsFor(const std::string& culture) {
    struct Entry {
        std::string culture;
        Formats formats;
    };
    constexpr size_t kKept = 8;
    thread_local std::vector<Entry> kept;
    for (const Entry& e : kept)
        if (e.culture == culture) return &e.formats;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale loc = icu::Locale::forLanguageTag(culture, status);
    if (U_FAILURE(status)) return nullptr;
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back({culture, cultureFormats(loc)});
    return &kept.back().formats;
}

Ticks fromMs(UDate ms) { return kUnixEpochTicks + static_cast<Ticks>(std::llround(ms)) * kTicksPerMs; }

/// Digits after the seconds' point, as ticks, and the text with them removed: ICU reads at
/// most milliseconds, a world-time service writes microseconds.
Ticks splitFraction(std::string& s) {
    const size_t t = s.find('T');
    if (t == std::string::npos) return 0;
    const size_t dot = s.find('.', t);
    if (dot == std::string::npos) return 0;
    size_t end = dot + 1;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    if (end == dot + 1 || end - dot - 1 > 9) return 0;  // left for the parser to refuse
    Ticks frac = 0;
    int digits = 0;
    for (size_t i = dot + 1; i < end && digits < 7; ++i, ++digits) frac = frac * 10 + (s[i] - '0');
    for (; digits < 7; ++digits) frac *= 10;
    s.erase(dot, end - dot);
    return frac;
}

}  // namespace

std::optional<Ticks> parseDateTime(std::string_view text, const std::string& culture) {
    if (text.empty() || text.size() > kLongestDate) return std::nullopt;
    std::string iso(text);
    const Ticks fraction = splitFraction(iso);
    const icu::UnicodeString isoText = icu::UnicodeString::fromUTF8(iso);
    for (const auto& f : isoFormats())
        if (auto d = parseWhole(*f, isoText)) return fromMs(*d) + fraction;

    const Formats* local = formatsFor(culture.empty() ? "en-US" : culture);
    if (!local) return std::nullopt;
    const icu::UnicodeString plain = icu::UnicodeString::fromUTF8(std::string(text));
    for (const auto& f : *local)
        if (auto d = parseWhole(*f, plain)) return fromMs(*d);
    return std::nullopt;
}

namespace {

struct Parts {
    int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
};

Parts split(Ticks utc) {
    // Civil date from days since 1970 (proleptic Gregorian), valid for every year 1..9999.
    const Ticks since = utc - kUnixEpochTicks;
    Ticks days = since / (86'400 * kTicksPerSecond);
    Ticks rest = since % (86'400 * kTicksPerSecond);
    if (rest < 0) {
        rest += 86'400 * kTicksPerSecond;
        --days;
    }
    Parts p;
    const int64_t z = days + 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t doe = z - era * 146'097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    p.day = doy - (153 * mp + 2) / 5 + 1;
    p.month = mp < 10 ? mp + 3 : mp - 9;
    p.year = yoe + era * 400 + (p.month <= 2 ? 1 : 0);
    const int64_t secs = rest / kTicksPerSecond;
    p.fraction = rest % kTicksPerSecond;
    p.hour = secs / 3600;
    p.minute = secs / 60 % 60;
    p.second = secs % 60;
    return p;
}

}  // namespace

std::string formatDateTime(Ticks utc) {
    const Parts p = split(utc);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::string isoUtc(Ticks utc) {
    const Parts p = split(utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}+00:00", p.year, p.month, p.day, p.hour, p.minute,
                       p.second, p.fraction / 10);
}

}  // namespace platform
