#pragma once
// The bet reader: turns the text of the scene's bet field into the shared bet every frame.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class BetTower final : public platform::Component {
public:
    struct Shared {
        float betTower =
            0;  ///< float, the current bet in balance units (>= 0.01 once read, 0 after the back key); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// The scene's bet field (scene data).
    platform::InputField* betText = nullptr;

    /// Reads the field once before the scene's first input: a play tap in the scene's first
    /// frame takes the bet the field shows, not the one left from the scene before.
    void start() override { update(); }
    void update() override;

    /// The smallest bet the reader accepts.
    static constexpr float kMinBet = 0.01f;

private:
    std::string last_failed_;  ///< the text whose parse failure was last reported
    bool failing_ = false;     ///< the last frame's text did not parse
};

inline BetTower::Shared BetTower::shared{};

}  // namespace casino
