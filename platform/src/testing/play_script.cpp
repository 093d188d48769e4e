// The play-script interpreter behind `casino play`: one table of commands, each with its
// words, its usage line, what it does and its handler. The table also writes the help.

#include "platform/testing/play_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/testing/harness.h"

namespace platform::testing {

namespace {

using Words = std::vector<std::string>;

// Splits a line into words; double quotes group words with spaces; '#' outside quotes ends it.
Words tokenize(const std::string& line) {
    Words words;
    std::string cur;
    // `have` records that a word has begun even if it is still empty, so `""` yields an empty word
    // instead of none.
    bool quoted = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        // Inside quotes, spaces and '#' are ordinary characters and there is no escape for a
        // quote. Quotes may also sit within a word: `a"b c"d` gives `ab cd`.
        if (quoted) {
            if (ch == '"') quoted = false;
            else cur += ch;
            continue;
        }
        if (ch == '#') break;
        if (ch == '"') {
            quoted = true;
            have = true;
            continue;
        }
        // The carriage return counts as a space, so a script with Windows line endings does not
        // get it stuck to the last word.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (have) {
                words.push_back(cur);
                cur.clear();
                have = false;
            }
            continue;
        }
        cur += ch;
        have = true;
    }
    if (quoted) throw HarnessError("unterminated quote");
    // The last word has no separator after it, or was cut off by a comment, and is added here.
    if (have) words.push_back(cur);
    return words;
}

// Accepts the word only when all of it is read: "1.5x" stops before the end and is refused.
// `from_chars` does not depend on the locale, and it reads "inf" and "nan", which the finite check
// then turns away.
double number(const std::string& word, const char* what) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        throw HarnessError(fmt::format("{} '{}' is not a number", what, word));
    return v;
}

// As with `number`, leftovers are refused, so "12.5" fails at the point. A value too large for
// `long long` sets the error code and gets the same message.
long long integer(const std::string& word, const char* what) {
    long long v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end) throw HarnessError(fmt::format("{} '{}' is not a whole number", what, word));
    return v;
}

/// What a handler works on.
struct Context {
    // The references are borrowed from `runPlayScript` for the length of one run; `e` is the
    // engine of `h`, there for handlers that need no harness step.
    Harness& h;
    Engine& e;
    std::ostream& out;
};

/// One line of the table. `words` counts the words after the command: from `least` to
/// `most` (-1: no upper bound).
struct Command {
    std::string_view name;
    // `runLine` checks these bounds before it calls the handler, so a handler may index the words
    // up to `least` without looking.
    int least;
    int most;
    std::string_view usage;
    std::string_view does;
    // A plain function pointer, which a lambda without captures converts to; this lets the table
    // be `constexpr`.
    void (*run)(Context&, const Words&);
};

void ads(Context& c, const Words& w) {
    if (w[1] == "loaded" || w[1] == "none") {
        // Sets both kinds of advertisement at once: "loaded" makes both ready, "none" neither.
        c.h.ads().interstitialLoaded = c.h.ads().videoLoaded = w[1] == "loaded";
    } else if (w[1] == "finish") {
        if (!c.h.ads().finishVideo()) throw HarnessError("no rewarded video is on screen");
        // One frame runs after the video ends, so that the game has reacted before the next
        // command.
        c.h.frames(1);
    } else if (w[1] == "close") {
        if (!c.h.ads().closeAd()) throw HarnessError("no advertisement is on screen");
        c.h.frames(1);
    } else {
        throw HarnessError("usage: ads loaded|none|finish|close");
    }
}

void rng(Context& c, const Words& w) {
    // A first word that is not a number names a generator of its own ("rng dealer 1 14").
    const bool named = !std::isdigit(static_cast<unsigned char>(w[1][0])) && w[1][0] != '-' && w[1][0] != '.';
    // The table asks for only one word after the command, which is not enough when that word is a
    // name.
    if (named && w.size() < 3) throw HarnessError("usage: rng GENERATOR V1 V2 ...");
    for (size_t i = named ? 2 : 1; i < w.size(); ++i) {
        const double v = number(w[i], "value");
        if (named) c.h.queue(w[1], v);
        else c.h.queue(v);
    }
}

void pref(Context& c, const Words& w) {
    if (w[1] == "int") {
        const long long v = integer(w[3], "value");
        // Checked before narrowing, so 2147483648 is refused instead of being stored as another
        // number.
        if (v < INT32_MIN || v > INT32_MAX) throw HarnessError("int value out of the 32-bit range");
        c.e.prefs().setInt(w[2], static_cast<int32_t>(v));
    } else if (w[1] == "float") {
        c.e.prefs().setFloat(w[2], static_cast<float>(number(w[3], "value")));
    } else if (w[1] == "string") {
        c.e.prefs().setString(w[2], w[3]);
    } else {
        throw HarnessError(fmt::format("unknown pref type '{}' (int, float or string)", w[1]));
    }
}

void wait(Context& c, const Words& w) {
    const double s = number(w[1], "seconds");
    // Whole frames of 1/60 s, as many as `frames` takes: a longer wait is no wait to run.
    if (s < 0 || std::round(s / kFrame) > kMostFrames)
        throw HarnessError(
            fmt::format("wait takes 0 to {:.0f} seconds, not {}", std::floor(kMostFrames * kFrame), w[1]));
    c.h.wait(s);
}

void frames(Context& c, const Words& w) {
    const std::string& word = w[1];
    long long n = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, n);
    // On overflow `from_chars` still consumes every digit, so a count of twenty nines passes this
    // test and gets the range message below, while "12x" is refused here as no whole number.
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw HarnessError(fmt::format("frame count '{}' is not a whole number", word));
    // A count past the range is refused whole: cut down to an int it ran some other number.
    if (ec != std::errc() || n < 0 || n > kMostFrames)
        throw HarnessError(fmt::format("frames takes a count from 0 to {}, not {}", kMostFrames, word));
    c.h.frames(static_cast<int>(n));
}

// The tag is checked first, so a mistyped one changes nothing. It then goes both to the setting
// and to the locale, which keeps the two in agreement.
void lang(Context& c, const Words& w) {
    if (!Locale::isLanguageTag(w[1]))
        throw HarnessError(fmt::format("'{}' is not a language code (e.g. de, pt-BR, ru_RU.UTF-8)", w[1]));
    c.e.settings["lang"] = w[1];
    c.e.locale().setDeviceCulture(w[1]);
}

void net(Context& c, const Words& w) {
    if (w[1] == "online") c.e.internetReachable = true;
    else if (w[1] == "offline") c.e.internetReachable = false;
    else throw HarnessError("usage: net online|offline");
}

void key(Context& c, const Words& w) {
    const std::string& k = w[1];
    // Space and enter are the same play key. The length test keeps "12" from being taken for the
    // digit 1; "7" becomes 7 by subtracting '0'.
    if (k == "space" || k == "enter") c.h.key(Key::Play);
    else if (k.size() == 1 && k[0] >= '1' && k[0] <= '9') c.h.key(digitKey(k[0] - '0'));
    else throw HarnessError("usage: key space|enter|1..9");
}

// The commands in the order the help lists them.
constexpr Command kCommands[] = {
    {"scene", 1, 1, "scene NAME", "load the scene and run one frame (load and start-up hooks, first update)",
     [](Context& c, const Words& w) { c.h.load(w[1]); }},
    {"tap", 1, 1, "tap OBJ", "press, release and tap the object (a name or a path A/B/C); one frame",
     [](Context& c, const Words& w) { c.h.tap(w[1]); }},
    {"press", 1, 1, "press OBJ", "press the pointer on the object; one frame",
     [](Context& c, const Words& w) { c.h.press(w[1]); }},
    {"release", 1, 1, "release OBJ", "release the pointer over the object, not a tap; one frame",
     [](Context& c, const Words& w) { c.h.release(w[1]); }},
    {"drag", 2, 2, "drag OBJ DY", "press, move the pointer DY world units vertically, rest, release",
     [](Context& c, const Words& w) { c.h.drag(w[1], static_cast<float>(number(w[2], "distance"))); }},
    {"text", 1, 2, "text OBJ VALUE", "set the text of an input field (no value empties it)",
     [](Context& c, const Words& w) { c.h.text(w[1], w.size() == 3 ? w[2] : ""); }},
    {"slider", 2, 2, "slider OBJ VALUE", "set a slider's value",
     [](Context& c, const Words& w) { c.h.slider(w[1], static_cast<float>(number(w[2], "value"))); }},
    {"wait", 1, 1, "wait SECONDS", "advance simulated time in frames of 1/60 s (0 to 35791394 seconds)", wait},
    {"frames", 1, 1, "frames N", "run N frames of 1/60 s (0 to 2147483647)", frames},
    {"back", 0, 0, "back", "hold the back key for one frame", [](Context& c, const Words&) { c.h.back(); }},
    {"key", 1, 1, "key space|enter|1..9", "press the play key or a digit (what a tap on its button does); one frame",
     key},
    {"rng", 1, -1, "rng [GENERATOR] V1 V2 ...",
     "the next draws of the shared generator (or of the named one, e.g. dealer) return these values", rng},
    {"pref", 3, 3, "pref int|float|string KEY VALUE", "write a store value", pref},
    {"unpref", 1, 1, "unpref KEY", "remove a store value",
     [](Context& c, const Words& w) { c.e.prefs().deleteKey(w[1]); }},
    {"clock", 1, 1, "clock SECONDS", "move the device clocks by SECONDS without moving runtime time",
     [](Context& c, const Words& w) { c.e.clock.move(number(w[1], "seconds")); }},
    {"ads", 1, 1, "ads loaded|none|finish|close",
     "whether advertisements are ready; end the rewarded video watched or closed early", ads},
    {"net", 1, 1, "net online|offline", "whether the network answers", net},
    {"lang", 1, 1, "lang CODE", "the device language of the scenes loaded after it", lang},
    {"timeserver", 1, 1, "timeserver URL", "where the clock check asks for the time",
     [](Context& c, const Words& w) { c.e.settings["time_server"] = w[1]; }},
    {"dump", 0, 0, "dump", "print one line of JSON: wallet, scene, prefs, objects, state, log, ads, sounds",
     [](Context& c, const Words&) { c.out << c.h.dump().dump() << '\n'; }},
};

// Finds the command by its exact name and checks the word count before running it. The line must
// hold at least one word, which the caller ensures by skipping blank ones.
void runLine(Context& c, const Words& w) {
    for (const Command& cmd : kCommands) {
        if (cmd.name != w[0]) continue;
        // The command's own word is not counted: "tap" alone gives 0, below its least of 1, and
        // prints the usage line, while "text OBJ" gives 1 and passes.
        const int given = static_cast<int>(w.size()) - 1;
        if (given < cmd.least || (cmd.most >= 0 && given > cmd.most))
            throw HarnessError(fmt::format("usage: {}", cmd.usage));
        cmd.run(c, w);
        return;
    }
    throw HarnessError(fmt::format("unknown command '{}'", w[0]));
}

}  // namespace

std::string playScriptHelp() {
    // The longest usage line sets the column width, so the descriptions line up whatever the table
    // holds.
    size_t width = 0;
    for (const Command& cmd : kCommands) width = std::max(width, cmd.usage.size());
    std::string text = "Play script: one command per line; '#' starts a comment; names with spaces are quoted.\n";
    for (const Command& cmd : kCommands) text += fmt::format("  {:<{}}  {}\n", cmd.usage, width, cmd.does);
    return text;
}

// Runs the script line by line against one harness and stops at the first line that fails,
// returning 1; what earlier lines did stays in effect. Reaching the end returns 0.
int runPlayScript(Harness& h, std::istream& script, std::ostream& out, std::ostream& err) {
    Context c{h, h.engine(), out};
    std::string line;
    int number_of_line = 0;
    while (std::getline(script, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the script.
        ++number_of_line;
        try {
            const auto words = tokenize(line);
            if (words.empty()) continue;
            runLine(c, words);
        } catch (const std::exception& ex) {
            // Pushes out the dumps printed so far, so that they appear ahead of the error when
            // both streams go to the same terminal.
            out.flush();
            err << "line " << number_of_line << ": " << ex.what() << '\n';
            return 1;
        }
    }
    out.flush();
    return 0;
}

}  // namespace platform::testing
