#pragma once
// Culture formatting and parsing through ICU: the invariant "en-US" money format "f2", the
// device culture's "0.00" pattern, and the device language.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Locale {
public:
    /// `tag` is a BCP 47 tag ("en-US", "de-DE", "ru"); empty picks the environment's locale.
    explicit Locale(const std::string& tag = "");
    ~Locale();
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

    /// The device culture (the one "0.00" uses).
    void setDeviceCulture(const std::string& tag);
    const std::string& deviceCulture() const { return tag_; }
    /// Two-letter language of the device culture ("en", "ru", ...).
    std::string language() const;
    /// Whether `tag` names a language: a BCP 47 tag ("de", "pt-BR", "zh-Hant-TW") or a POSIX
    /// locale name ("ru_RU.UTF-8", "sr_RS@latin"). The empty text, "C" and "POSIX" are not.
    static bool isLanguageTag(std::string_view tag);

    /// "f2" in "en-US": point as separator, no grouping, minus sign for negatives.
    /// Writes into `out` without allocating when it has capacity (per-frame labels).
    static void formatF2(float v, std::string& out);
    static std::string f2(float v) {
        std::string s;
        formatF2(v, s);
        return s;
    }

    /// The pattern "0.00" in the device culture (decimal comma where the culture has one).
    std::string format00(float v) const;

    /// Parses a number as "en-US" does (optional sign, digits with ',' group separators,
    /// '.' decimals, exponent, surrounding spaces). Returns nothing when the text is not a
    /// number or when the value is not finite as a 32-bit float.
    static std::optional<float> parseEnUs(std::string_view text);
    /// Parses in the invariant culture (same rules as en-US for the texts a bet field holds).
    static std::optional<float> parseInvariant(std::string_view text) { return parseEnUs(text); }
    /// Parses with the device culture's decimal and group separators (same grammar otherwise):
    /// in "de-DE" "1.234,5" is 1234.5. Reads back what `format00` wrote.
    std::optional<float> parse(std::string_view text) const;

    /// Upper-cases `text` in the device culture.
    std::string toUpper(std::string_view text) const;

private:
    std::string tag_;
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace platform
