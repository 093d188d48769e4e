/*
 * Supplies the section's texts in the device language and translates finished English verdict
 * lines. For a verdict it works backwards: the line is matched against the English patterns, its
 * figures are cut out, and they are filled into the translated text. Lines made of several parts
 * are split first and joined again afterwards.
 */
#include "core/rounds/rounds_texts.h"

#include <span>
#include <vector>

#include "i18n/language.h"

namespace casino::rounds {

// The enum value is the index into the table, so RoundsText and kRoundsTexts must keep the same
// order.
std::string_view roundsText(RoundsText t) {
    return i18n::sectionTexts(i18n::deviceLanguage(), i18n::kAllTranslated, kRoundsSection,
                              kRoundsTexts)[static_cast<unsigned>(t)];
}

namespace {

/// Whether `line` reads as `pattern`, each "{}" standing for a run of characters up to the
/// pattern's next fixed text; the runs go to `figures`.
bool matchLine(std::string_view pattern, std::string_view line, std::vector<std::string_view>& figures) {
    // Drops figures left by a pattern that matched only in part.
    figures.clear();
    size_t at = 0;
    for (size_t from = 0;;) {
        const size_t slot = pattern.find("{}", from);
        const std::string_view fixed = pattern.substr(from, slot == std::string_view::npos ? slot : slot - from);
        if (line.substr(at, fixed.size()) != fixed) return false;
        at += fixed.size();
        // The last fixed text must also end the line; a longer line is no match.
        if (slot == std::string_view::npos) return at == line.size();
        from = slot + 2;
        const size_t next = pattern.find("{}", from);
        const std::string_view after = pattern.substr(from, next == std::string_view::npos ? next : next - from);
        // A figure runs to the first occurrence of the next fixed text, or to the line's end if
        // none follows. For "the rules pay {}" and "the rules pay 2.50", the fixed part takes 14
        // characters and the figure is "2.50". Two slots with nothing between them can never
        // match, as the first takes everything.
        const size_t end = after.empty() ? line.size() : line.find(after, at);
        if (end == std::string_view::npos || end == at) return false;
        figures.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::string fillSpan(std::string_view text, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(text.size() + 32);
    auto next = values.begin();
    for (size_t at = 0; at < text.size();) {
        const size_t slot = text.find("{}", at);
        // Once the values run out, the rest is copied with its remaining "{}" as they are.
        if (slot == std::string_view::npos || next == values.end()) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, slot - at));
        out.append(*next++);
        at = slot + 2;
    }
    for (; next != values.end(); ++next) {
        out += ' ';
        out.append(*next);
    }
    return out;
}
}  // namespace

namespace {
std::string verdictPart(std::string_view english, std::vector<std::string_view>& figures) {
    // Everything from Matches to the table's end is tried as a verdict and the first match wins,
    // so labels belong before Matches.
    for (unsigned i = static_cast<unsigned>(RoundsText::Matches); i < kRoundsTexts.size(); ++i) {
        if (!matchLine(kRoundsTexts[i].english, english, figures)) continue;
        return fillSpan(roundsText(static_cast<RoundsText>(i)), figures);
    }
    return std::string(english);
}
}  // namespace

std::string verdictText(std::string_view english) {
    std::vector<std::string_view> figures;
    std::string out;
    for (;;) {
        // The split comes before matching, so a verdict pattern must not itself contain "; ".
        const size_t cut = english.find("; ");
        out += verdictPart(english.substr(0, cut), figures);
        if (cut == std::string_view::npos) return out;
        out += "; ";
        english.remove_prefix(cut + 2);
    }
}

std::string fillEach(std::string_view text, std::initializer_list<std::string_view> values) {
    return fillSpan(text, {values.begin(), values.size()});
}

}  // namespace casino::rounds
