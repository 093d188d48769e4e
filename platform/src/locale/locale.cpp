// Culture-dependent text through ICU, plus the per-frame paths that must not allocate: the
// money labels (fmt into a stack buffer) and the bet field's parser (a fixed grammar, with the
// culture's separators taken from ICU once).
//
//  - device culture: tag from the constructor or the environment
//  - formatF2: invariant money format
//  - format00: the culture's "0.00"
//  - parse_number: the grammar behind parseEnUs and parse
//  - toUpper

#include "platform/locale.h"

#include <fmt/format.h>

#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace platform {

namespace {

constexpr const char* kDefaultCulture = "en-US";

/// "de_DE.UTF-8" -> "de-DE"; the C and POSIX locales mean "no preference".
std::string tag_from_posix(std::string_view v) {
    const size_t cut = v.find_first_of(".@");
    if (cut != std::string_view::npos) v = v.substr(0, cut);
    if (v.empty() || v == "C" || v == "POSIX") return {};
    std::string tag(v);
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

std::string environment_culture() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') {
            // The first variable set decides, as the C library does, even when it says "C".
            std::string tag = tag_from_posix(v);
            return tag.empty() ? kDefaultCulture : tag;
        }
    }
    return kDefaultCulture;
}

icu::Locale icu_locale(const std::string& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || loc.isBogus() || loc.getLanguage()[0] == '\0') {
        loc = icu::Locale("en", "US");
    }
    return loc;
}

std::string symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    std::string out;
    symbols.getConstSymbol(which).toUTF8String(out);
    return out;
}

bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

struct Locale::Impl {
    icu::Locale locale;
    std::unique_ptr<icu::DecimalFormat> format00;
    std::string decimal = ".";  ///< the culture's decimal separator, UTF-8
    std::string group = ",";    ///< the culture's group separator, UTF-8
    bool space_groups = false;  ///< the group separator is a kind of space: a plain one is taken too

    explicit Impl(const std::string& tag) : locale(icu_locale(tag)) {
        UErrorCode status = U_ZERO_ERROR;
        // Western digits whatever the culture's default numbering, as players type them.
        icu::Locale numbers = locale;
        numbers.setKeywordValue("numbers", "latn", status);
        status = U_ZERO_ERROR;
        auto* symbols = new icu::DecimalFormatSymbols(numbers, status);
        if (U_FAILURE(status)) {
            delete symbols;
            status = U_ZERO_ERROR;
            symbols = new icu::DecimalFormatSymbols(icu::Locale("en", "US"), status);
        }
        decimal = symbol(*symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        group = symbol(*symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
        // U+00A0 and U+202F: what people type there is an ordinary space.
        space_groups = group == "\xC2\xA0" || group == "\xE2\x80\xAF" || group == " ";
        if (decimal.empty()) decimal = ".";
        // The format adopts the symbols, also when it fails to build.
        format00 = std::make_unique<icu::DecimalFormat>(icu::UnicodeString(u"0.00"), symbols, status);
        if (U_FAILURE(status)) {
            format00.reset();
            return;
        }
        // Ties away from zero, as a cashier rounds.
        format00->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    }
};

Locale::Locale(const std::string& tag) { setDeviceCulture(tag); }

Locale::~Locale() { delete impl_; }

void Locale::setDeviceCulture(const std::string& tag) {
    std::string t = tag.empty() ? environment_culture() : tag_from_posix(tag);
    if (t.empty()) t = kDefaultCulture;
    auto* next = new Impl(t);
    delete impl_;
    impl_ = next;
    tag_ = std::move(t);
}

std::string Locale::language() const {
    const char* lang = impl_->locale.getLanguage();
    return (lang != nullptr && *lang != '\0') ? std::string(lang) : std::string("en");
}

bool Locale::isLanguageTag(std::string_view tag) {
    const size_t cut = tag.find_first_of(".@");
    const std::string_view head = tag.substr(0, cut);
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto alnum = [&alpha](char c) { return alpha(c) || (c >= '0' && c <= '9'); };
    size_t i = 0;
    while (i < head.size() && alpha(head[i])) ++i;
    if (i < 2 || i > 3) return false;  // the language subtag
    while (i < head.size()) {
        if (head[i] != '-' && head[i] != '_') return false;
        const size_t from = ++i;
        while (i < head.size() && alnum(head[i])) ++i;
        if (i - from < 1 || i - from > 8) return false;
    }
    if (cut == std::string_view::npos) return true;
    // A charset or modifier: printable, no spaces.
    for (char c : tag.substr(cut + 1))
        if (!(alnum(c) || c == '-' || c == '_' || c == '.' || c == '@')) return false;
    return true;
}

void Locale::formatF2(float v, std::string& out) {
    if (std::isnan(v)) {
        out.assign("NaN");
        return;
    }
    if (std::isinf(v)) {
        out.assign(v < 0 ? "-Infinity" : "Infinity");
        return;
    }
    // FLT_MAX has 39 integer digits: sign, digits, point and two decimals fit with room to spare.
    char buf[64];
    const auto r = fmt::format_to_n(buf, sizeof buf, "{:.2f}", v);
    out.assign(buf, std::min(r.size, sizeof buf));
}

std::string Locale::format00(float v) const {
    if (!impl_->format00 || !std::isfinite(v)) return f2(v);
    // A float holds about seven significant digits; rounding from those rather than from the
    // binary expansion makes 2.675f show as 2.68, the value the player saw being typed.
    char digits[32];
    const auto r = fmt::format_to_n(digits, sizeof digits - 1, "{:.6e}", v);
    digits[std::min(r.size, sizeof digits - 1)] = '\0';
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    impl_->format00->format(icu::StringPiece(digits), text, nullptr, status);
    if (U_FAILURE(status)) return f2(v);
    std::string out;
    text.toUTF8String(out);
    return out;
}

namespace {

/// The number grammar shared by every culture: optional surrounding white space, an optional
/// leading sign, digits with group separators (once a digit was seen) in the integer part,
/// an optional decimal separator and digits, an optional exponent. Only finite floats come
/// out; nothing else ever does, whatever the bytes.
std::optional<float> parse_number(std::string_view text, std::string_view decimal, std::string_view group,
                                  bool space_groups) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && is_white(text[b])) ++b;
    while (e > b && is_white(text[e - 1])) --e;
    const std::string_view s = text.substr(b, e - b);

    bool negative = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const size_t number_begin = i;
    auto at = [&](std::string_view sep) { return !sep.empty() && s.substr(i, sep.size()) == sep; };

    size_t digits = 0;
    bool rewrite = decimal != ".";  // from_chars knows only '.', and no group separators
    int64_t lead_exponent = 0;      // decimal exponent of the first non-zero digit, before 'e'
    bool nonzero = false;
    size_t int_significant = 0;
    while (i < s.size()) {
        if (is_digit(s[i])) {
            ++digits;
            if (s[i] != '0') nonzero = true;
            if (nonzero) ++int_significant;
            ++i;
        } else if (digits > 0 && at(group) && !at(decimal)) {
            rewrite = true;
            i += group.size();
        } else if (digits > 0 && space_groups && s[i] == ' ') {
            rewrite = true;
            ++i;
        } else {
            break;
        }
    }
    if (nonzero) lead_exponent = static_cast<int64_t>(int_significant) - 1;
    if (at(decimal)) {
        i += decimal.size();
        int64_t position = 0;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            ++digits;
            --position;
            if (!nonzero && s[i] != '0') {
                nonzero = true;
                lead_exponent = position;
            }
        }
    }
    // Also rejects "Infinity", "NaN", "-", "." and the empty text: no digit was read.
    if (digits == 0) return std::nullopt;

    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            exp_negative = s[i] == '-';
            ++i;
        }
        size_t exp_digits = 0;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            ++exp_digits;
            // Saturate: beyond this every value is out of float range either way.
            if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exp_digits == 0) return std::nullopt;
        if (exp_negative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    // Hand from_chars the bare number: no sign, '.' as the point, no group separators. A
    // stack buffer serves every text a field holds; only absurd lengths reach the heap.
    std::string_view number = s.substr(number_begin);
    char small[256];
    std::string large;
    if (rewrite) {
        const bool fits = number.size() < sizeof small;
        if (!fits) large.reserve(number.size());
        size_t n = 0;
        auto put = [&](char c) {
            if (fits) small[n++] = c;
            else large.push_back(c);
        };
        bool in_fraction = false;
        for (size_t j = 0; j < number.size();) {
            const std::string_view rest = number.substr(j);
            if (!in_fraction && rest.substr(0, decimal.size()) == decimal) {
                put('.');
                in_fraction = true;
                j += decimal.size();
            } else if (is_digit(rest[0]) || rest[0] == 'e' || rest[0] == 'E' || rest[0] == '+' || rest[0] == '-') {
                if (rest[0] == 'e' || rest[0] == 'E') in_fraction = true;
                put(rest[0]);
                ++j;
            } else if (!group.empty() && rest.substr(0, group.size()) == group) {
                j += group.size();
            } else {
                ++j;  // a space group separator
            }
        }
        number = fits ? std::string_view(small, n) : std::string_view(large);
    }

    float v = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is not a number a bet can hold.
        if (!nonzero || lead_exponent + exponent < 0) return negative ? -0.0f : 0.0f;
        return std::nullopt;
    }
    if (ec != std::errc{} || ptr != number.data() + number.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

std::optional<float> Locale::parseEnUs(std::string_view text) { return parse_number(text, ".", ",", false); }

std::optional<float> Locale::parse(std::string_view text) const {
    return parse_number(text, impl_->decimal, impl_->group, impl_->space_groups);
}

std::string Locale::toUpper(std::string_view text) const {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    u.toUpper(impl_->locale);
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace platform
