#pragma once
// Building blocks every scene builder shares: the palette, panels, labels and card buttons,
// and the furniture of a game scene (top bar with the way back and the balance, the bet
// panel, the two floating amount texts).
//
// Sections: palette, tint, primitives, texts, game scene furniture.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::kit {

class InfoPanel;

// ---------------------------------------------------------------- palette

/// A colour from 0xRRGGBB.
constexpr platform::Color hex(uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

inline constexpr platform::Color kBackground = hex(0x12121c);
inline constexpr platform::Color kBackgroundDeep = hex(0x0b0b12);
inline constexpr platform::Color kPanel = hex(0x1b1b2b);
inline constexpr platform::Color kPanelRaised = hex(0x25253a);
inline constexpr platform::Color kPanelEdge = hex(0x34344f);
inline constexpr platform::Color kGold = hex(0xf5c542);
inline constexpr platform::Color kGoldDeep = hex(0xc9971c);
inline constexpr platform::Color kInk = hex(0x12121c);  ///< text on gold
inline constexpr platform::Color kText = hex(0xf1f1f7);
inline constexpr platform::Color kMuted = hex(0x8d8da8);
inline constexpr platform::Color kWin = hex(0x3ddc84);
inline constexpr platform::Color kLose = hex(0xff5c6c);

/// Half extents of the camera in world units for the current orientation.
struct View {
    float halfWidth = 3.6f;
    float halfHeight = 6.4f;
};
View view(bool landscape);

// ---------------------------------------------------------------- tint

/// The grey a press gives the sprite of a play, bet, side or back button.
inline constexpr platform::Color kPressGrey = platform::Color::grey(0.6603774f);

/// A card's background shape that follows the tint of the button's own sprite, so that a
/// press greys the whole card and not only an icon. Every tint recolours it from `base` and
/// `baseBottom`, so a builder that recolours a card after creating it sets those.
class CardShape final : public platform::Shape {
public:
    /// `bottom` is the gradient's bottom colour; alpha 0 means no gradient.
    CardShape(platform::ShapeKind k, platform::Color fill, float radius, platform::Color bottom)
        : Shape(k, fill, radius), base(fill), baseBottom(bottom) {
        gradientBottom = bottom;
    }
    platform::Color base;        ///< the untinted fill
    platform::Color baseBottom;  ///< the untinted gradient bottom
};

/// Sets the sprite's tint, and the tinted colour of a `CardShape` on the same object.
/// Null-safe: a button without a sprite ignores it.
void tint(platform::SpriteRenderer* spr, platform::Color c);

/// The look of a button under the finger, for its `onPress` (held) and `onRelease` (let go):
/// `pressed` while held, white once let go. Also the look of a button switched off (held
/// true) or on. Null-safe, as `tint`.
inline void holdTint(platform::SpriteRenderer* spr, bool held, platform::Color pressed = kPressGrey) {
    tint(spr, held ? pressed : platform::Color::white());
}

/// A button that rides in a scrolling list: grey while held, and a drag that ends on it is a
/// scroll of the list, not a tap, which `scrolled()` tells its `onTap`.
class ListButton : public platform::Component {
public:
    void onLoad() override { spr_ = gameObject().get<platform::SpriteRenderer>(); }
    void onPress() override {
        pressY_ = gameObject().worldPosition().y;
        holdTint(spr_, true);
    }
    void onRelease() override { holdTint(spr_, false); }

protected:
    /// The list moved under the finger by more than the tap-versus-scroll tolerance.
    bool scrolled() const {
        const float moved = pressY_ - gameObject().worldPosition().y;
        return moved > 0.3f || moved < -0.3f;
    }

private:
    platform::SpriteRenderer* spr_ = nullptr;
    float pressY_ = 0;  ///< world y at the press
};

// ---------------------------------------------------------------- primitives

/// An empty object at `pos` (parent-local world units) with an area of `size`.
platform::GameObject& node(platform::Scene& s, std::string_view name, platform::GameObject* parent, platform::Vec2 pos,
                           platform::Vec2 size = {});

/// A rounded panel (not touchable).
platform::GameObject& panel(platform::Scene& s, std::string_view name, platform::GameObject* parent, platform::Vec2 pos,
                            platform::Vec2 size, platform::Color fill, float radius = 0.25f);

/// What a text label is, written with designated initialisers in this order:
///
///     kit::label(s, {.name = "BetCaption", .parent = &root, .pos = {0, 0.47f}, .text = "BET", .px = 20,
///                    .color = kit::kMuted, .size = {2, 0.3f}, .style = platform::FontStyle::Bold});
struct LabelDef {
    std::string_view name{};                 ///< the object's name
    platform::GameObject* parent = nullptr;  ///< null: a root object
    platform::Vec2 pos{};                    ///< parent-local world units
    std::string_view text{};                 ///< the text it opens with
    float px = 32;                           ///< font size in logical pixels
    platform::Color color = kText;
    platform::Vec2 size{6, 0.8f};  ///< the area the text lays out in, world units
    platform::FontStyle style = platform::FontStyle::Regular;
    platform::TextAlign align = platform::TextAlign::Center;
};

/// A text label as `def` describes it.
platform::Text& label(platform::Scene& s, const LabelDef& def);

/// A list section's heading ("ALL GAMES", "STATISTICS"): bold, muted, from the list's left edge
/// at height `y` of `content`.
platform::Text& sectionHeading(platform::Scene& s, platform::GameObject& content, std::string_view name, float y,
                               std::string_view text);

/// A sprite object ("emoji:🪙", "coin_heads", ...), not touchable.
platform::SpriteRenderer& sprite(platform::Scene& s, std::string_view name, platform::GameObject* parent,
                                 platform::Vec2 pos, platform::Vec2 size, std::string_view spriteName);

/// A touchable card button: a `CardShape`, an own (empty) sprite that carries the tint, and
/// an optional caption child "<name>Caption".
struct CardStyle {
    platform::Color fill = kPanel;
    platform::Color outline = kPanelEdge;
    float radius = 0.25f;
    platform::ShapeKind kind = platform::ShapeKind::RoundedRect;
    platform::Color gradientBottom{0, 0, 0, 0};
    float captionPx = 34;
    platform::Color captionColor = kText;
    platform::Vec2 captionOffset{0, 0};
};
platform::GameObject& card(platform::Scene& s, std::string_view name, platform::GameObject* parent, platform::Vec2 pos,
                           platform::Vec2 size, std::string_view caption = {}, const CardStyle& style = {});

/// The gold primary button style (play buttons).
CardStyle goldButton();
/// The green style of a take / cash-out button: the play button's shape in the win colour.
CardStyle takeButton();

/// Local y, below the screen edge, of the one of the play and take buttons not in use.
inline constexpr float kSwapHidden = -3.0f;

/// A clip of `length` seconds that slides the play button ("PlayBig") from local y
/// `playFrom` to `playTo` and the take button ("take") the other way: the take button
/// stands at 0 wherever the play button is hidden, and is hidden wherever the play button
/// stands at 0. Both are children of the animated object.
platform::AnimClip swapClip(std::string_view name, float playFrom, float playTo, float length);

// ---------------------------------------------------------------- texts

/// A multiplier as the games show it: "x" followed by the value with "f2" ("x1.94").
std::string multiplierText(float x);

/// Sets the label to "x" + the value with "f2", building the text in `scratch`: once the
/// scratch string has grown to size, a per-frame or per-step label allocates nothing.
void setMultiplierText(platform::Text* label, float x, std::string& scratch);
/// Sets the label to the amount with "f2" (no prefix), the same way.
void setMoneyText(platform::Text* label, float v, std::string& scratch);
/// Sets the label to a whole number ("150", "-5"), without allocating. Null-safe.
void setNumber(platform::Text* label, int32_t v);

// ---------------------------------------------------------------- game scene furniture

/// What `buildGameChrome` made.
struct GameChrome {
    platform::GameObject* root = nullptr;          ///< "Chrome": background, top bar
    platform::GameObject* background = nullptr;    ///< "Background", the full-screen gradient
    platform::GameObject* backButton = nullptr;    ///< "BackButton", the visible way back (a `BackButton`)
    platform::Text* title = nullptr;               ///< "Title", the scene's name in the top bar
    platform::GameObject* balancePanel = nullptr;  ///< "BalancePanel", the pill around the balance
    platform::Text* balancetext = nullptr;         ///< the balance label (with its TextOutput)
    platform::GameObject* backToMenu = nullptr;    ///< "BackToMenu", the back key's way out (a `BackToMenu`)
    platform::GameObject* bars = nullptr;          ///< "AndroidBars" or "AndroidBarSlots"
    platform::GameObject* infoButton = nullptr;    ///< "InfoButton", the "i" that opens the panel
    InfoPanel* infoPanel = nullptr;                ///< on "InfoPanel", the rules and odds, closed
    View view;
};

/// The panel of the rules and odds cards ("InfoPanel", a root drawn over the scene), closed.
InfoPanel& buildInfoPanel(platform::Scene& s, View v, bool landscape);

/// The common frame of a game scene: sets the orientation, draws the background, a top bar
/// with the visible back button ("BackButton"), the "i" of the information panel
/// ("InfoButton"), the scene title ("Title") and the balance
/// ("balancetext" with a `TextOutput`), an object "BackToMenu" for the back key, and the
/// system bars of the orientation ("AndroidBars": portrait with bars, or "AndroidBarSlots":
/// full screen).
GameChrome buildGameChrome(platform::Scene& s, std::string_view title, bool landscape = false);

/// What `buildBetPanel` made.
struct BetPanel {
    platform::GameObject* root = nullptr;   ///< "BetPanel"
    platform::InputField* field = nullptr;  ///< "InpField", read by its `BetTower`
    platform::Text* notice = nullptr;       ///< "PlayNotice" above the panel, its `PlayNotice`
};

/// The bet row: "x]2", the bet field "InpField" (an input field with a `BetTower`, typing
/// limited by `limitBetTyping`), "x2" (each button an `InpFiledContr`), and the scene's
/// `PlayNotice` line "PlayNotice" in the caption's row. Centred at `pos`, 6.8 wide.
BetPanel buildBetPanel(platform::Scene& s, platform::GameObject* parent, platform::Vec2 pos);

/// What `buildFloatingTexts` made: the inactive objects a game activates after setting
/// `BalanceMemory::shared.effectval`.
struct FloatingTexts {
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
};

/// The lose (red) and win (green) floating amounts at `pos`: each rises and fades for one
/// second, shows the amount at its start and deactivates itself at its end.
FloatingTexts buildFloatingTexts(platform::Scene& s, platform::GameObject* parent, platform::Vec2 pos);

/// One floating amount text (for games that have a single one or more than two).
platform::GameObject& buildFloatingText(platform::Scene& s, std::string_view name, platform::GameObject* parent,
                                        platform::Vec2 pos, platform::Color color);

/// The hint to place a bet to start ("PaBText", translated by its `PaBTranslator`), `width`
/// world units wide, wrapping when the language needs two lines.
platform::Text& buildBetHint(platform::Scene& s, platform::GameObject* parent, platform::Vec2 pos, float width = 6.4f,
                             float px = 26);

}  // namespace casino::kit
