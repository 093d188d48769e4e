#pragma once
// The three multiplier labels (current, next, after next) that several cannon components
// write. Each component holds its own references to the same three labels.

#include <cstdint>

#include "platform/ui.h"

namespace casino::cannon {

struct Labels {
    platform::Text* current = nullptr;
    platform::Text* next = nullptr;
    platform::Text* afterNext = nullptr;

    /// "x0.00", then the first step of `bombs` and the step after it.
    void showStart(int32_t bombs) const;
    void show(float currentX, float nextX, float afterNextX) const;
};

}  // namespace casino::cannon
