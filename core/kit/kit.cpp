/*
 * Builds scene objects in code: small builders create one object each, and larger ones combine
 * them into a game's top bar, information panel, bet row and floating amounts. The objects belong
 * to the scene; callers get references or structs of plain pointers into it. Most wiring is done
 * by storing pointers between components, so a part has to exist before the one that points at it,
 * and some parts are found again by object name. Positions are local to the parent and mark an
 * object's centre. The text setters and `tint` serve later updates and accept a null target.
 */
#include "core/kit/kit.h"

#include <charconv>
#include <string>

#include "core/kit/info_panel.h"
#include "core/lobby/back_to_menu.h"
#include "core/shell/shell_widgets.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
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

// Half sizes, so the whole view is twice these: portrait spans 7.2 by 12.8 units and landscape
// 12.8 by 7.2. The builders place things from the edges with them, as in `h - 0.65f`.
View view(bool landscape) { return landscape ? View{6.4f, 3.6f} : View{3.6f, 6.4f}; }

// Sets the sprite's colour, then looks on the same object for a `CardShape` and recolours that
// too. A plain `Shape`, as `panel` adds, is not found by this look-up and keeps its colour, and so
// does the caption child of a card.
void tint(platform::SpriteRenderer* spr, Color c) {
    if (!spr) return;
    spr->setColor(c);
    if (auto* shape = spr->gameObject().get<CardShape>()) {
        const auto times = [&c](Color b) { return Color{b.r * c.r, b.g * c.g, b.b * c.b, b.a * c.a}; };
        // Multiplies from `base`, not from the current colour, so repeated tints do not add up and
        // white brings the exact fill back. With a press grey of about 0.66, a red channel of 0.96
        // becomes 0.63 however often it is applied.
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

// The text component takes only text, size and colour when it is made; style and alignment are set
// on it afterwards. The object's own size is the layout area, which is why it goes to `node`.
platform::Text& label(Scene& s, const LabelDef& def) {
    GameObject& o = node(s, def.name, def.parent, def.pos, def.size);
    auto& t = o.add<platform::Text>(def.text, def.px, def.color);
    t.style = def.style;
    t.align = def.align;
    return t;
}

// The box is 6.8 wide and centred on x 0, so left-aligned text starts at -3.4 in the list's
// content.
platform::Text& sectionHeading(Scene& s, GameObject& content, std::string_view name, float y, std::string_view text) {
    return label(s, {.name = name,
                     .parent = &content,
                     .pos = {0, y},
                     .text = text,
                     .px = 30,
                     .color = kMuted,
                     .size = {6.8f, 0.5f},
                     .style = platform::FontStyle::Bold,
                     .align = platform::TextAlign::Left});
}

platform::SpriteRenderer& sprite(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size,
                                 std::string_view spriteName) {
    GameObject& o = node(s, name, parent, pos, size);
    return o.add<platform::SpriteRenderer>(spriteName);
}

// Puts the background shape and the empty sprite on one object, because `tint` starts from the
// sprite and looks for the shape beside it. Moving either to a child would stop a press from
// recolouring the card.
GameObject& card(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size, std::string_view caption,
                 const CardStyle& style) {
    GameObject& o = node(s, name, parent, pos, size);
    auto& shape = o.add<CardShape>(style.kind, style.fill, style.radius, style.gradientBottom);
    shape.outline = style.outline;
    // A fully transparent outline also gets zero width; `goldButton` uses this to have no border.
    shape.outlineWidth = style.outline.a > 0 ? 0.03f : 0;
    // The own sprite draws nothing; it carries the tint that presses set (see CardShape).
    o.add<platform::SpriteRenderer>();
    o.touchable = true;
    // The caption's name is built from the card's name, and `buildGameChrome` relies on that to
    // find "InfoButtonCaption". `LabelDef` holds only a view of this temporary string, which is
    // valid because it lives until the `label` call has finished.
    if (!caption.empty())
        label(s, {.name = std::string(name) + "Caption",
                  .parent = &o,
                  .pos = style.captionOffset,
                  .text = caption,
                  .px = style.captionPx,
                  .color = style.captionColor,
                  .size = {size.x, size.y * 0.6f},
                  .style = platform::FontStyle::Bold});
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

// Starts from `goldButton`, so a change of radius, caption size or caption colour there reaches
// both buttons and the pair keeps one shape.
CardStyle takeButton() {
    CardStyle st = goldButton();
    st.fill = kWin;
    st.gradientBottom = hex(0x25a862);
    return st;
}

// The take button's ends are derived from the play button's. From 0 to `kSwapHidden`, play slides
// from 0 to -3 while take slides from -3 to 0. The test is for exactly 0: a start or end of even
// 0.01 counts as hidden and puts the take button at 0.
platform::AnimClip swapClip(std::string_view name, float playFrom, float playTo, float length) {
    platform::AnimClip clip;
    clip.name = std::string(name);
    clip.length = length;
    const float takeFrom = playFrom == 0 ? kSwapHidden : 0;
    const float takeTo = playTo == 0 ? kSwapHidden : 0;
    // The tracks find their targets by the names "PlayBig" and "take", so the two buttons must
    // carry exactly these names.
    clip.tracks.push_back({"PlayBig", platform::AnimProperty::LocalY, {{0, playFrom}, {length, playTo}}});
    clip.tracks.push_back({"take", platform::AnimProperty::LocalY, {{0, takeFrom}, {length, takeTo}}});
    return clip;
}

std::string multiplierText(float x) {
    std::string s = "x";
    s += platform::Locale::f2(x);
    return s;
}

// The number is formatted first and the "x" then pushed in at the front, within the reserved 64
// characters. Keep `scratch` alive between calls, since a fresh string each time would have to
// reserve again.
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

// The longest value, -2147483648, takes 11 characters, so 16 are enough and the conversion cannot
// run out of room. `to_chars` writes no terminating zero, so the length comes from the end pointer
// it returns.
void setNumber(platform::Text* label, int32_t v) {
    if (!label) return;
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    label->setText(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// Lays the panel out once for the given orientation and leaves both card texts empty;
// `InfoPanel::open` fills them.
InfoPanel& buildInfoPanel(Scene& s, View v, bool landscape) {
    const float w = v.halfWidth, h = v.halfHeight;
    // A root of its own, drawn over every other root, so that its backdrop takes every tap
    // while it is up and nothing of the game under it can be touched.
    GameObject& root = panel(s, "InfoPanel", nullptr, {0, 0}, {2 * w, 2 * h}, hex(0x000000, 0.72f), 0);
    // Must stay above the sorting order of the other roots; the floating amounts, for example, use
    // 100.
    root.sortingOrder = 1000;
    root.touchable = true;
    auto& p = root.add<InfoPanel>();
    // This name is the key that `open` passes to `rulesText` and `oddsCardText`.
    p.scene = s.name();

    // Gives 12.0 by 6.6 units in landscape and 6.7 by 11.2 in portrait.
    const Vec2 cardSize = landscape ? Vec2{2 * w - 0.8f, 2 * h - 0.6f} : Vec2{2 * w - 0.5f, 2 * h - 1.6f};
    GameObject& body = panel(s, "InfoCard", &root, {0, landscape ? 0.0f : -0.3f}, cardSize, kPanel, 0.3f);
    body.get<platform::Shape>()->outline = kGoldDeep;
    body.get<platform::Shape>()->outlineWidth = 0.03f;
    const float top = cardSize.y / 2, inner = cardSize.x - 0.5f;

    // Portrait stacks the two cards; landscape sets them side by side.
    const float colWidth = landscape ? inner / 2 - 0.2f : inner;
    // In portrait `top` is 5.6, so the rules text is centred at 3.0 and the odds at -1.1. Each is
    // 3.2 high: rules fill 1.4 to 4.6, odds -2.7 to 0.5, and the odds heading at 0.85 fits in the
    // gap. Changing one offset or the text height means checking the others.
    const Vec2 rulesAt = landscape ? Vec2{-inner / 4, 0.2f} : Vec2{0, top - 2.6f};
    const Vec2 oddsAt = landscape ? Vec2{inner / 4, 0.2f} : Vec2{0, top - 6.7f};
    const float textHeight = landscape ? cardSize.y - 1.6f : 3.2f;
    // Half the text height reaches the top of the text box; 0.35 more puts the 0.45 high heading
    // 0.125 clear of it.
    const float headingDy = textHeight / 2 + 0.35f;
    const float px = landscape ? 24.0f : 26.0f;

    label(s, {.name = "RulesHeading",
              .parent = &body,
              .pos = {rulesAt.x, rulesAt.y + headingDy},
              .text = "HOW TO PLAY",
              .px = 28,
              .color = kGold,
              .size = {colWidth, 0.45f},
              .style = platform::FontStyle::Bold});
    p.rules = &label(s, {.name = "RulesText",
                         .parent = &body,
                         .pos = rulesAt,
                         .px = px,
                         .color = kText,
                         .size = {colWidth, textHeight},
                         .align = platform::TextAlign::Left});
    p.rules->wrap = true;
    // Kept as an object rather than a text because `open` switches the whole heading off when
    // there are no odds.
    p.oddsHeading = &label(s, {.name = "OddsHeading",
                               .parent = &body,
                               .pos = {oddsAt.x, oddsAt.y + headingDy},
                               .text = "ODDS",
                               .px = 28,
                               .color = kGold,
                               .size = {colWidth, 0.45f},
                               .style = platform::FontStyle::Bold})
                         .gameObject();
    p.odds = &label(s, {.name = "OddsText",
                        .parent = &body,
                        .pos = oddsAt,
                        .px = px,
                        .color = kText,
                        .size = {colWidth, textHeight},
                        .align = platform::TextAlign::Left});
    p.odds->wrap = true;
    label(s, {.name = "InfoClose",
              .parent = &body,
              .pos = {0, -top + 0.4f},
              .text = "Tap anywhere to close",
              .px = 22,
              .color = kMuted,
              .size = {inner, 0.4f}});
    // The captions the panel writes in its cards' language each time it opens.
    for (platform::GameObject* c : body.children()) {
        // Matched by the names given to the labels above. If a name changes on one side only, the
        // pointer stays null and `open` silently leaves the text set here.
        if (c->name() == "RulesHeading") p.rulesHeading = c->get<platform::Text>();
        if (c->name() == "InfoClose") p.closeHint = c->get<platform::Text>();
    }
    // Done once everything is built. Left active, the full-screen backdrop would cover the scene
    // from the start and take its taps.
    root.setActive(false);
    return p;
}

GameChrome buildGameChrome(Scene& s, std::string_view title, bool landscape) {
    auto& e = platform::engine();
    // Set for both cases because it lives on the engine, not on the scene: a portrait scene built
    // after a landscape one has to turn it back.
    e.screen.orientation = landscape ? platform::Orientation::LandscapeLeft : platform::Orientation::Portrait;
    GameChrome c;
    c.view = view(landscape);
    const float w = c.view.halfWidth, h = c.view.halfHeight;

    GameObject& root = node(s, "Chrome", nullptr, {0, 0});
    c.root = &root;
    auto& bg = panel(s, "Background", &root, {0, 0}, {2 * w, 2 * h}, kBackground, 0);
    bg.get<platform::Shape>()->gradientBottom = kBackgroundDeep;
    c.background = &bg;

    // The bar is 1.1 high, so a centre 0.65 below the top edge leaves a gap of 0.1 above it.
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

    // The width of 3.4 is cut at the end in portrait. Centred at -0.6, a box of 2.2 spans -1.7 to
    // 0.5, from the right edge of the "i" to short of the balance pill at 0.9; a box of 3.0 ends
    // exactly at the pill. Moving any of these means working the widths out again.
    c.title = &label(s, {.name = "Title",
                         .parent = &root,
                         .pos = {landscape ? 0.0f : -0.6f, barY},
                         .text = title,
                         .px = 40,
                         .color = kText,
                         .size = {3.4f, 0.8f},
                         .style = platform::FontStyle::Bold});

    GameObject& pill = panel(s, "BalancePanel", &root, {w - 1.45f, barY}, {2.5f, 0.75f}, kBackground, 0.37f);
    c.balancePanel = &pill;
    pill.get<platform::Shape>()->outline = kGold;
    pill.get<platform::Shape>()->outlineWidth = 0.03f;
    sprite(s, "BalanceCoin", &pill, {-0.95f, 0}, {0.45f, 0.45f}, "emoji:🪙");
    auto& balance = label(s, {.name = "balancetext",
                              .parent = &pill,
                              .pos = {0.2f, 0},
                              .text = "0.00",
                              .px = 32,
                              .color = kGold,
                              .size = {1.9f, 0.6f},
                              .style = platform::FontStyle::Bold});
    balance.gameObject().add<TextOutput>().balancetext = &balance;
    c.balancetext = &balance;

    GameObject& info = card(s, "InfoButton", &root, {-w + 1.55f, barY}, {0.7f, 0.7f}, "i", round);
    // `round` is shared with the back button and carries the default caption look, so the larger
    // gold "i" is set on the caption itself.
    if (auto* caption = info.find("InfoButtonCaption")) {
        auto* t = caption->get<platform::Text>();
        t->setFontSize(36);
        t->setColor(kGold);
        t->style = platform::FontStyle::Bold;
    }
    c.infoButton = &info;
    // Built even for a scene without rules, where only the button is hidden, so `infoPanel` is
    // never null in the returned struct.
    c.infoPanel = &buildInfoPanel(s, c.view, landscape);
    info.add<InfoButton>().panel = c.infoPanel;
    // The lobby's own pages (bonus wheel, coins, support) use this frame too; they have no rules.
    info.setActive(!rulesText(s.name()).empty());
    // In portrait the title's box ends before the "i" (or the back button) and the balance,
    // so that a large title shrinks before it reaches either.
    if (!landscape) c.title->gameObject().size.x = info.activeSelf() ? 2.2f : 3.0f;

    // Comes after the panel because it takes the panel's pointer.
    c.backToMenu = &node(s, "BackToMenu", &root, {0, 0});
    c.backToMenu->add<BackToMenu>().infoPanel = c.infoPanel;
    c.bars = &node(s, landscape ? "AndroidBarSlots" : "AndroidBars", &root, {0, 0});
    if (landscape) c.bars->add<AndroidBarSlots>();
    else c.bars->add<AndroidBars>();
    return c;
}

// The row is 1.3 high: the caption and the notice share its top, and the field and buttons sit
// just below the middle.
BetPanel buildBetPanel(Scene& s, GameObject* parent, Vec2 pos) {
    BetPanel b;
    GameObject& root = panel(s, "BetPanel", parent, pos, {6.8f, 1.3f}, kPanel, 0.3f);
    b.root = &root;
    platform::Text& caption = label(s, {.name = "BetCaption",
                                        .parent = &root,
                                        .pos = {0, 0.47f},
                                        .text = "BET",
                                        .px = 20,
                                        .color = kMuted,
                                        .size = {2, 0.3f},
                                        .style = platform::FontStyle::Bold});

    // The style is filled by position: fill, outline, radius. Fill and outline have the same type,
    // so swapping those members in `CardStyle` would still compile and exchange the colours here.
    GameObject& fieldObj =
        card(s, "InpField", &root, {0, -0.08f}, {3.2f, 0.85f}, {}, CardStyle{kBackground, kPanelEdge, 0.2f});
    // The text sits on the card's own object and not in a caption child, so the touchable area,
    // the input field and its text are one object. Both the text and the field start from
    // `kDefaultBetText`.
    auto& fieldText = fieldObj.add<platform::Text>(kDefaultBetText, 40, kText);
    fieldText.style = platform::FontStyle::Bold;
    auto& field = fieldObj.add<platform::InputField>();
    field.textComponent = &fieldText;
    field.setText(kDefaultBetText);
    fieldObj.add<BetTower>().betText = &field;
    limitBetTyping(field);
    b.field = &field;

    // In the caption's row, which it stands in for while it speaks: every game keeps its bet
    // panel clear of its play area, so the notice never covers a button or a cell.
    platform::Text& notice = label(s, {.name = "PlayNotice",
                                       .parent = &root,
                                       .pos = {0, 0.44f},
                                       .text = "",
                                       .px = 24,
                                       .color = kGold,
                                       .size = {6.6f, 0.36f},
                                       .style = platform::FontStyle::Bold});
    auto& playNotice = notice.gameObject().add<PlayNotice>();
    playNotice.label = &notice;
    playNotice.field = &field;
    playNotice.caption = &caption.gameObject();
    b.notice = &notice;

    CardStyle side;
    side.fill = kPanelRaised;
    side.radius = 0.2f;
    side.captionPx = 36;
    side.captionColor = kGold;
    // The field ends at 1.6 and each side button runs from 1.875 to 3.225, inside the panel's edge
    // at 3.4. Both buttons get the same component and the same field; apart from caption and
    // place, only the object names `kHalveBet` and `kDoubleBet` tell them apart, so keep those
    // names.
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
    // The sign is chosen by comparing the colour with `kWin` and `kLose` exactly. Any other
    // colour, even a slightly different green, leaves the component's own sign as it was.
    if (color == kWin) logic.sign = "+";
    else if (color == kLose) logic.sign = "\xE2\x88\x92";  // U+2212, the minus sign
    // Over every panel of the scene: an amount drawn behind the play area is not seen.
    o.sortingOrder = 100;

    platform::AnimClip clip;
    clip.name = "TextEffect";
    clip.length = 1.0f;
    // An empty target name means the animated object itself. The keys are positions, not offsets:
    // built at y 2, the text runs from 2 to 2.9. Moving the object later does not move this path,
    // so the final `pos` must be given here.
    clip.tracks.push_back({"", platform::AnimProperty::LocalY, {{0, pos.y}, {1.0f, pos.y + 0.9f}}});
    // Stays fully opaque until 0.55 seconds so the amount can be read, then fades out by the end
    // of the clip.
    clip.tracks.push_back({"", platform::AnimProperty::Alpha, {{0, 1}, {0.55f, 1}, {1.0f, 0}}});
    // The lambdas refer to the component itself, not to a local copy, so they stay valid after
    // this function returns for as long as the component lives. It sits on the same object as the
    // animator that plays them.
    clip.events.push_back({0, "OnStart", [&logic] { logic.OnStart(); }});
    clip.events.push_back({1.0f, "OnEnd", [&logic] { logic.OnEnd(); }});
    o.add<platform::Animator>().addState(std::move(clip));
    o.setActive(false);
    return o;
}

platform::Text& buildBetHint(Scene& s, GameObject* parent, Vec2 pos, float width, float px) {
    auto& hint = label(s, {.name = "PaBText",
                           .parent = parent,
                           .pos = pos,
                           .text = i18n::english::kPaBText,
                           .px = px,
                           .color = kMuted,
                           .size = {width, 0.5f}});
    hint.wrap = true;
    // The label opens with the English text, and the translator is given the label on its own
    // object to rewrite.
    hint.gameObject().add<PaBTranslator>().PaBText = &hint;
    return hint;
}

FloatingTexts buildFloatingTexts(Scene& s, GameObject* parent, Vec2 pos) {
    FloatingTexts f;
    f.TextEffectLoose = &buildFloatingText(s, "TextEffectLoose", parent, pos, kLose);
    f.TextEffectWin = &buildFloatingText(s, "TextEffectWin", parent, pos, kWin);
    // Each text points at the other, so the links can be made only once both exist.
    // `buildFloatingText` puts a `TextEffectLogic` on every object it makes, which is what `get`
    // finds here.
    f.TextEffectLoose->get<TextEffectLogic>()->other = f.TextEffectWin;
    f.TextEffectWin->get<TextEffectLogic>()->other = f.TextEffectLoose;
    return f;
}

}  // namespace casino::kit
