#pragma once
// The lobby's rate-us controller.

#include <cstdint>

#include "platform/scene.h"

namespace casino {

/// The rate-us controller: shows "ttr" to a player with at least 5000 who has not rated.
class TTRController final : public platform::Component {
public:
    struct Shared {
        int32_t istapped = 0;  ///< int, copy of the stored "Tapped" flag; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    platform::GameObject* ttr = nullptr;  ///< the rate-us button (scene data)

    /// The balance from which the rate-us button shows.
    static constexpr float kShowFrom = 5000;

    void onLoad() override;  // hides ttr
    void start() override;   // reads "Tapped", shows ttr when due
};

inline TTRController::Shared TTRController::shared{};

}  // namespace casino
