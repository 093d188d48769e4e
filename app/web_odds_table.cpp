// Run at build time under Node.js by the browser build: writes the profile tab's odds figures
// as a C++ table for the page, so that the page's first lobby frame does not work them out.
// The figures come from this very code built for the browser, so they are the ones the page
// would have worked out itself, to the last bit (hexadecimal floating point).
//   node casino-odds-table.js OUT.cpp

#include <cstdio>
#include <string>

#include "app/odds_games.h"

namespace {

/// A raw string literal whose delimiter no title holds.
std::string literal(const std::string& s) { return "R\"casino(" + s + ")casino\""; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: casino-odds-table OUT.cpp\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Written by casino-odds-table (app/web_odds_table.cpp) at build time; not edited by hand.\n"
                 "#include <optional>\n#include <vector>\n\n#include \"core/history/recorder.h\"\n\n"
                 "namespace casino::app {\n\n"
                 "const std::vector<history::TheoreticalReturn>& builtTheoreticalReturns() {\n"
                 "    static const std::vector<history::TheoreticalReturn> table = {\n");
    for (const casino::history::TheoreticalReturn& r : casino::app::theoreticalReturns()) {
        std::fprintf(out, "        {%s, %s, ", literal(r.scene).c_str(), literal(r.title).c_str());
        if (r.rtp) std::fprintf(out, "std::optional<double>(%a)", *r.rtp);
        else std::fprintf(out, "std::nullopt");
        std::fprintf(out, ", %s},\n", r.simulated ? "true" : "false");
    }
    std::fprintf(out, "    };\n    return table;\n}\n\n}  // namespace casino::app\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
