#pragma once
// The social and privacy link buttons. Each button carries one `LinksButtons` and is told
// apart by its object name; the addresses are settings.

#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

inline constexpr std::string_view kLinkIG = "IG";
inline constexpr std::string_view kLinkTT = "TT";
inline constexpr std::string_view kLinkTG = "TG";
inline constexpr std::string_view kLinkDiscord = "Discord";
inline constexpr std::string_view kLinkPrivacy = "PrivacyLink";

/// The settings that hold the link addresses (their defaults are installed with the game).
inline constexpr std::string_view kVkUrl = "link_vk";
inline constexpr std::string_view kInstagramUrl = "link_instagram";
inline constexpr std::string_view kTikTokUrl = "link_tiktok";
inline constexpr std::string_view kTelegramRuUrl = "link_telegram_ru";
inline constexpr std::string_view kTelegramEnUrl = "link_telegram_en";
inline constexpr std::string_view kDiscordUrl = "link_discord";
inline constexpr std::string_view kPrivacyUrl = "link_privacy";

class LinksButtons final : public platform::Component {
public:
    /// The grey of a pressed link button.
    static constexpr platform::Color kPressed = platform::Color::grey(0.735849f);

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite, taken at start-up
    std::string VKSprite = "link_vk";         ///< the icon the "IG" button shows on Russian devices

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// The address the button opens now ("" for an object name that is no link).
    std::string address() const;
};

}  // namespace casino

namespace casino {

/// A row of the four social link buttons ("IG", "TT", "TG", "Discord") centred at `pos`,
/// each a touchable icon with its `LinksButtons`; "PrivacyLink" below it when `privacy`.
void buildLinksRow(platform::Scene& s, platform::GameObject* parent, platform::Vec2 pos, bool privacy = true);

}  // namespace casino
