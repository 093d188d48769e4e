#pragma once
// `Scatters`: the themed slot's three progressive jackpots. They creep up by chance every
// frame, are kept in the store, and a jackpot win resets the one it paid.

#include <array>
#include <string_view>

#include "platform/random.h"
#include "platform/scene.h"

namespace casino::slot {

class Slot;

class Scatters final : public platform::Component {
public:
    /// The ticker's generator in `engine().generators`: its draws come every frame, so on the
    /// shared one they would decide which values the reels get next.
    static constexpr std::string_view kTickerGenerator = "ticker";

    std::array<int, 3> scatters{1000, 10000, 100000};       ///< the current jackpots
    std::array<int, 3> scatterResets{1000, 10000, 100000};  ///< what each restarts from
    Slot* slot = nullptr;
    platform::Random* ticker = nullptr;

    void start() override;
    void update() override;

    int GetScatter(int i) const;
    void ResetScatter(int i);
};

}  // namespace casino::slot
