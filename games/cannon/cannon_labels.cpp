/*
 * Writes the three multiplier labels and skips a missing one; for two bombs showStart gives 0,
 * 1.94 and 3.88.
 */
#include "games/cannon/cannon_labels.h"

#include "core/kit/kit.h"
#include "games/cannon/rules.h"

namespace casino::cannon {

void Labels::showStart(int32_t bombs) const {
    const float first = firstStep(bombs);
    show(0, first, nextStep(bombs, first));
}

void Labels::show(float currentX, float nextX, float afterNextX) const {
    if (current) current->setText(kit::multiplierText(currentX));
    if (next) next->setText(kit::multiplierText(nextX));
    if (afterNext) afterNext->setText(kit::multiplierText(afterNextX));
}

}  // namespace casino::cannon
