#pragma once
// `Scatters`: the themed slot's three progressive jackpots. They creep up by chance every
// frame, are kept in the store, and a jackpot win resets the one it paid.

#include <array>

#include "platform/scene.h"

namespace casino::slot {

class Slot;

class Scatters final : public platform::Component {
public:
    std::array<int, 3> scatters{1000, 10000, 100000};       ///< the current jackpots
    std::array<int, 3> scatterResets{1000, 10000, 100000};  ///< what each restarts from
    Slot* slot = nullptr;

    void start() override;
    void update() override;

    int GetScatter(int i) const;
    void ResetScatter(int i);
};

}  // namespace casino::slot
