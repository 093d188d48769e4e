#pragma once
// A game as the install step and the odds tool see it: its scenes, its class-level state and
// its odds entries. Each game folder exports one `entry()` (in its `entry.cpp`); `app/` keeps
// the one list of them, so adding a game is one line there.

#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/odds/odds.h"
#include "platform/scene.h"

namespace casino {

/// Takes a game's class-level state owners one by one: a game's `forEachShared(visit)` calls
/// it with each owner's class name and its `Shared` struct, which `dump` shows (through the
/// struct's `to_json`) and test fixtures reset (through its `reset()`).
class SharedSink {
public:
    virtual ~SharedSink() = default;

    template <class T>
    void operator()(std::string_view className, T& shared) {
        add(
            className, [&shared](nlohmann::json& out) { out = shared; }, [&shared] { shared.reset(); });
    }
    /// An owner that test fixtures reset and `dump` does not show.
    template <class T>
    void resetOnly(std::string_view className, T& shared) {
        add(className, {}, [&shared] { shared.reset(); });
    }

protected:
    /// `dump` is empty for an owner that `dump` does not show.
    virtual void add(std::string_view className, std::function<void(nlohmann::json&)> dump,
                     std::function<void()> reset) = 0;
};

/// One scene of a game and where it goes among the build indices.
struct SceneEntry {
    /// The scene takes the index the lobby's routing table gives it (its row's order).
    static constexpr int kRouted = -1;
    /// The scene comes after every routed scene, in the order of the game list.
    static constexpr int kAfterRoutes = -2;

    std::string_view name;
    platform::SceneBuilder build;
    int buildIndex = kRouted;  ///< a fixed index (>= 2), kRouted or kAfterRoutes
};

/// One line of the odds table (`casino rtp`) and the scene whose profile shows its return.
struct OddsEntry {
    odds::Game (*make)() = nullptr;
    std::string_view scene;  ///< empty: a variant that no scene plays with its default options
};

struct GameEntry {
    std::vector<SceneEntry> scenes;
    void (*forEachShared)(SharedSink&) = nullptr;
    std::vector<OddsEntry> odds;  ///< in the order `casino rtp --all` prints them
};

}  // namespace casino
