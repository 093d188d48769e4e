#pragma once
// The cannon game's running flag, reset when the scene opens.

#include "platform/scene.h"

namespace casino::cannon {

class CanonLogic final : public platform::Component {
public:
    struct Shared {
        bool GameStartedCannon = false;  ///< bool, a game is running (stake taken, not lost or taken); initial false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    void start() override { shared.GameStartedCannon = false; }
};

inline CanonLogic::Shared CanonLogic::shared{};

}  // namespace casino::cannon
