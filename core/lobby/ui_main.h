#pragma once
// The title scene's component.

#include "platform/scene.h"

namespace casino {

/// The title scene's component.
class UIMain final : public platform::Component {
public:
    void start() override;  // no automatic rotation into the portrait orientations
    /// Loads the scene with build index 1 (bound to the play button).
    void StartGame();
};

}  // namespace casino
