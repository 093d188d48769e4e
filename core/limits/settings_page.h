#pragma once
// The settings page of the profile tab: sound, the reality-check interval, the session and
// daily loss limits, the cool-off and the language, each kept under its own store key; and
// the lobby's line that says when a running cool-off ends.

#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::limits {

// Object names the tests and the tour find.
inline constexpr std::string_view kSettingsButton = "SettingsBtn";
inline constexpr std::string_view kSettingsPage = "SettingsPage";
inline constexpr std::string_view kSettingsClose = "SettingsClose";
inline constexpr std::string_view kSoundSetting = "SoundSetting";
inline constexpr std::string_view kRealitySetting = "RealitySetting";
inline constexpr std::string_view kSessionField = "SessionLimitField";
inline constexpr std::string_view kSessionMessage = "SessionLimitMessage";
inline constexpr std::string_view kLossField = "LossLimitField";
inline constexpr std::string_view kLossMessage = "LossLimitMessage";
inline constexpr std::string_view kCoolOffButtons[] = {"CoolOff1h", "CoolOff24h", "CoolOff7d"};
inline constexpr std::string_view kCoolOffStatus = "CoolOffStatus";
inline constexpr std::string_view kLanguageSetting = "LanguageSetting";
inline constexpr std::string_view kCoolOffBanner = "CoolOffBanner";
inline constexpr std::string_view kCoolOffBannerText = "CoolOffBannerText";

/// Keeps the page's captions and fields in step with the settings while it shows.
class SettingsPage final : public platform::Component {
public:
    platform::Text* sound = nullptr;
    platform::Text* reality = nullptr;
    platform::InputField* session = nullptr;
    platform::Text* sessionMessage = nullptr;
    platform::InputField* loss = nullptr;
    platform::Text* lossMessage = nullptr;
    platform::Text* coolOff = nullptr;
    platform::Text* language = nullptr;

    /// The fields from the kept values, then the captions.
    void onEnable() override;
    /// The back key (Escape) closes the page, as it closes a game's panel.
    void update() override;
    /// The captions from the settings as they are now (a field keeps what was typed in it).
    void refresh();
    /// A field's text changed: the value kept, or the field's message when it is refused.
    void sessionEdited(const std::string& text);
    void lossEdited(const std::string& text);

    // The fixed captions, written in the language in force at each refresh so that a language
    // chosen on the page shows at once on the whole page.
    struct Captions {
        platform::Text* open = nullptr;  ///< the profile tab's button that opens the page
        platform::Text* title = nullptr;
        platform::Text* done = nullptr;
        platform::Text* playHeading = nullptr;
        platform::Text* sessionLimit = nullptr;
        platform::Text* lossLimit = nullptr;
        platform::Text* limitsHint = nullptr;
        platform::Text* breakHeading = nullptr;
        platform::Text* coolOffButtons[3] = {};
    } captions;
    void writeCaptions();

private:
    bool filling_ = false;  ///< the page itself is writing the fields
};

/// Shows the cool-off's end in the lobby, or nothing. The offline banner keeps its place
/// over the list; while both show, this line moves down beside it rather than over it.
class CoolOffBanner final : public platform::Component {
public:
    /// How far below its own place the line moves while the offline banner shows.
    static constexpr float kMoveUnder = 0.68f;
    platform::GameObject* banner = nullptr;
    platform::Text* text = nullptr;
    platform::GameObject* offline = nullptr;  ///< the offline banner, or null
    float homeY = 0;                          ///< the line's own height
    void start() override;
    void update() override;
};

/// The settings button at `buttonPos` in the profile list `content`.
void buildSettings(platform::Scene& s, platform::GameObject& content, platform::Vec2 buttonPos);
/// The page the button opens, a hidden root object over the whole lobby: built last, so that
/// it draws over the header and the tab bar.
void buildSettingsPage(platform::Scene& s);
/// The cool-off line over the lobby's list, at `pos`, moving out of the way of `offline`
/// (the offline banner, at the same place) while both show.
void buildCoolOffBanner(platform::Scene& s, platform::Vec2 pos, platform::GameObject* offline = nullptr);

}  // namespace casino::limits
