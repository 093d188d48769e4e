#pragma once
// The lobby's notice that this run is not being saved: another copy of the game owns the
// data folder, or the saved game could not be read (and is left as it was).

#include <string_view>

#include "i18n/page_texts.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class StoreNotice final : public platform::Component {
public:
    // The English; the lobby shows them in the device language.
    static constexpr std::string_view kSecondCopy = i18n::kLobbyTexts[0].english;
    static constexpr std::string_view kUnread = i18n::kLobbyTexts[1].english;

    // Scene data.
    platform::GameObject* banner = nullptr;  ///< shown only while saves are off
    platform::Text* text = nullptr;

    /// Decided once per lobby load: the store is tried again by the lobby load itself, and
    /// can change only then.
    void start() override;
};

}  // namespace casino
