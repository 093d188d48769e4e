/*
 * Turns floats into text with a separator the caller passes in. That separator is read off a
 * sample formatted by the device locale. The pattern form counts in whole hundredths, while the
 * general form lets to_chars pick the digits and then swaps its point.
 */
#include "core/kit/number_text.h"

#include <charconv>
#include <cmath>

namespace casino::kit {

char decimalSeparator(const platform::Locale& locale) {
    // "0.00" always has its separator right after the first digit.
    const std::string sample = locale.format00(0.5f);
    return sample.size() > 1 && sample[1] == ',' ? ',' : '.';
}

bool formatHashDotHash(float v, char separator, std::string& out) {
    if (!std::isfinite(v)) return false;
    // Scaled as a double: 1.005f is just under 1.005, giving 100.49... and so 100, where a float
    // product would round up to 100.5 and give 101.
    const double cents = std::round(std::fabs(static_cast<double>(v)) * 100.0);
    if (cents >= 9e15) return false;  // beyond exact integers: no money amount gets there
    const auto whole = static_cast<long long>(cents / 100.0);
    const int frac = static_cast<int>(cents - static_cast<double>(whole) * 100.0);
    out.clear();
    // Leaves before the sign is written, so -0.004 gives an empty text, not "-".
    if (cents == 0) return true;
    if (v < 0) out.push_back('-');
    if (whole > 0) {
        char buf[24];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole);
        (void)ec;
        out.append(buf, end);
    }
    if (frac > 0) {
        out.push_back(separator);
        out.push_back(static_cast<char>('0' + frac / 10));
        if (frac % 10) out.push_back(static_cast<char>('0' + frac % 10));
    }
    return true;
}

std::string formatGeneral(float v, char separator) {
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    for (char& c : s)
        if (c == '.') c = separator;
    return s;
}

}  // namespace casino::kit
