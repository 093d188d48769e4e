// Money formats and the bet field's parser. The parser sees whatever the player types, every
// frame, so its rejections matter as much as its results.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "platform/locale.h"

using platform::Locale;

// Checks how Locale turns floats into text and text into floats, both in the fixed en-US form and
// in the form of a device culture, and how it picks that culture and upper-cases by it. Most tests
// walk a table of cases, with a trace naming the failing row. Round-trip tests feed the
// formatters' output back to the matching parser. The environment tests use a fixture, because the
// culture is taken from variables that the whole process shares.
TEST(LocaleF2, FormatsTheExactValueWithTwoDecimalsAndNoGrouping) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0.00"},
        {1234.5f, "1234.50"},
        {100000000.0f, "100000000.00"},
        {-3.14159f, "-3.14"},
        {57.0f, "57.00"},
        {0.125f, "0.12"},  // an exact tie rounds to even
        {0.375f, "0.38"},
        {2.675f, "2.67"},  // the float is 2.67499995...
        {0.005f, "0.00"},  // the float is 0.00499999988...
        {-0.001f, "-0.00"},
        {16777216.0f, "16777216.00"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Locale::f2(c.v), c.text);
    }
    // The largest finite float is written with all 39 digits, not shortened or put in exponent
    // form.
    EXPECT_EQ(Locale::f2(3.4028235e38f), "340282346638528859811704183484516925440.00");
}

TEST(LocaleF2, ReusesTheCallersBuffer) {
    std::string out;
    // The longest result has 43 characters: a minus sign, 39 digits, the point and two decimals.
    // 64 bytes therefore hold any finite value without a new allocation.
    out.reserve(64);
    const char* before = out.data();
    Locale::formatF2(-3.4028235e38f, out);
    // The same data pointer shows that the string was refilled in place.
    EXPECT_EQ(out.data(), before);
    EXPECT_EQ(out, "-340282346638528859811704183484516925440.00");
    Locale::formatF2(1.5f, out);
    EXPECT_EQ(out, "1.50") << "a shorter value replaces the longer one";
}

TEST(LocaleFormat00, UsesTheDeviceCulturesSeparator) {
    struct Case {
        const char* culture;
        float v;
        const char* text;
    };
    // 2.675f gives "2.68" here but "2.67" from f2. This format first rounds to seven digits,
    // 2.675000, and then to two decimals, while f2 rounds the exact value just below the tie.
    const Case cases[] = {
        {"en-US", 12.5f, "12.50"},          {"de-DE", 12.5f, "12,50"},
        {"ru-RU", 12.5f, "12,50"},          {"de-DE", 1234.5f, "1234,50"},  // the pattern has no grouping
        {"fr-FR", -1.5f, "-1,50"},          {"en-US", 0.0f, "0.00"},
        {"en-US", 2.675f, "2.68"},  // rounded from the float's seven digits
        {"de-DE", 1.0e9f, "1000000000,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        EXPECT_EQ(Locale(c.culture).format00(c.v), c.text);
    }
    // A culture whose default digits are not western still shows 0-9.
    const std::string arabic = Locale("ar-EG").format00(3.25f);
    // Only the decimals are looked for, so the test does not depend on which separator the culture
    // uses.
    EXPECT_NE(arabic.find("25"), std::string::npos) << arabic;
    // These two bytes are the Arabic-Indic digit three in UTF-8.
    EXPECT_EQ(arabic.find("\xD9\xA3"), std::string::npos) << arabic;
}

TEST(LocaleParse, AcceptsTheNumbersABetFieldHolds) {
    struct Case {
        std::string text;
        float v;
    };
    // Length alone is no reason to reject: 500 zeros before a 7 still give 7. Values too small for
    // a float become zero and are accepted, unlike those too large, which the next test expects to
    // be refused.
    const Case cases[] = {
        {"12.5", 12.5f},
        {"  12.5\t\n", 12.5f},
        {"+3", 3.0f},
        {"-3", -3.0f},
        {"1,234.5", 1234.5f},
        {"1,000,000", 1000000.0f},
        {"1,2,3", 123.0f},  // group separators are not checked for position
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"-2.5e+1", -25.0f},
        {"0001", 1.0f},
        {std::string(500, '0') + "7", 7.0f},
        {"0." + std::string(500, '0') + "1", 0.0f},  // underflow rounds to zero
        {"1e-60", 0.0f},
        {"340282346638528859811704183484516925440", 3.4028235e38f},
        {"0.1", 0.1f},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters because some cases are over 500 long.
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto got = Locale::parseEnUs(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.v);
    }
}

TEST(LocaleParse, RejectsTextThatIsNotAFiniteFloat) {
    // 3.5e38 lies just above the largest float, about 3.4028e38. The case with an embedded NUL
    // passes its length, since a plain literal would end at the NUL and become the valid text "1".
    const std::string cases[] = {
        "",
        " ",
        "-",
        "+",
        ".",
        "-.",
        "abc",
        "12a",
        "1 2",
        "1.2.3",
        "--1",
        "+-1",
        ",5",
        "1,234.5,6",
        "1e",
        "1e+",
        "e5",
        "0x10",
        "Infinity",
        "-Infinity",
        "infinity",
        "inf",
        "NaN",
        "nan",
        "\xe2\x88\x9e",
        "1e40",
        "-1e39",
        "3.5e38",
        "1e99999999999999999999",
        std::string(500, '9'),
        std::string("1\0", 2),
        "\xff\xfe",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c.substr(0, 40));
        EXPECT_FALSE(Locale::parseEnUs(c).has_value());
    }
}

TEST(LocaleParse, ArbitraryBytesNeverCrashOrYieldNonFinite) {
    // The fixed seed gives the same 20000 strings on each run, so a failure can be repeated.
    std::mt19937 gen(1);
    // The letters can spell "inf" and "NaN", and the last two bytes are not valid UTF-8 on their
    // own.
    const char alphabet[] = "0123456789+-.,eE \tinfaINF\x80\xff";
    for (int i = 0; i < 20000; ++i) {
        std::string s(gen() % 24, ' ');
        // The - 1 leaves out the literal's terminating NUL.
        for (char& ch : s) ch = alphabet[gen() % (sizeof alphabet - 1)];
        const auto v = Locale::parseEnUs(s);
        if (v) {
            ASSERT_TRUE(std::isfinite(*v)) << s;
        }
    }
}

TEST(LocaleParse, F2TextParsesBackToTheSameCents) {
    for (float v : {0.01f, 12.34f, 99999.99f, -7.5f}) {
        const auto back = Locale::parseEnUs(Locale::f2(v));
        ASSERT_TRUE(back);
        // Text is compared, not floats, because two decimals need not hold the whole value:
        // 99999.99f is really 99999.9921875.
        EXPECT_EQ(Locale::f2(*back), Locale::f2(v));
    }
}

TEST(LocaleParseDevice, UsesTheCulturesSeparators) {
    struct Case {
        const char* culture;
        const char* text;
        std::optional<float> v;
    };
    // In de-DE the point groups and the comma is decimal, so "1,2,3", which the en-US parser reads
    // as 123, is refused. The narrow-space literal is split in two because the digits after it
    // would otherwise be taken into the hex escape.
    const Case cases[] = {
        {"de-DE", "1.234,5", 1234.5f},
        {"de-DE", "12,50", 12.5f},
        {"de-DE", "1,2,3", std::nullopt},  // two decimal separators
        {"de-DE", "-0,5e1", -5.0f},
        {"fr-FR", "1 234,5", 1234.5f},  // a typed space groups too
        {"fr-FR",
         "1\xE2\x80\xAF"
         "234,5",
         1234.5f},  // the culture's own narrow space
        {"ru-RU", "0,25", 0.25f},
        {"en-US", "1,234.5", 1234.5f},
        {"de-DE", "Infinity", std::nullopt},
        {"de-DE", ",", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        // Comparing optionals covers both outcomes, a value or a refusal.
        EXPECT_EQ(Locale(c.culture).parse(c.text), c.v);
    }
}

TEST(LocaleParseDevice, ReadsBackWhatFormat00Wrote) {
    for (const char* culture : {"en-US", "de-DE", "fr-FR", "ru-RU", "pt-BR", "hi-IN"}) {
        SCOPED_TRACE(culture);
        Locale loc(culture);
        for (float v : {0.0f, 1.5f, -12.25f, 123456.78f}) {
            const auto back = loc.parse(loc.format00(v));
            ASSERT_TRUE(back) << loc.format00(v);
            // The float itself may change on the way. 123456.78f keeps seven digits and is written
            // as 123456.80, which then has to format the same again.
            EXPECT_EQ(loc.format00(*back), loc.format00(v));
        }
    }
}

// Clears the three locale variables before each test and puts them back afterwards, so neither the
// developer's settings nor an earlier test affects the result.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // The value is copied because later setenv or unsetenv calls can invalidate getenv's
            // pointer. A variable that was not set is kept as nullopt, so that it is unset again
            // and not left empty.
            saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(n);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < 3; ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    // Listed from highest to lowest priority. saved_ and the values array in the test below follow
    // the same order by index.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, DeviceCultureComesFromTheFirstVariableSet) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* culture;
        const char* language;
    };
    // The encoding and the @ modifier are dropped and the underscore becomes a hyphen. C and POSIX
    // count as set and mean en-US, so POSIX in LC_ALL hides de_DE in LANG.
    const Case cases[] = {
        {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de-DE", "de"},
        {nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", "ru-RU", "ru"},
        {nullptr, nullptr, "pt_BR", "pt-BR", "pt"},
        {nullptr, nullptr, "sr_RS@latin", "sr-RS", "sr"},
        {nullptr, nullptr, "C.UTF-8", "en-US", "en"},
        {"POSIX", nullptr, "de_DE", "en-US", "en"},
        {nullptr, nullptr, nullptr, "en-US", "en"},
        {"", "", "it_IT", "it-IT", "it"},  // empty means unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        const char* values[3] = {c.lc_all, c.lc_messages, c.lang};
        // Each case sets or unsets all three variables, so nothing carries over from the case
        // before.
        for (size_t i = 0; i < 3; ++i) {
            if (values[i]) setenv(kNames[i], values[i], 1);
            else unsetenv(kNames[i]);
        }
        // Built inside the loop, after the variables are in place, since this constructor takes
        // its culture from them.
        Locale loc;
        EXPECT_EQ(loc.deviceCulture(), c.culture);
        EXPECT_EQ(loc.language(), c.language);
    }
}

TEST_F(LocaleEnvironment, ExplicitTagWinsAndCanBeChanged) {
    // LANG names another language, so "ru" below can only come from the tag.
    setenv("LANG", "de_DE.UTF-8", 1);
    Locale loc("ru");
    EXPECT_EQ(loc.language(), "ru");
    loc.setDeviceCulture("de-DE");
    EXPECT_EQ(loc.format00(0.5f), "0,50");
}

TEST(LocaleUpper, FollowsTheCulturesCaseRules) {
    // One letter can become two, so the result may have more letters than the input.
    EXPECT_EQ(Locale("de-DE").toUpper("straße"), "STRASSE");
    EXPECT_EQ(Locale("tr-TR").toUpper("istanbul"), "\xC4\xB0STANBUL");  // dotted capital I
    EXPECT_EQ(Locale("en-US").toUpper("istanbul"), "ISTANBUL");
    EXPECT_EQ(Locale("ru-RU").toUpper("привет"), "ПРИВЕТ");
    EXPECT_EQ(Locale("en-US").toUpper(""), "");
}
