#pragma once
// The four multiplier labels of the grid games and their "-" rules: the current step, the
// next one, the one after it and the top of the ladder, the top shown apart only while it
// lies beyond the third label.

#include <string>

#include "platform/ui.h"

namespace casino::grid {

/// The four labels, in their order on screen.
struct LadderLabels {
    platform::Text* current = nullptr;
    platform::Text* next = nullptr;
    platform::Text* after = nullptr;
    platform::Text* top = nullptr;
};

/// After `m` (>= 1) steps on the ladder `x[0 .. n-1]` (`x[k-1]` is paid after k steps).
/// Formats through `scratch`, so a per-frame caller allocates nothing.
void writeClimbing(const LadderLabels& l, const float* x, int n, int m, std::string& scratch);

/// Before the first step: "x0.00", the first two steps and the top; a ladder of one step
/// shows "-" for the other two.
void writeIdle(const LadderLabels& l, const float* x, int n, std::string& scratch);

}  // namespace casino::grid
