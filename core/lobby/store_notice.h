#pragma once
// The lobby's notice that this run is not being saved: another copy of the game owns the
// data folder, or the saved game could not be read (and is left as it was).

#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class StoreNotice final : public platform::Component {
public:
    static constexpr std::string_view kSecondCopy = "Another copy is running: this one saves nothing";
    static constexpr std::string_view kUnread = "The saved game could not be read: nothing is saved";

    // Scene data.
    platform::GameObject* banner = nullptr;  ///< shown only while saves are off
    platform::Text* text = nullptr;

    /// Decided once per lobby load: the store is tried again by the lobby load itself, and
    /// can change only then.
    void start() override;
};

}  // namespace casino
