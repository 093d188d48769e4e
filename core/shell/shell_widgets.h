#pragma once
// Small shell components without game rules: the offline banner, the system bars of normal
// and full-screen scenes, the advertising banner and two self-hiding objects (the
// favourites' star lives with the lobby, core/lobby/favorites.h).

#include "platform/scene.h"

namespace casino {

/// Shows `ConnectBanner` exactly while the internet is not reachable. Sits on an object
/// that stays active (not on the banner itself).
class ConnectionChecker final : public platform::Component {
public:
    platform::GameObject* ConnectBanner = nullptr;
    void update() override;
};

/// Normal scenes: leave full-screen mode, dark opaque bars, status bar shown, portrait.
class AndroidBars final : public platform::Component {
public:
    static constexpr uint32_t kBarColor = 0xFF191919;  ///< ARGB of both bars
    void onLoad() override;
};

/// The full-screen landscape slot scene: full-screen mode, both bars hidden.
class AndroidBarSlots final : public platform::Component {
public:
    void onLoad() override;
};

/// Asks the advertising provider for its banner at the bottom of the screen. The banner
/// goes again with the scene, so that scenes without room for it are never covered.
class Banner final : public platform::Component {
public:
    void start() override;
    void onDestroy() override;
};

/// Hides its own object when an animation event or a button calls `offGameobject`.
class StartIconOffer final : public platform::Component {
public:
    void offGameobject();
};

/// Hides its own object when an animation event or a button calls `Destroyer`.
class Byter final : public platform::Component {
public:
    void Destroyer();
};

}  // namespace casino
