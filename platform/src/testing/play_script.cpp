// The play-script interpreter behind `casino play`.

#include "platform/testing/play_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/testing/harness.h"

namespace platform::testing {

namespace {

// Splits a line into words; double quotes group words with spaces; '#' outside quotes ends it.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"') quoted = false;
            else cur += ch;
            continue;
        }
        if (ch == '#') break;
        if (ch == '"') { quoted = true; have = true; continue; }
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (have) { words.push_back(cur); cur.clear(); have = false; }
            continue;
        }
        cur += ch;
        have = true;
    }
    if (quoted) throw HarnessError("unterminated quote");
    if (have) words.push_back(cur);
    return words;
}

double number(const std::string& word, const char* what) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        throw HarnessError(fmt::format("{} '{}' is not a number", what, word));
    return v;
}

long long integer(const std::string& word, const char* what) {
    long long v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end) throw HarnessError(fmt::format("{} '{}' is not a whole number", what, word));
    return v;
}

void need(const std::vector<std::string>& w, size_t n, const char* usage) {
    if (w.size() != n) throw HarnessError(fmt::format("usage: {}", usage));
}

void runLine(Harness& h, const std::vector<std::string>& w, std::ostream& out) {
    const std::string& cmd = w[0];
    Engine& e = h.engine();
    if (cmd == "scene") {
        need(w, 2, "scene NAME");
        h.load(w[1]);
    } else if (cmd == "tap") {
        need(w, 2, "tap OBJ");
        h.tap(w[1]);
    } else if (cmd == "press") {
        need(w, 2, "press OBJ");
        h.press(w[1]);
    } else if (cmd == "release") {
        need(w, 2, "release OBJ");
        h.release(w[1]);
    } else if (cmd == "drag") {
        need(w, 3, "drag OBJ DY");
        h.drag(w[1], static_cast<float>(number(w[2], "distance")));
    } else if (cmd == "text") {
        if (w.size() != 3 && w.size() != 2) throw HarnessError("usage: text OBJ VALUE");
        h.text(w[1], w.size() == 3 ? w[2] : "");
    } else if (cmd == "slider") {
        need(w, 3, "slider OBJ VALUE");
        h.slider(w[1], static_cast<float>(number(w[2], "value")));
    } else if (cmd == "wait") {
        need(w, 2, "wait SECONDS");
        const double s = number(w[1], "seconds");
        if (s < 0) throw HarnessError("wait needs a duration of 0 or more seconds");
        h.wait(s);
    } else if (cmd == "frames") {
        need(w, 2, "frames N");
        const long long n = integer(w[1], "frame count");
        if (n < 0) throw HarnessError("frames needs a count of 0 or more");
        h.frames(static_cast<int>(n));
    } else if (cmd == "back") {
        need(w, 1, "back");
        h.back();
    } else if (cmd == "rng") {
        if (w.size() < 2) throw HarnessError("usage: rng [GENERATOR] V1 V2 ...");
        // A first word that is not a number names a generator of its own ("rng dealer 1 14").
        const bool named = !std::isdigit(static_cast<unsigned char>(w[1][0])) && w[1][0] != '-' && w[1][0] != '.';
        if (named && w.size() < 3) throw HarnessError("usage: rng GENERATOR V1 V2 ...");
        for (size_t i = named ? 2 : 1; i < w.size(); ++i) {
            const double v = number(w[i], "value");
            if (named) h.queue(w[1], v);
            else h.queue(v);
        }
    } else if (cmd == "pref") {
        need(w, 4, "pref int|float|string KEY VALUE");
        if (w[1] == "int") {
            const long long v = integer(w[3], "value");
            if (v < INT32_MIN || v > INT32_MAX) throw HarnessError("int value out of the 32-bit range");
            e.prefs().setInt(w[2], static_cast<int32_t>(v));
        } else if (w[1] == "float") {
            e.prefs().setFloat(w[2], static_cast<float>(number(w[3], "value")));
        } else if (w[1] == "string") {
            e.prefs().setString(w[2], w[3]);
        } else {
            throw HarnessError(fmt::format("unknown pref type '{}' (int, float or string)", w[1]));
        }
    } else if (cmd == "unpref") {
        need(w, 2, "unpref KEY");
        e.prefs().deleteKey(w[1]);
    } else if (cmd == "clock") {
        need(w, 2, "clock SECONDS");
        e.clock.move(number(w[1], "seconds"));
    } else if (cmd == "ads") {
        need(w, 2, "ads loaded|none|finish|close");
        if (w[1] == "loaded" || w[1] == "none") {
            h.ads().interstitialLoaded = h.ads().videoLoaded = w[1] == "loaded";
        } else if (w[1] == "finish") {
            if (!h.ads().finishVideo()) throw HarnessError("no rewarded video is on screen");
            h.frames(1);
        } else if (w[1] == "close") {
            if (!h.ads().closeAd()) throw HarnessError("no advertisement is on screen");
            h.frames(1);
        } else {
            throw HarnessError("usage: ads loaded|none|finish|close");
        }
    } else if (cmd == "net") {
        need(w, 2, "net online|offline");
        if (w[1] == "online") e.internetReachable = true;
        else if (w[1] == "offline") e.internetReachable = false;
        else throw HarnessError("usage: net online|offline");
    } else if (cmd == "lang") {
        need(w, 2, "lang CODE");
        if (!Locale::is_language_tag(w[1]))
            throw HarnessError(fmt::format("'{}' is not a language code (e.g. de, pt-BR, ru_RU.UTF-8)", w[1]));
        e.settings["lang"] = w[1];
        e.locale().set_device_culture(w[1]);
    } else if (cmd == "timeserver") {
        need(w, 2, "timeserver URL");
        e.settings["time_server"] = w[1];
    } else if (cmd == "dump") {
        need(w, 1, "dump");
        out << h.dump().dump() << '\n';
    } else {
        throw HarnessError(fmt::format("unknown command '{}'", cmd));
    }
}

}  // namespace

int runPlayScript(Harness& h, std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    int number_of_line = 0;
    while (std::getline(script, line)) {
        ++number_of_line;
        try {
            const auto words = tokenize(line);
            if (words.empty()) continue;
            runLine(h, words, out);
        } catch (const std::exception& ex) {
            out.flush();
            err << "line " << number_of_line << ": " << ex.what() << '\n';
            return 1;
        }
    }
    out.flush();
    return 0;
}

}  // namespace platform::testing
