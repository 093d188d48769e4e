/*
 * Turns a ladder position into label texts: the two writers pick step numbers, and one helper
 * prints the multiplier or, outside 1 to n, a dash.
 */
#include "games/common/ladder_labels.h"

#include "core/kit/kit.h"

namespace casino::grid {

namespace {

void stepOrDash(platform::Text* t, const float* x, int n, int k, std::string& scratch) {
    if (!t) return;
    if (k >= 1 && k <= n) kit::setMultiplierText(t, x[k - 1], scratch);
    else t->setText("-");
}

}  // namespace

void writeClimbing(const LadderLabels& l, const float* x, int n, int m, std::string& scratch) {
    stepOrDash(l.current, x, n, m, scratch);
    stepOrDash(l.next, x, n, m + 1, scratch);
    stepOrDash(l.after, x, n, m + 2, scratch);
    // With n = 5 and m = 2 the third label shows step 4 and the top step 5. At m = 3 the third
    // label already shows step 5, so 0 is passed to force a dash.
    stepOrDash(l.top, x, n, m + 2 < n ? n : 0, scratch);
}

void writeIdle(const LadderLabels& l, const float* x, int n, std::string& scratch) {
    if (l.current) l.current->setText("x0.00");
    stepOrDash(l.next, x, n, 1, scratch);
    if (n > 1) {
        stepOrDash(l.after, x, n, 2, scratch);
        stepOrDash(l.top, x, n, n, scratch);
    } else {
        if (l.after) l.after->setText("-");
        if (l.top) l.top->setText("-");
    }
}

}  // namespace casino::grid
