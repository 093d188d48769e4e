/*
 * Appends the word field by field to the caller's string, keeping what it already holds and
 * putting no separator before the word.
 */
#include "games/slot/core/spin_record.h"

#include <fmt/format.h>

#include <iterator>

namespace casino::slot {

void appendSpinWord(std::string& out, std::string_view machine, int lines, int betPerLine, size_t from, size_t to,
                    const std::vector<const std::vector<int>*>& columns, int won,
                    const std::vector<std::pair<int, int>>& changedPays) {
    auto at = std::back_inserter(out);
    fmt::format_to(at, "{}:{}:{}:{}-{}:", machine, lines, betPerLine, from, to);
    // Declared outside both loops, so columns {0,1} and {2,-1} give "0,1,2,-1" with no mark
    // between reels.
    bool first = true;
    for (const std::vector<int>* column : columns)
        for (const int d : *column) {
            if (!first) out += ',';
            first = false;
            fmt::format_to(at, "{}", d);
        }
    fmt::format_to(at, ":{}", won);
    // An empty list adds nothing after won; {3,50} and {4,80} add ":3=50,4=80".
    for (size_t i = 0; i < changedPays.size(); ++i)
        fmt::format_to(at, "{}{}={}", i == 0 ? ':' : ',', changedPays[i].first, changedPays[i].second);
}

}  // namespace casino::slot
