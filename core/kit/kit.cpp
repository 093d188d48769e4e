#include "core/kit/kit.h"

#include <string>

#include "core/lobby/back_to_menu.h"
#include "core/shell/shell_widgets.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/inp_filed_contr.h"
#include "core/wallet/text_effect_logic.h"
#include "core/wallet/text_output.h"
#include "i18n/english.h"
#include "i18n/translators.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino::kit {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

View view(bool landscape) { return landscape ? View{6.4f, 3.6f} : View{3.6f, 6.4f}; }

void tint(platform::SpriteRenderer* spr, Color c) {
    if (!spr) return;
    spr->setColor(c);
    if (auto* shape = spr->gameObject().get<CardShape>()) {
        const auto times = [&c](Color b) { return Color{b.r * c.r, b.g * c.g, b.b * c.b, b.a * c.a}; };
        shape->color = times(shape->base);
        // A gradient without alpha means none; keep it that way.
        if (shape->baseBottom.a > 0) shape->gradientBottom = times(shape->baseBottom);
    }
}

GameObject& node(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject& o = s.create(std::string(name), parent);
    o.localPosition = pos;
    o.size = size;
    return o;
}

GameObject& panel(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size, Color fill, float radius) {
    GameObject& o = node(s, name, parent, pos, size);
    o.add<platform::Shape>(platform::ShapeKind::RoundedRect, fill, radius);
    return o;
}

platform::Text& label(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, std::string_view text, float px,
                      Color color, Vec2 size, platform::FontStyle style, platform::TextAlign align) {
    GameObject& o = node(s, name, parent, pos, size);
    auto& t = o.add<platform::Text>(text, px, color);
    t.style = style;
    t.align = align;
    return t;
}

platform::SpriteRenderer& sprite(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size,
                                 std::string_view spriteName) {
    GameObject& o = node(s, name, parent, pos, size);
    return o.add<platform::SpriteRenderer>(spriteName);
}

GameObject& card(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size, std::string_view caption,
                 const CardStyle& style) {
    GameObject& o = node(s, name, parent, pos, size);
    auto& shape = o.add<CardShape>(style.kind, style.fill, style.radius, style.gradientBottom);
    shape.outline = style.outline;
    shape.outlineWidth = style.outline.a > 0 ? 0.03f : 0;
    // The own sprite draws nothing; it carries the tint that presses set (see CardShape).
    o.add<platform::SpriteRenderer>();
    o.touchable = true;
    if (!caption.empty())
        label(s, std::string(name) + "Caption", &o, style.captionOffset, caption, style.captionPx, style.captionColor,
              {size.x, size.y * 0.6f}, platform::FontStyle::Bold);
    return o;
}

CardStyle goldButton() {
    CardStyle st;
    st.fill = kGold;
    st.gradientBottom = kGoldDeep;
    st.outline = {0, 0, 0, 0};
    st.radius = 0.5f;
    st.captionPx = 46;
    st.captionColor = kInk;
    return st;
}

std::string multiplierText(float x) {
    std::string s = "x";
    s += platform::Locale::f2(x);
    return s;
}

void setMultiplierText(platform::Text* label, float x, std::string& scratch) {
    if (!label) return;
    if (scratch.capacity() < 64) scratch.reserve(64);
    platform::Locale::formatF2(x, scratch);
    scratch.insert(scratch.begin(), 'x');
    label->setText(scratch);
}

void setMoneyText(platform::Text* label, float v, std::string& scratch) {
    if (!label) return;
    if (scratch.capacity() < 64) scratch.reserve(64);
    platform::Locale::formatF2(v, scratch);
    label->setText(scratch);
}

GameChrome buildGameChrome(Scene& s, std::string_view title, bool landscape) {
    auto& e = platform::engine();
    e.screen.orientation = landscape ? platform::Orientation::LandscapeLeft : platform::Orientation::Portrait;
    GameChrome c;
    c.view = view(landscape);
    const float w = c.view.halfWidth, h = c.view.halfHeight;

    GameObject& root = node(s, "Chrome", nullptr, {0, 0});
    c.root = &root;
    auto& bg = panel(s, "Background", &root, {0, 0}, {2 * w, 2 * h}, kBackground, 0);
    bg.get<platform::Shape>()->gradientBottom = kBackgroundDeep;

    const float barY = h - 0.65f;
    panel(s, "TopBar", &root, {0, barY}, {2 * w - 0.2f, 1.1f}, kPanel, 0.3f);

    CardStyle round;
    round.kind = platform::ShapeKind::Circle;
    round.fill = kPanelRaised;
    round.radius = 0.4f;
    GameObject& back = card(s, "BackButton", &root, {-w + 0.65f, barY}, {0.8f, 0.8f}, {}, round);
    back.add<BackButton>();
    sprite(s, "BackIcon", &back, {0, 0}, {0.5f, 0.5f}, "icon_back");
    c.backButton = &back;

    label(s, "Title", &root, {landscape ? 0.0f : -0.6f, barY}, title, 40, kText, {3.4f, 0.8f},
          platform::FontStyle::Bold);

    GameObject& pill = panel(s, "BalancePanel", &root, {w - 1.45f, barY}, {2.5f, 0.75f}, kBackground, 0.37f);
    pill.get<platform::Shape>()->outline = kGold;
    pill.get<platform::Shape>()->outlineWidth = 0.03f;
    sprite(s, "BalanceCoin", &pill, {-0.95f, 0}, {0.45f, 0.45f}, "emoji:🪙");
    auto& balance = label(s, "balancetext", &pill, {0.2f, 0}, "0.00", 32, kGold, {1.9f, 0.6f},
                          platform::FontStyle::Bold);
    balance.gameObject().add<TextOutput>().balancetext = &balance;
    c.balancetext = &balance;

    node(s, "BackToMenu", &root, {0, 0}).add<BackToMenu>();
    if (landscape) node(s, "AndroidBarSlots", &root, {0, 0}).add<AndroidBarSlots>();
    else node(s, "AndroidBars", &root, {0, 0}).add<AndroidBars>();
    return c;
}

BetPanel buildBetPanel(Scene& s, GameObject* parent, Vec2 pos) {
    BetPanel b;
    GameObject& root = panel(s, "BetPanel", parent, pos, {6.8f, 1.3f}, kPanel, 0.3f);
    b.root = &root;
    label(s, "BetCaption", &root, {0, 0.47f}, "BET", 20, kMuted, {2, 0.3f}, platform::FontStyle::Bold);

    GameObject& fieldObj = card(s, "InpField", &root, {0, -0.08f}, {3.2f, 0.85f}, {},
                                CardStyle{kBackground, kPanelEdge, 0.2f});
    auto& fieldText = fieldObj.add<platform::Text>(kDefaultBetText, 40, kText);
    fieldText.style = platform::FontStyle::Bold;
    auto& field = fieldObj.add<platform::InputField>();
    field.textComponent = &fieldText;
    field.setText(kDefaultBetText);
    fieldObj.add<BetTower>().betText = &field;
    b.field = &field;

    CardStyle side;
    side.fill = kPanelRaised;
    side.radius = 0.2f;
    side.captionPx = 36;
    side.captionColor = kGold;
    GameObject& halve = card(s, kHalveBet, &root, {-2.55f, -0.08f}, {1.35f, 0.85f}, "½", side);
    halve.add<InpFiledContr>().InpField = &field;
    GameObject& twice = card(s, kDoubleBet, &root, {2.55f, -0.08f}, {1.35f, 0.85f}, "x2", side);
    twice.add<InpFiledContr>().InpField = &field;
    return b;
}

GameObject& buildFloatingText(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Color color) {
    GameObject& o = node(s, name, parent, pos, {4, 0.8f});
    auto& text = o.add<platform::Text>("0.00", 52, color);
    text.style = platform::FontStyle::Bold;
    auto& logic = o.add<TextEffectLogic>();
    logic.TextEffect = &text;

    platform::AnimClip clip;
    clip.name = "TextEffect";
    clip.length = 1.0f;
    clip.tracks.push_back({"", platform::AnimProperty::LocalY, {{0, pos.y}, {1.0f, pos.y + 0.9f}}});
    clip.tracks.push_back({"", platform::AnimProperty::Alpha, {{0, 1}, {0.55f, 1}, {1.0f, 0}}});
    clip.events.push_back({0, "OnStart", [&logic] { logic.OnStart(); }});
    clip.events.push_back({1.0f, "OnEnd", [&logic] { logic.OnEnd(); }});
    o.add<platform::Animator>().addState(std::move(clip));
    o.setActive(false);
    return o;
}

platform::Text& buildBetHint(Scene& s, GameObject* parent, Vec2 pos, float width, float px) {
    auto& hint = label(s, "PaBText", parent, pos, i18n::english::kPaBText, px, kMuted, {width, 0.5f});
    hint.wrap = true;
    hint.gameObject().add<PaBTranslator>().PaBText = &hint;
    return hint;
}

FloatingTexts buildFloatingTexts(Scene& s, GameObject* parent, Vec2 pos) {
    FloatingTexts f;
    f.TextEffectLoose = &buildFloatingText(s, "TextEffectLoose", parent, pos, kLose);
    f.TextEffectWin = &buildFloatingText(s, "TextEffectWin", parent, pos, kWin);
    return f;
}

}  // namespace casino::kit
