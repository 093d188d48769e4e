#pragma once
// The lobby's notice that this run is not being saved: another copy of the game owns the
// data folder, the saved game could not be read (and is left as it was), or the device's
// storage refuses to keep anything (a browser's full quota or private window).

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
    /// Only the browser says this one.
    static constexpr std::string_view kNotKept = i18n::kLobbyTexts[3].english;

    // Scene data.
    platform::GameObject* banner = nullptr;  ///< shown only while saves are off
    platform::Text* text = nullptr;

    /// The copy and the store are decided once per lobby load (the store is tried again by
    /// the lobby load itself); the device's storage can refuse at any save, so that one is
    /// followed every frame, as a flag read.
    void start() override;
    void update() override;

private:
    void show();
    std::string_view shown_;
};

}  // namespace casino
