// Reading a machine file: a small typed reader over nlohmann-json that names the field it
// stands on in every message, then the playability checks.
//
// Sections: the reader, enumerations and colours, the records, the checks, files.

#include "games/slot/config/slot_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/files.h"

namespace casino::slot {

namespace {

using nlohmann::json;

// ---------------------------------------------------------------- the reader

/// A refusal that names the field: "symbols[2].weight: expected a whole number".
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets the typed readers end on a call to it without a return value. The exception
// travels up to parseSlotMachine, which catches it and puts the machine's name in front.
[[noreturn]] void fail(const std::string& field, const std::string& why) { throw FieldError(field + ": " + why); }

// The base is empty for the top level, so a field there reads "spinTime" and not ".spinTime";
// deeper ones read "credits.persistant".
std::string join(const std::string& base, std::string_view member) {
    return base.empty() ? std::string(member) : base + "." + std::string(member);
}
// The index counts from 0, as in the JSON list. Together with join it builds paths such as
// "symbols[2].info.link".
std::string at(const std::string& base, size_t i) { return fmt::format("{}[{}]", base, i); }

// Accepts any JSON number whose value is whole and fits an int: 5, 5.0 and 1e3 (read as 1000)
// pass, while 2.5, "5" and true are refused.
int readInt(const json& v, const std::string& field) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Unsigned values are compared as unsigned, because a conversion to int64_t first would
        // turn 18446744073709551615 into -1, which would pass the signed range test.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)
                                   : (v.get<int64_t>() > INT_MAX || v.get<int64_t>() < INT_MIN))
            fail(field, "whole number out of range");
        return static_cast<int>(v.get<int64_t>());
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range first: converting a double beyond every integer is undefined.
        if (d <= INT_MAX && d >= INT_MIN && d == std::trunc(d)) return static_cast<int>(d);
    }
    // Fractions and floats outside the int range end here too, so 3e9 gets this message while
    // 3000000000, stored as an integer, gets "whole number out of range".
    fail(field, "expected a whole number");
}

// Takes integers as well as fractions, so a time may be written as 2 or 2.0.
float readFloat(const json& v, const std::string& field) {
    if (!v.is_number()) fail(field, "expected a number");
    const double d = v.get<double>();
    // The bound lies well below the largest float (about 3.4e38), so narrowing the double cannot
    // yield an infinity. Later range checks can therefore count on finite values from a file.
    if (!std::isfinite(d) || d > 1e30 || d < -1e30) fail(field, "number out of range");
    return static_cast<float>(d);
}

// There is no conversion from numbers: 0 and 1 are refused, as are the strings "true" and "false".
bool readBool(const json& v, const std::string& field) {
    if (!v.is_boolean()) fail(field, "expected true or false");
    return v.get<bool>();
}

std::string readString(const json& v, const std::string& field) {
    if (!v.is_string()) fail(field, "expected a string");
    return v.get<std::string>();
}

// Hands back the same value it was given, not a copy, so the result lives only as long as the
// parsed document.
const json& readArray(const json& v, const std::string& field) {
    if (!v.is_array()) fail(field, "expected a list");
    return v;
}

// Each element is read under its own path, so a bad third entry is reported as "pays[2]" and not
// as the whole list. An empty list is accepted and gives an empty vector.
std::vector<int> readInts(const json& v, const std::string& field) {
    std::vector<int> out;
    const json& a = readArray(v, field);
    for (size_t i = 0; i < a.size(); ++i) out.push_back(readInt(a[i], at(field, i)));
    return out;
}

std::vector<bool> readBools(const json& v, const std::string& field) {
    std::vector<bool> out;
    const json& a = readArray(v, field);
    for (size_t i = 0; i < a.size(); ++i) out.push_back(readBool(a[i], at(field, i)));
    return out;
}

/// Calls `fn(value, field)` when the object has the member.
template <class Fn>
void member(const json& obj, std::string_view name, const std::string& base, Fn&& fn) {
    // A missing member leaves the target untouched, which is how the defaults of the config
    // structs survive. A member that is present but null still reaches `fn`, and the typed readers
    // refuse it.
    auto it = obj.find(name);
    if (it != obj.end()) fn(*it, join(base, name));
}

// Only the root object has an empty path, so "(file)" stands in for a name in its message.
void checkObject(const json& v, const std::string& field) {
    if (!v.is_object()) fail(field.empty() ? "(file)" : field, "expected an object");
}

// ---------------------------------------------------------------- enumerations and colours

template <class E, size_t N>
E readEnum(const json& v, const std::string& field, const std::pair<std::string_view, E> (&names)[N]) {
    // A value may be given by number or by name. The number must match an entry of the table, so a
    // cast can never produce an enumerator the table lacks. A float such as 1.0 does not count as
    // a number here and fails as "expected a string".
    if (v.is_number_integer()) {
        const int i = readInt(v, field);
        for (auto& [n, e] : names)
            if (static_cast<int>(e) == i) return e;
        fail(field, fmt::format("no value {}", i));
    }
    const std::string s = readString(v, field);
    for (auto& [n, e] : names)
        if (n == s) return e;
    // Lists the accepted spellings, so "top" for a link position yields: unknown value "top" (one
    // of Top, Mid, Bottom). The comparison is case-sensitive.
    std::string known;
    for (auto& [n, e] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    fail(field, fmt::format("unknown value \"{}\" (one of {})", s, known));
}

// These tables are the only source for both the name and the number form: an enumerator without a
// row here cannot be used in a machine file, and changing a spelling breaks the files that use it.
constexpr std::pair<std::string_view, pRNGs> kRngNames[] = {{"RngNative", pRNGs::RngNative},
                                                            {"RngMersenneTwister", pRNGs::RngMersenneTwister},
                                                            {"RngCrypto", pRNGs::RngCrypto}};
constexpr std::pair<std::string_view, SetsType> kSetNames[] = {
    {"normal", SetsType::normal}, {"scatter", SetsType::scatter}, {"anywhere", SetsType::anywhere}};
constexpr std::pair<std::string_view, LinkPosition> kLinkNames[] = {
    {"Top", LinkPosition::Top}, {"Mid", LinkPosition::Mid}, {"Bottom", LinkPosition::Bottom}};
constexpr std::pair<std::string_view, platform::Ease> kEaseNames[] = {
    {"Linear", platform::Ease::Linear},          {"InSine", platform::Ease::InSine},
    {"OutSine", platform::Ease::OutSine},        {"InOutSine", platform::Ease::InOutSine},
    {"InQuad", platform::Ease::InQuad},          {"OutQuad", platform::Ease::OutQuad},
    {"InOutQuad", platform::Ease::InOutQuad},    {"InCubic", platform::Ease::InCubic},
    {"OutCubic", platform::Ease::OutCubic},      {"InOutCubic", platform::Ease::InOutCubic},
    {"InBack", platform::Ease::InBack},          {"OutBack", platform::Ease::OutBack},
    {"InOutBack", platform::Ease::InOutBack},    {"InElastic", platform::Ease::InElastic},
    {"OutElastic", platform::Ease::OutElastic},  {"InOutElastic", platform::Ease::InOutElastic},
    {"InBounce", platform::Ease::InBounce},      {"OutBounce", platform::Ease::OutBounce},
    {"InOutBounce", platform::Ease::InOutBounce}};

// Two notations are accepted: a list of channels in 0..1, or a hex string. Both give the same
// Color, and alpha is 1 when left out.
platform::Color readColor(const json& v, const std::string& field) {
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) fail(field, "expected [r, g, b] or [r, g, b, a]");
        // Starts at all ones so that a list of three leaves the fourth channel, alpha, opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            c[i] = readFloat(v[i], at(field, i));
            if (c[i] < 0 || c[i] > 1) fail(at(field, i), "expected a channel in 0..1");
        }
        return {c[0], c[1], c[2], c[3]};
    }
    const std::string s = readString(v, field);
    // The lengths 7 and 9 include the '#'. The digits have to be verified before the conversion
    // below, because std::stoi throws std::invalid_argument on a non-digit, which parseSlotMachine
    // does not catch, and would quietly read "1g" as 1.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        fail(field, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    // Reads the two hex digits at position i and scales 0..255 to 0..1. For "#ff8000", ch(1) is
    // 255/255 = 1, ch(3) is 128/255, about 0.502, and ch(5) is 0.
    auto ch = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
    return {ch(1), ch(3), ch(5), s.size() == 9 ? ch(7) : 1.0f};
}

platform::Vec2 readSize(const json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 2) fail(field, "expected [width, height]");
    const platform::Vec2 s{readFloat(v[0], at(field, 0)), readFloat(v[1], at(field, 1))};
    // Zero is excluded on both axes while 100 itself is allowed: [1, 0] fails and [100, 0.5]
    // passes.
    if (!(s.x > 0) || !(s.y > 0) || s.x > 100 || s.y > 100) fail(field, "expected a size above 0 and at most 100");
    return s;
}

// ---------------------------------------------------------------- the records

SlotSymbolInfo readInfo(const json& v, const std::string& f) {
    // Starts from a default record and overwrites just the members given. Whether a link or clamp
    // makes sense is not judged here, since that needs the full symbol list; checkPlayable does it
    // afterwards.
    checkObject(v, f);
    SlotSymbolInfo i;
    member(v, "active", f, [&](const json& x, const std::string& n) { i.active = readBool(x, n); });
    member(v, "link", f, [&](const json& x, const std::string& n) { i.link = readInt(x, n); });
    member(v, "linkName", f, [&](const json& x, const std::string& n) { i.linkName = readString(x, n); });
    member(v, "linked", f, [&](const json& x, const std::string& n) { i.linked = readBool(x, n); });
    member(v, "linkPosition", f,
           [&](const json& x, const std::string& n) { i.linkPosition = readEnum(x, n, kLinkNames); });
    member(v, "isWild", f, [&](const json& x, const std::string& n) { i.isWild = readBool(x, n); });
    member(v, "clampPerReel", f, [&](const json& x, const std::string& n) { i.clampPerReel = readInt(x, n); });
    member(v, "clampTotal", f, [&](const json& x, const std::string& n) { i.clampTotal = readInt(x, n); });
    // This number survives only in the top-level "symbolInfo" list. For a record inside "symbols",
    // readSymbols overwrites it with the position in that list.
    member(v, "symbolIndex", f, [&](const json& x, const std::string& n) { i.symbolIndex = readInt(x, n); });
    member(v, "perReelFrequency", f, [&](const json& x, const std::string& n) { i.perReelFrequency = readBool(x, n); });
    return i;
}

SymbolLook readLook(const json& v, const std::string& f) {
    SymbolLook look;
    // A null entry keeps its place in the list, so the indices of the symbols after it do not
    // shift. Such a slot is left out when the weights of a reel are added up.
    if (v.is_null()) {
        look.present = false;
        return look;
    }
    if (v.is_string()) {  // the plain form: a template name the scene registers
        look.name = v.get<std::string>();
        if (look.name.empty()) look.present = false;
        return look;
    }
    checkObject(v, f);
    member(v, "name", f, [&](const json& x, const std::string& n) { look.name = readString(x, n); });
    member(v, "sprite", f, [&](const json& x, const std::string& n) { look.sprite = readString(x, n); });
    // Read after "sprite" and stored in the same field, so the glyph wins when both are given. The
    // "emoji:" prefix tells it apart from a plain sprite name.
    member(v, "glyph", f, [&](const json& x, const std::string& n) { look.sprite = "emoji:" + readString(x, n); });
    member(v, "size", f, [&](const json& x, const std::string& n) { look.size = readSize(x, n); });
    member(v, "background", f, [&](const json& x, const std::string& n) { look.background = readString(x, n); });
    member(v, "winbox", f, [&](const json& x, const std::string& n) { look.winbox = readString(x, n); });
    // A background, winbox or size alone does not make a symbol: there must be something to draw
    // or a template to look up.
    if (look.name.empty() && look.sprite.empty())
        fail(f, "a symbol needs a \"name\" (a template) or a \"sprite\" / \"glyph\"");
    return look;
}

// Appends one entry per list element to four parallel lists of the config, so index i means the
// same symbol in each of them. Sets and links refer to symbols by that index.
void readSymbols(const json& arr, const std::string& f, SlotConfig& c, bool& weights, bool& infos, bool& perReel) {
    const json& a = readArray(arr, f);
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string fi = at(f, i);
        SymbolLook look = readLook(a[i], fi);
        // Happens for an object that gave a sprite or glyph but no name: the fourth element
        // becomes "Symbol3". An absent slot stays nameless.
        if (look.present && look.name.empty()) look.name = fmt::format("Symbol{}", i);
        // Entries written as a plain string or null have no place for a weight and keep this 0. A
        // machine that lists its symbols that way needs "symbolFrequencies" or checkPlayable
        // refuses it because the weights add up to 0.
        int weight = 0;
        SlotSymbolInfo info;
        FrequencyWrapper reel;
        if (a[i].is_object()) {
            bool flagGiven = false;  // the info's own perReelFrequency decides when it has one
            member(a[i], "weight", fi, [&](const json& x, const std::string& n) {
                weight = readInt(x, n);
                weights = true;
            });
            member(a[i], "info", fi, [&](const json& x, const std::string& n) {
                info = readInfo(x, n);
                infos = true;
                flagGiven = x.contains("perReelFrequency");
            });
            // Must come after "info", which replaces the whole record and would wipe the flag set
            // here. Giving reelWeights alone switches the symbol to per-reel drawing, but an
            // explicit "perReelFrequency": false in the info stays false and the common weight
            // counts.
            member(a[i], "reelWeights", fi, [&](const json& x, const std::string& n) {
                reel.freq = readInts(x, n);
                if (!flagGiven) info.perReelFrequency = true;
                perReel = true;
            });
        }
        // Set last so that the position in the list always wins over a symbolIndex written in the
        // info.
        info.symbolIndex = static_cast<int>(i);
        c.symbolPrefabs.push_back(std::move(look));
        c.symbolFrequencies.push_back(weight);
        c.symbolInfo.push_back(std::move(info));
        c.reelFrequencies.push_back(std::move(reel));
    }
}

// Fills three parallel lists, one entry per set in each: the set, its pays and its name.
// checkPlayable insists on equal lengths because it indexes the pays by set number.
void readSets(const json& arr, const std::string& f, SlotConfig& c) {
    const json& a = readArray(arr, f);
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string fi = at(f, i);
        checkObject(a[i], fi);
        SetsWrapper set;
        PaysWrapper pays;
        // The fallback name counts from 0, so an unnamed first set is "Set0".
        std::string name = fmt::format("Set{}", i);
        member(a[i], "name", fi, [&](const json& x, const std::string& n) { name = readString(x, n); });
        member(a[i], "type", fi,
               [&](const json& x, const std::string& n) { set.typeofSet = readEnum(x, n, kSetNames); });
        member(a[i], "symbols", fi, [&](const json& x, const std::string& n) { set.symbols = readInts(x, n); });
        member(a[i], "allowWilds", fi, [&](const json& x, const std::string& n) { set.allowWilds = readBool(x, n); });
        member(a[i], "explicitOrder", fi,
               [&](const json& x, const std::string& n) { set.explicitOrder = readBool(x, n); });
        member(a[i], "pays", fi, [&](const json& x, const std::string& n) { pays.pays = readInts(x, n); });
        member(a[i], "anticipate", fi, [&](const json& x, const std::string& n) { pays.anticipate = readBools(x, n); });
        member(a[i], "paySound", fi, [&](const json& x, const std::string& n) { pays.paySound = readString(x, n); });
        member(a[i], "anticipationSound", fi,
               [&](const json& x, const std::string& n) { pays.anticipationSound = readString(x, n); });
        // A set without anticipation flags anticipates nothing.
        if (pays.anticipate.empty()) pays.anticipate.assign(pays.pays.size(), false);
        c.symbolSets.push_back(std::move(set));
        c.setPays.push_back(std::move(pays));
        c.symbolSetNames.push_back(std::move(name));
    }
}

// Converts the document without judging ranges: a reel count of -3 gets through here and is
// refused by checkPlayable. `machineName` is only the starting value of the name, which a "name"
// member replaces.
SlotMachine readMachine(const json& j, std::string_view machineName) {
    checkObject(j, "");
    SlotMachine m;
    m.name = std::string(machineName);
    SlotConfig& c = m.slot;
    // An empty base makes join return the bare member name for top-level fields.
    const std::string root;
    member(j, "name", root, [&](const json& x, const std::string& n) { m.name = readString(x, n); });
    member(j, "debugMode", root, [&](const json& x, const std::string& n) { c.debugMode = readBool(x, n); });
    member(j, "activeRNG", root, [&](const json& x, const std::string& n) { c.activeRNG = readEnum(x, n, kRngNames); });
    member(j, "reelHeight", root, [&](const json& x, const std::string& n) { c.reelHeight = readInt(x, n); });
    member(j, "reelIndent", root, [&](const json& x, const std::string& n) { c.reelIndent = readInt(x, n); });
    member(j, "numberOfReels", root, [&](const json& x, const std::string& n) { c.numberOfReels = readInt(x, n); });
    member(j, "horizontalReelPaddingPercent", root,
           [&](const json& x, const std::string& n) { c.horizontalReelPaddingPercent = readFloat(x, n); });
    member(j, "verticalSymbolPaddingPercent", root,
           [&](const json& x, const std::string& n) { c.verticalSymbolPaddingPercent = readFloat(x, n); });
    member(j, "spinTime", root, [&](const json& x, const std::string& n) { c.spinTime = readFloat(x, n); });
    member(j, "spinTimeIncPerReel", root,
           [&](const json& x, const std::string& n) { c.spinTimeIncPerReel = readFloat(x, n); });
    member(j, "spinTimeScatterAnticipation", root,
           [&](const json& x, const std::string& n) { c.spinTimeScatterAnticipation = readFloat(x, n); });
    member(j, "spinningSpeed", root, [&](const json& x, const std::string& n) { c.spinningSpeed = readFloat(x, n); });
    member(j, "easeOutTime", root, [&](const json& x, const std::string& n) { c.easeOutTime = readFloat(x, n); });
    member(j, "reelEase", root, [&](const json& x, const std::string& n) { c.reelEase = readEnum(x, n, kEaseNames); });
    member(j, "usePool", root, [&](const json& x, const std::string& n) { c.usePool = readBool(x, n); });
    member(j, "displayLineBoxes", root,
           [&](const json& x, const std::string& n) { c.displayLineBoxes = readInt(x, n); });
    member(j, "lineboxPrefab", root, [&](const json& x, const std::string& n) { c.lineboxPrefab = readString(x, n); });

    bool weights = false, infos = false, perReel = false;
    member(j, "symbols", root,
           [&](const json& x, const std::string& n) { readSymbols(x, n, c, weights, infos, perReel); });
    // The parallel-list forms replace what the per-symbol form gave.
    member(j, "symbolFrequencies", root,
           [&](const json& x, const std::string& n) { c.symbolFrequencies = readInts(x, n); });
    member(j, "freeSpinWeights", root,
           [&](const json& x, const std::string& n) { c.freeSpinFrequencies = readInts(x, n); });
    // Replaces every record taken from "symbols", not just the members given. A flag switched on
    // by reelWeights is lost unless the record here repeats perReelFrequency, and symbolIndex is
    // not filled from the position.
    member(j, "symbolInfo", root, [&](const json& x, const std::string& n) {
        c.symbolInfo.clear();
        const json& a = readArray(x, n);
        for (size_t i = 0; i < a.size(); ++i) c.symbolInfo.push_back(readInfo(a[i], at(n, i)));
    });
    // The outer list runs over symbols and the inner one over reels, so reelFrequencies[i].freq[r]
    // is the weight of symbol i on reel r. The list does not switch perReelFrequency on; that flag
    // has to come from the symbol's info.
    member(j, "reelFrequencies", root, [&](const json& x, const std::string& n) {
        c.reelFrequencies.clear();
        const json& a = readArray(x, n);
        for (size_t i = 0; i < a.size(); ++i) c.reelFrequencies.push_back({readInts(a[i], at(n, i))});
    });
    member(j, "sets", root, [&](const json& x, const std::string& n) { readSets(x, n, c); });
    // Each inner list is one pay line, holding a row number for each reel from the first on.
    member(j, "lines", root, [&](const json& x, const std::string& n) {
        const json& a = readArray(x, n);
        for (size_t i = 0; i < a.size(); ++i) c.lines.push_back({readInts(a[i], at(n, i))});
    });
    member(j, "betsPerLine", root, [&](const json& x, const std::string& n) {
        const json& a = readArray(x, n);
        for (size_t i = 0; i < a.size(); ++i) {
            const std::string fi = at(n, i);
            BetsWrapper b;
            // The short form: 5 means the same as {"value": 5}, with canBet left at its default. A
            // number such as 1.5 also takes this branch and is then refused by readInt.
            if (a[i].is_number()) {
                b.value = readInt(a[i], fi);
            } else {
                checkObject(a[i], fi);
                member(a[i], "value", fi, [&](const json& y, const std::string& k) { b.value = readInt(y, k); });
                member(a[i], "canBet", fi, [&](const json& y, const std::string& k) { b.canBet = readBool(y, k); });
            }
            c.betsPerLine.push_back(b);
        }
    });
    // Nested sections pass their own path as the base, so a wrong type inside is reported as
    // "credits.persistant".
    member(j, "credits", root, [&](const json& x, const std::string& n) {
        checkObject(x, n);
        member(x, "persistant", n, [&](const json& y, const std::string& k) { m.credits.persistant = readBool(y, k); });
        member(x, "betPerLineDefaultIndex", n,
               [&](const json& y, const std::string& k) { m.credits.betPerLineDefaultIndex = readInt(y, k); });
    });
    member(j, "compute", root, [&](const json& x, const std::string& n) {
        checkObject(x, n);
        member(x, "payHighestLineWinOnly", n,
               [&](const json& y, const std::string& k) { m.compute.payHighestLineWinOnly = readBool(y, k); });
    });
    member(j, "wins", root, [&](const json& x, const std::string& n) {
        checkObject(x, n);
        member(x, "showWinTime", n, [&](const json& y, const std::string& k) { m.wins.showWinTime = readFloat(y, k); });
        member(x, "delayBetweenShowingWins", n,
               [&](const json& y, const std::string& k) { m.wins.delayBetweenShowingWins = readFloat(y, k); });
    });
    // The look of the lines is kept apart from "lines", which holds the rows they run through.
    member(j, "lines_style", root, [&](const json& x, const std::string& n) {
        checkObject(x, n);
        SlotLinesSettings& l = m.lines;
        member(x, "linesEnabled", n, [&](const json& y, const std::string& k) { l.linesEnabled = readBool(y, k); });
        member(x, "linesZorder", n, [&](const json& y, const std::string& k) { l.linesZorder = readFloat(y, k); });
        member(x, "linesShader", n, [&](const json& y, const std::string& k) { l.linesShader = readString(y, k); });
        member(x, "payLineWidth", n, [&](const json& y, const std::string& k) { l.payLineWidth = readFloat(y, k); });
        member(x, "strokeWidth", n, [&](const json& y, const std::string& k) { l.strokeWidth = readFloat(y, k); });
        member(x, "payLineColor1", n, [&](const json& y, const std::string& k) { l.payLineColor1 = readColor(y, k); });
        member(x, "payLineColor2", n, [&](const json& y, const std::string& k) { l.payLineColor2 = readColor(y, k); });
        member(x, "strokeColor", n, [&](const json& y, const std::string& k) { l.strokeColor = readColor(y, k); });
    });
    (void)weights;
    (void)infos;
    (void)perReel;
    return m;
}

}  // namespace

// ---------------------------------------------------------------- the checks

namespace {

// Serves as the upper bound for values that have only a lower one.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

/// One value that must lie in [lo, hi]; a NaN lies in no range.
struct RangeCheck {
    // Views, not copies: the texts must outlive the check. That holds for the string literals
    // passed in this file.
    std::string_view field;
    double value;
    double lo;
    double hi;
    std::string_view why;
};

/// The first check in `checks` that fails, as "field: why"; the order is the order reported.
std::optional<std::string> firstOutOfRange(std::initializer_list<RangeCheck> checks) {
    // Testing for "inside" and negating it is what catches a NaN; asking whether the value is
    // below lo or above hi would be false for it and let it pass.
    for (const RangeCheck& r : checks)
        if (!(r.value >= r.lo && r.value <= r.hi)) return fmt::format("{}: {}", r.field, r.why);
    return std::nullopt;
}

}  // namespace

// Returns the first problem found, or nothing when the machine can be played. The order of the
// checks matters: the later ones index lists and divide by values whose sizes and ranges the
// earlier ones have established, so a new check belongs after those it relies on.
std::optional<std::string> checkPlayable(const SlotMachine& m) {
    const SlotConfig& c = m.slot;
    auto bad = [](std::string_view field, std::string_view why) {
        return std::optional<std::string>(fmt::format("{}: {}", field, why));
    };
    // Reel count and spinningSpeed come first because everything below loops over the one or
    // divides by the other. reelIndent is tested twice, by itself and through the rows it leaves:
    // height 5 with indent 2 leaves one row and passes, while indent 3 leaves -1 and fails.
    if (auto why = firstOutOfRange({
            {"numberOfReels", static_cast<double>(c.numberOfReels), 1, 32, "expected 1 to 32 reels"},
            {"reelIndent", static_cast<double>(c.reelIndent), 0, kNoLimit, "expected 0 or more hidden rows"},
            {"reelHeight", static_cast<double>(c.reelHeight), 1, 64, "expected 1 to 64 rows"},
            {"reelIndent", static_cast<double>(c.visibleRows()), 1, kNoLimit,
             "leaves no visible row (reelHeight - 2 x reelIndent must be at least 1)"},
            {"spinningSpeed", c.spinningSpeed, 0.001f, 10, "expected 0.001 to 10 seconds per step"},
            {"easeOutTime", c.easeOutTime, 0, 10, "expected 0 to 10 seconds"},
        }))
        return why;
    // reelSpinTime takes reel numbers from 1, unlike the weight loops below, which count from 0
    // and add 1 in their messages.
    for (int r = 1; r <= c.numberOfReels; ++r) {
        const float t = c.reelSpinTime(r);
        if (!(t >= c.spinningSpeed))
            return bad("spinTime",
                       fmt::format("reel {} would turn {:.3f} s, less than one step of spinningSpeed", r, t));
        // Spin time divided by seconds per step is the number of steps. At 0.05 s per step, a reel
        // turning for 300 s would make 6000 steps and is refused.
        if (t / c.spinningSpeed > 5000)
            return bad("spinTime", fmt::format("reel {} would turn more than 5000 steps", r));
    }
    // A machine without symbols is not refused here; the checks on weights and links are skipped
    // when n is 0.
    const size_t n = c.symbolPrefabs.size();
    // Sizes a machine never needs are refused before they cost memory or time.
    if (auto why = firstOutOfRange({
            {"horizontalReelPaddingPercent", c.horizontalReelPaddingPercent, 0, 1000, "expected 0 to 1000"},
            {"verticalSymbolPaddingPercent", c.verticalSymbolPaddingPercent, 0, 1000, "expected 0 to 1000"},
            {"symbols", static_cast<double>(n), 0, 256, "at most 256 symbols"},
            {"lines", static_cast<double>(c.lines.size()), 0, 1000, "at most 1000 pay lines"},
            {"betsPerLine", static_cast<double>(c.betsPerLine.size()), 0, 100, "at most 100 bet steps"},
        }))
        return why;
    // Must precede the loop below, which reads symbolFrequencies[i] for every symbol without a
    // bounds test of its own.
    if (n > 0 && c.symbolFrequencies.size() != n)
        return bad("symbolFrequencies", fmt::format("has {} weights for {} symbols", c.symbolFrequencies.size(), n));
    // Too few records are fine, as the missing ones count as defaults; too many would describe
    // symbols that do not exist.
    if (c.symbolInfo.size() > n && n > 0)
        return bad("symbolInfo", fmt::format("has {} records for {} symbols", c.symbolInfo.size(), n));
    // Gives a default record for an index past the end of the list, so the checks below need no
    // case for a short "symbolInfo".
    auto info = [&](size_t i) { return i < c.symbolInfo.size() ? c.symbolInfo[i] : SlotSymbolInfo{}; };
    for (size_t i = 0; i < n; ++i) {
        const std::string f = fmt::format("symbols[{}]", i);
        if (c.symbolFrequencies[i] < 0) return bad(f + ".weight", "a weight cannot be negative");
        const SlotSymbolInfo si = info(i);
        // Only symbols that draw by reel need the list. Extra entries beyond the reel count are
        // allowed but must not be negative either. The total further down indexes freq by reel and
        // relies on the length proved here.
        if (si.perReelFrequency) {
            if (i >= c.reelFrequencies.size() ||
                c.reelFrequencies[i].freq.size() < static_cast<size_t>(c.numberOfReels))
                return bad(f + ".reelWeights",
                           fmt::format("needs one weight for each of the {} reels", c.numberOfReels));
            for (int w : c.reelFrequencies[i].freq)
                if (w < 0) return bad(f + ".reelWeights", "a weight cannot be negative");
        }
        // A Top part ends a chain and needs no link of its own. Every other linked part must point
        // at a symbol with index 1 or higher, so symbol 0 can never be the target of a link.
        if (si.linked && si.linkPosition != LinkPosition::Top) {
            if (si.link < 1 || static_cast<size_t>(si.link) >= n)
                return bad(
                    f + ".info.link",
                    "a linked part below the top must name the symbol drawn above it (1 or more, within the symbols)");
            // Follow the chain: it must end with a Top part within as many steps as there are symbols.
            size_t cur = i, steps = 0;
            // With Bottom 3 linking to Mid 2 and Mid 2 to Top 1, cur goes 3, 2, 1 and the loop
            // ends after two steps. An unlinked symbol ends it as well.
            while (true) {
                const SlotSymbolInfo ci = info(cur);
                if (!ci.linked || ci.linkPosition == LinkPosition::Top) break;
                if (ci.link < 1 || static_cast<size_t>(ci.link) >= n)
                    return bad(fmt::format("symbols[{}].info.link", cur), "breaks the chain of a linked symbol");
                cur = static_cast<size_t>(ci.link);
                // A chain without repeats has fewer steps than there are symbols, so passing n
                // proves a circle. If 1 links to 2 and 2 back to 1 in a machine of four symbols,
                // the fifth step is refused; without the counter the loop would never end.
                if (++steps > n) return bad(f + ".info.link", "the chain of links never reaches a Top part");
            }
        }
    }
    // Every reel must be able to draw: a positive total and a symbol no rule can refuse.
    if (n > 0) {
        for (int r = 0; r < c.numberOfReels; ++r) {
            // Wider than int so that the sum cannot overflow before it is compared: up to 256
            // weights of INT_MAX fit easily.
            long long total = 0;
            bool drawable = false;
            for (size_t i = 0; i < n; ++i) {
                const SlotSymbolInfo si = info(i);
                const int w =
                    si.perReelFrequency ? c.reelFrequencies[i].freq[static_cast<size_t>(r)] : c.symbolFrequencies[i];
                // The weight of an absent slot counts neither towards the total nor as something
                // to draw.
                if (!c.symbolPrefabs[i].present) continue;
                total += w;
                // A clamp below 1 means no limit per reel. Clamped symbols and linked Top or Mid
                // parts still add to the total, but none of them can be the one symbol that is
                // certain to be available.
                if (w > 0 && si.active && si.clampPerReel < 1 &&
                    !(si.linked && si.linkPosition != LinkPosition::Bottom))
                    drawable = true;
            }
            if (total > INT_MAX / 2)
                return bad("symbolFrequencies",
                           fmt::format("the weights of reel {} add up past {}", r + 1, INT_MAX / 2));
            if (total < 1) return bad("symbolFrequencies", fmt::format("the weights of reel {} add up to 0", r + 1));
            // A separate case from a zero total: weights of 10 and 20 add up to 30, yet if both
            // symbols are clamped the reel has nothing it can always fall back on.
            if (!drawable)
                return bad(
                    "symbolFrequencies",
                    fmt::format("reel {} has no active symbol with a weight that no clamp or link can refuse", r + 1));
        }
    }
    // The free-spin table is optional, and an empty one skips this block. When given it must cover
    // every symbol, absent slots included, since it is matched by index.
    if (!c.freeSpinFrequencies.empty()) {
        if (c.freeSpinFrequencies.size() != n)
            return bad("freeSpinWeights",
                       fmt::format("has {} weights for {} symbols", c.freeSpinFrequencies.size(), n));
        long long total = 0;
        bool drawable = false;
        for (size_t i = 0; i < n; ++i) {
            const int w = c.freeSpinFrequencies[i];
            if (w < 0) return bad(fmt::format("freeSpinWeights[{}]", i), "a weight cannot be negative");
            const SlotSymbolInfo si = info(i);
            // The free spins replace the one weight of each symbol; per-reel weights would
            // go on drawing as in the base game, and the table would not be what plays.
            if (si.perReelFrequency && w > 0)
                return bad(fmt::format("freeSpinWeights[{}]", i),
                           "a symbol with per-reel weights cannot have a free-spin weight");
            // Comes after the tests for negative and per-reel weights, so those hold for absent
            // slots too.
            if (!c.symbolPrefabs[i].present) continue;
            total += w;
            if (w > 0 && si.active && si.clampPerReel < 1 && !(si.linked && si.linkPosition != LinkPosition::Bottom))
                drawable = true;
        }
        if (total > INT_MAX / 2) return bad("freeSpinWeights", fmt::format("the weights add up past {}", INT_MAX / 2));
        // Covers a total of 0 as well, because a drawable symbol has a weight above 0; that is why
        // there is no separate test as for the reels.
        if (!drawable) return bad("freeSpinWeights", "no active symbol has a weight that no clamp or link can refuse");
    }
    // Sets and their pays.
    if (c.symbolSets.size() > 64) return bad("sets", "at most 64 sets");
    // The loop below reads setPays[s] for each set, so unequal lengths have to be refused before
    // it.
    if (c.setPays.size() != c.symbolSets.size())
        return bad("setPays", fmt::format("has {} pay tables for {} sets", c.setPays.size(), c.symbolSets.size()));
    if (c.symbolSetNames.size() != c.symbolSets.size())
        return bad("symbolSetNames",
                   fmt::format("has {} names for {} sets", c.symbolSetNames.size(), c.symbolSets.size()));
    for (size_t s = 0; s < c.symbolSets.size(); ++s) {
        const std::string f = fmt::format("sets[{}]", s);
        const SetsWrapper& set = c.symbolSets[s];
        // The upper limit is at least 1, so a machine without symbols may still name symbol 0 in
        // its sets. With ten symbols, 0 to 9 pass.
        for (size_t k = 0; k < set.symbols.size(); ++k)
            if (set.symbols[k] < 0 || static_cast<size_t>(set.symbols[k]) >= std::max<size_t>(n, 1))
                return bad(fmt::format("{}.symbols[{}]", f, k), fmt::format("no symbol {}", set.symbols[k]));
        if (set.symbols.size() > 1024) return bad(f + ".symbols", "at most 1024 members");
        const PaysWrapper& p = c.setPays[s];
        if (p.pays.size() > 4096) return bad(f + ".pays", "at most 4096 entries");
        // A longer table is accepted, up to the limit above; five reels need five entries or more.
        if (p.pays.size() < static_cast<size_t>(c.numberOfReels))
            return bad(f + ".pays", fmt::format("needs at least one entry per reel ({})", c.numberOfReels));
        for (int v : p.pays)
            if (v < 0 || v > 1'000'000) return bad(f + ".pays", "a pay must lie in 0 .. 1000000");
        // Only scatter sets need a flag for each pay. readSets fills in the flags only when none
        // are given, so a scatter set with five pays and two flags is refused here, while a normal
        // set with the same lists passes.
        if (set.typeofSet == SetsType::scatter && p.anticipate.size() < p.pays.size())
            return bad(f + ".anticipate", "needs one flag per entry of pays");
    }
    // Lines: one visible row per reel.
    for (size_t l = 0; l < c.lines.size(); ++l) {
        // Rows are numbered from the top or bottom hidden row on, not from the first visible one:
        // with reelHeight 5 and reelIndent 1 the valid numbers are 1, 2 and 3.
        const auto& pos = c.lines[l].positions;
        if (pos.size() != static_cast<size_t>(c.numberOfReels))
            return bad(fmt::format("lines[{}]", l),
                       fmt::format("needs one row per reel ({}), has {}", c.numberOfReels, pos.size()));
        for (size_t r = 0; r < pos.size(); ++r)
            if (pos[r] < c.reelIndent || pos[r] >= c.reelHeight - c.reelIndent)
                return bad(fmt::format("lines[{}][{}]", l, r),
                           fmt::format("row {} is not visible (visible rows are {} .. {})", pos[r], c.reelIndent,
                                       c.reelHeight - c.reelIndent - 1));
    }
    // Bets: values the credits can multiply, and one step that can be chosen.
    bool anyBet = c.betsPerLine.empty();
    for (size_t b = 0; b < c.betsPerLine.size(); ++b) {
        // The lower limit rules out free bets, and the upper one keeps the product at the end of
        // this function within long long.
        if (c.betsPerLine[b].value < 1 || c.betsPerLine[b].value > 1'000'000)
            return bad(fmt::format("betsPerLine[{}].value", b), "a bet per line must lie in 1 .. 1000000");
        // One selectable step is enough; the others may be locked. A machine without any steps
        // passes, since anyBet then starts out true.
        anyBet = anyBet || c.betsPerLine[b].canBet;
    }
    if (!anyBet) return bad("betsPerLine", "no step has canBet true");
    // A spin's total must fit the integer the credits count in: every line and every scatter
    // set paying its most at the highest bet.
    long long maxPay = 0, maxBet = 1, payers = static_cast<long long>(c.lines.size());
    // Takes the single highest pay over all sets and counts each scatter set as one more payer
    // beside the lines. This overestimates the real maximum, which is fine for an upper bound.
    for (size_t s = 0; s < c.setPays.size(); ++s) {
        for (int v : c.setPays[s].pays) maxPay = std::max<long long>(maxPay, v);
        if (c.symbolSets[s].typeofSet == SetsType::scatter) ++payers;
    }
    // Locked steps count as well, so a high bet with canBet false can still make the machine fail
    // the limit below.
    for (const BetsWrapper& b : c.betsPerLine) maxBet = std::max<long long>(maxBet, b.value);
    // A top pay of 10000, a top bet of 10000 and 20 payers make exactly 2000000000 and pass; a
    // 21st payer makes 2100000000 and fails. The limit stays under INT_MAX (2147483647). The
    // product itself cannot overflow: the earlier limits cap it at 1000000 x 1000000 x 1064.
    // Without lines or scatter sets, one payer is assumed.
    if (maxPay * maxBet * std::max<long long>(payers, 1) > 2'000'000'000LL)
        return bad("sets", "pays x bets per line x lines could pass 2000000000 in one spin");
    // Zero is allowed for both times.
    if (m.wins.showWinTime < 0 || m.wins.delayBetweenShowingWins < 0) return bad("wins", "times cannot be negative");
    return std::nullopt;
}

// The result holds either a machine or an error text, and the machine is set only after every
// check has passed. Errors carry `machineName` as given by the caller, even when the file has its
// own "name".
LoadResult parseSlotMachine(std::string_view text, std::string_view machineName) {
    LoadResult r;
    const std::string prefix = fmt::format("slot machine '{}': ", machineName);
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // A number too large for a double is an out-of-range error, not a parse error.
        r.error = prefix + "not valid JSON: " + e.what();
        return r;
    }
    // Separate from the parsing above, so that a well-formed file with a wrong value is not
    // reported as invalid JSON.
    try {
        SlotMachine m = readMachine(j, machineName);
        if (auto why = checkPlayable(m)) {
            r.error = prefix + *why;
            return r;
        }
        r.machine = std::move(m);
    } catch (const FieldError& e) {
        r.error = prefix + e.what();
    } catch (const json::exception& e) {
        // Catches what the JSON library itself throws while values are being read, so that such an
        // error also ends up as a message and does not leave this function.
        r.error = prefix + e.what();
    }
    return r;
}

// ---------------------------------------------------------------- files

LoadResult loadSlotMachine(const std::string& path) {
    // The file name without folder and extension: "slots/fruit.json" gives "fruit". It names the
    // machine in errors and is its name unless the file sets one.
    const std::string name = std::filesystem::path(path).stem().string();
    // A machine file is small: a device or a folder named by mistake is refused, not read.
    std::string text, error;
    if (!platform::readSmallFile(path, platform::kLargestInputFile, text, error)) {
        LoadResult r;
        r.error = fmt::format("slot machine '{}': {}", name, error);
        return r;
    }
    LoadResult r = parseSlotMachine(text, name);
    // Kept apart from the machine's name, which the file may override, so the file it came from
    // can still be identified.
    if (r.machine) r.machine->file = name;
    return r;
}

// The folder is chosen in this order: the environment variable at run time, the path set at build
// time, then "assets" relative to the working directory. With that last one, "fruit" becomes
// "assets/slots/fruit.json".
std::string machinePath(std::string_view name) {
#ifdef CASINO_ASSETS_DIR
    const std::string dir = CASINO_ASSETS_DIR;
#else
    const std::string dir = "assets";
#endif
    // A variable that is set but empty counts as unset; otherwise the path would start at "slots"
    // in the working directory.
    const char* env = std::getenv("CASINO_ASSETS_DIR");
    return (std::filesystem::path(env && *env ? env : dir) / "slots" / (std::string(name) + ".json")).string();
}

// Lets a caller give either a machine's name or a path. "fruit" is looked up in the assets, while
// "fruit.json" and "./fruit" are used as they are, since a dot or a slash marks a path. A machine
// name therefore cannot contain either character.
std::string machineFile(const std::string& given) {
    const bool bare = given.find('/') == std::string::npos && given.find('.') == std::string::npos;
    return bare ? machinePath(given) : given;
}

}  // namespace casino::slot
