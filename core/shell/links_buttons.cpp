/*
 * Builds the row of link icons and gives each its behaviour. A button's object name decides which
 * setting holds its address, and for two of them the device language decides too. The address is
 * looked up at each tap, whereas the icon is chosen once in `start`.
 */
#include "core/shell/links_buttons.h"

#include "core/kit/kit.h"
#include "i18n/language.h"
#include "platform/engine.h"

namespace casino {

namespace {

bool russianDevice() { return i18n::deviceLanguage() == i18n::Language::Russian; }

std::string linkSetting(std::string_view key) { return platform::engine().setting(key); }

}  // namespace

void LinksButtons::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    // Uses the same language test as `address`, so that the icon agrees with the link it opens.
    if (Spr && russianDevice() && gameObject().name() == kLinkIG) Spr->setSprite(VKSprite);
}

void LinksButtons::onPress() { kit::holdTint(Spr, true, kPressed); }

void LinksButtons::onRelease() { kit::holdTint(Spr, false); }

// Only the "IG" and "TG" names depend on the language.
std::string LinksButtons::address() const {
    const std::string& name = gameObject().name();
    if (name == kLinkIG) return linkSetting(russianDevice() ? kVkUrl : kInstagramUrl);
    if (name == kLinkTT) return linkSetting(kTikTokUrl);
    if (name == kLinkTG) return linkSetting(russianDevice() ? kTelegramRuUrl : kTelegramEnUrl);
    if (name == kLinkDiscord) return linkSetting(kDiscordUrl);
    if (name == kLinkPrivacy) return linkSetting(kPrivacyUrl);
    return {};
}

void LinksButtons::onTap() {
    const std::string url = address();
    // An empty address, from an unknown name or an empty setting, makes the tap do nothing.
    if (!url.empty()) platform::engine().url().open(url);
}

}  // namespace casino

namespace casino {

void buildLinksRow(platform::Scene& s, platform::GameObject* parent, platform::Vec2 pos, bool privacy) {
    struct Link {
        std::string_view name, icon;
    };
    static constexpr Link kLinks[] = {{kLinkIG, "link_instagram"},
                                      {kLinkTT, "link_tiktok"},
                                      {kLinkTG, "link_telegram"},
                                      {kLinkDiscord, "link_discord"}};
    platform::GameObject& row = kit::node(s, "LinksRow", parent, pos, {6.8f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -1.8, -0.6, 0.6 and 1.8, symmetric about the row, with gaps of 0.3
        // between icons 0.9 wide. The name given here is what `address` later compares.
        platform::GameObject& b =
            kit::node(s, kLinks[i].name, &row, {-1.8f + 1.2f * static_cast<float>(i), 0}, {0.9f, 0.9f});
        b.add<platform::SpriteRenderer>(kLinks[i].icon);
        b.touchable = true;
        b.add<LinksButtons>();
    }
    if (!privacy) return;
    kit::CardStyle flat;
    // Zero alpha in fill and outline leaves just the caption visible.
    flat.fill = {0, 0, 0, 0};
    flat.outline = {0, 0, 0, 0};
    flat.captionPx = 22;
    flat.captionColor = kit::kMuted;
    platform::GameObject& p = kit::card(s, kLinkPrivacy, &row, {0, -0.85f}, {3.2f, 0.5f}, "Privacy policy", flat);
    p.add<LinksButtons>();
}

}  // namespace casino
