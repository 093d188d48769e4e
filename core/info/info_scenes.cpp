// The information scenes. Their texts are scene data in English; the translators put the
// device language's texts in at start-up.
//
// Sections: shared furniture, About, News, Support, SupportDev.

#include "core/info/info_scenes.h"

#include <string>

#include "core/kit/kit.h"
#include "core/shell/links_buttons.h"
#include "core/shell/shell_widgets.h"
#include "i18n/english.h"
#include "i18n/translators.h"
#include "platform/engine.h"

namespace casino::info {

using namespace kit;
using platform::GameObject;
using platform::Scene;
using platform::Text;
using platform::Vec2;

// ---------------------------------------------------------------- shared furniture

void RateButton::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }
// Press and release only switch the held tint on the renderer fetched in `start`; the page opens
// on the tap.
void RateButton::onPress() { kit::holdTint(Spr, true); }
void RateButton::onRelease() { kit::holdTint(Spr, false); }
void RateButton::onTap() {
    // The address is read from the settings at each tap. With an empty setting the tap does
    // nothing.
    const std::string url = platform::engine().setting("rate_us_url");
    if (!url.empty()) platform::engine().url().open(url);
}

namespace {

/// The bar, the back key and the banner; the banner keeps the bottom 1.1 units free.
void frame(Scene& s, std::string_view title) {
    buildGameChrome(s, title);
    // The banner is added here and not by the chrome, so a scene that must go without it calls
    // `buildGameChrome` directly, as `buildSupportScene` does.
    node(s, "Banner", nullptr, {0, 0}).add<Banner>();
}

// The panel has no parent, so `pos` is in scene units, while what is put inside is placed from the
// panel's centre. The lines below use the `Shape` unchecked and so rely on `panel` having added
// one. The fill runs from `kPanel` to the darker colour at the bottom.
GameObject& framedPanel(Scene& s, std::string_view name, Vec2 pos, Vec2 size) {
    GameObject& p = panel(s, name, nullptr, pos, size, kPanel, 0.35f);
    p.get<platform::Shape>()->outline = kPanelEdge;
    p.get<platform::Shape>()->outlineWidth = 0.03f;
    p.get<platform::Shape>()->gradientBottom = hex(0x161624);
    return p;
}

// The width is fixed and the text wraps within it. The box height of 0.6 doesn't follow the number
// of lines, so the caller has to leave room for a long text or a longer translation.
Text& paragraph(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, std::string_view text, float px,
                float width, platform::Color color = kText) {
    Text& t = label(
        s, {.name = name, .parent = parent, .pos = pos, .text = text, .px = px, .color = color, .size = {width, 0.6f}});
    t.wrap = true;
    return t;
}

/// The gold rate button with its caption label named `captionName`.
Text& rateButton(Scene& s, Vec2 pos, std::string_view captionName, std::string_view caption) {
    // The card's own caption stays empty and the text is a child label instead. That gives it a
    // name of its own and a `Text` to return, which the About scene hands to its translator.
    GameObject& b = card(s, kRateBtn, nullptr, pos, {4.6f, 1.1f}, {}, goldButton());
    b.add<RateButton>();
    Text& t = label(s, {.name = captionName,
                        .parent = &b,
                        .pos = {0, 0},
                        .text = caption,
                        .px = 40,
                        .color = kInk,
                        .size = {4.4f, 0.7f},
                        .style = platform::FontStyle::Bold});
    return t;
}

}  // namespace

// ---------------------------------------------------------------- About

void buildAboutScene(Scene& s) {
    frame(s, "About");
    sprite(s, "AboutIcon", nullptr, {0, 4.3f}, {1.2f, 1.2f}, "emoji:🎰");
    label(s, {.name = "AboutTitle",
              .pos = {0, 3.45f},
              .text = "CASINO SIMULATOR",
              .px = 44,
              .color = kGold,
              .size = {6.8f, 0.7f},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "AboutVersion",
              .pos = {0, 2.95f},
              .text = "Version 0.1 · virtual coins only, never real money",
              .px = 22,
              .color = kMuted,
              .size = {6.8f, 0.4f}});

    // The card reaches from y 2.8 down to -1.9, the rate button from -2.3 to -3.4, and the links
    // row is placed at -4.25. A taller card has to push both down.
    GameObject& card = framedPanel(s, "AboutCard", {0, 0.45f}, {6.9f, 4.7f});
    // Starts with the English text; the reference is kept because the translator below needs the
    // label itself.
    Text& request = paragraph(s, "abouttext2", &card, {0, 0}, i18n::english::kAboutText2, 25, 6.3f);
    request.style = platform::FontStyle::Bold;
    Text& rate = rateButton(s, {0, -2.85f}, "abouttext3", i18n::english::kAboutText3);

    // The translator holds plain pointers to the two labels, so they must both be built before
    // this and stay in the scene as long as it does.
    auto& tr = node(s, "LTranslator", nullptr, {0, 0}).add<LTranslator>();
    tr.abouttext2 = &request;
    tr.abouttext3 = &rate;

    buildLinksRow(s, nullptr, {0, -4.25f});
}

// ---------------------------------------------------------------- News

void buildNewsScene(Scene& s) {
    frame(s, "News");
    struct Item {
        std::string_view name, emoji, title, text;
    };
    // The items hold views of string literals, which last for the whole run. A text put together
    // at run time could not be stored here this way.
    static constexpr Item kItems[] = {
        {"News1", "🪙", "Coin Flip is open",
         "Call heads or tails and climb the multiplier ladder. Take your win whenever you like."},
        {"News2", "🎁", "A daily bonus ladder",
         "Come back every day: seven steps from 250 up to 5000 coins, and a reminder when the next is ready."},
        {"News3", "🎡", "The bonus wheel", "A free spin every 10 minutes, for prizes of up to 250 coins."},
    };
    // The three panels are centred at 3.85, 1.6 and -0.65, each 2.0 high with a gap of 0.25. The
    // last ends at -1.65 and the tip starts at -2.55, so a fourth item, reaching from -1.9 to
    // -3.9, would run into the tip.
    float y = 3.85f;
    for (const Item& it : kItems) {
        GameObject& p = framedPanel(s, it.name, {0, y}, {6.9f, 2.0f});
        // The item's name is the prefix for its icon, title and text, which keeps the object names
        // in the scene distinct.
        sprite(s, std::string(it.name) + "Icon", &p, {-2.75f, 0.1f}, {0.9f, 0.9f},
               std::string("emoji:") + std::string(it.emoji));
        // The icon takes x from -3.2 to -2.3 and both texts start at -2.2 (0.5 less half of 5.4),
        // so they line up beside it and end inside the panel's edge at 3.45.
        label(s, {.name = std::string(it.name) + "Title",
                  .parent = &p,
                  .pos = {0.5f, 0.5f},
                  .text = it.title,
                  .px = 32,
                  .color = kGold,
                  .size = {5.4f, 0.5f},
                  .style = platform::FontStyle::Bold,
                  .align = platform::TextAlign::Left});
        Text& t = label(s, {.name = std::string(it.name) + "Text",
                            .parent = &p,
                            .pos = {0.5f, -0.3f},
                            .text = it.text,
                            .px = 22,
                            .color = kText,
                            .size = {5.4f, 0.9f},
                            .style = platform::FontStyle::Regular,
                            .align = platform::TextAlign::Left});
        t.wrap = true;
        y -= 2.25f;
    }

    // A tip the player can put away; it comes back with the next visit.
    GameObject& tip = panel(s, "NewsTip", nullptr, {0, -3.3f}, {6.9f, 1.5f}, hex(0x2a2418), 0.35f);
    tip.get<platform::Shape>()->outline = kGold;
    tip.get<platform::Shape>()->outlineWidth = 0.03f;
    // The component sits on the tip itself, and the close button reaches it through the reference
    // captured below.
    auto& byter = tip.add<Byter>();
    Text& tipText = label(s, {.name = "NewsTipText",
                              .parent = &tip,
                              .pos = {-0.35f, 0},
                              .text = "Coins here are virtual: they cannot be bought, sold or cashed out.",
                              .px = 22,
                              .color = kGold,
                              .size = {5.6f, 1.0f},
                              .style = platform::FontStyle::Bold,
                              .align = platform::TextAlign::Left});
    tipText.wrap = true;
    // The radius is half of the button's 0.6 size, so the two have to change together.
    CardStyle round;
    round.kind = platform::ShapeKind::Circle;
    round.fill = kPanelRaised;
    round.radius = 0.3f;
    round.captionPx = 28;
    // The button starts at x 2.65 and the tip's text box ends at 2.45, so a wrapped line does not
    // run under it.
    GameObject& close = card(s, "NewsTipClose", &tip, {2.95f, 0.35f}, {0.6f, 0.6f}, "✕", round);
    // The handler captures the component by reference and must not outlive it. The button is a
    // child of the tip, which ties the two together; moved to another parent, it could be tapped
    // after the tip is gone.
    close.add<platform::Button>().onClick.push_back([&byter] { byter.Destroyer(); });
}

// ---------------------------------------------------------------- Support

void buildSupportScene(Scene& s) {
    // The page for players who worry about their gambling carries no advertising at all.
    buildGameChrome(s, "Support");
    // The card is sized for the long notice and ends at -0.95, just above the heading, whose box
    // starts at -1.1.
    GameObject& card = framedPanel(s, "SupportCard", {0, 2.05f}, {6.9f, 6.0f});
    Text& notice = paragraph(s, "Text", &card, {0, 0}, i18n::english::kSupportNotice, 22, 6.4f);
    // The translator is given the notice's label alone; the heading and the list below are not
    // passed to it.
    node(s, "SupportTranslator", nullptr, {0, 0}).add<SupportTranslator>().Text = &notice;

    // Where help is found, by kind; no addresses, which differ from country to country.
    label(s, {.name = "HelpHeading",
              .pos = {0, -1.35f},
              .text = "KINDS OF HELP THAT EXIST",
              .px = 26,
              .color = kGold,
              .size = {6.8f, 0.5f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    static constexpr std::string_view kHelp[] = {
        "Someone you trust: a friend or a family member to talk to",
        "Your doctor or a local health service",
        "A national gambling helpline of your country",
        "Self-help groups of people who stopped gambling",
        "Self-exclusion and blocking tools for gambling sites",
    };
    float y = -1.95f;
    int i = 0;
    for (std::string_view h : kHelp) {
        // The counter makes the names "Help0" to "Help4". The bullet and the entry are joined as a
        // `std::string`, since a string view cannot be appended to a literal directly.
        label(s, {.name = "Help" + std::to_string(i++),
                  .pos = {0, y},
                  .text = std::string("•  ") + std::string(h),
                  .px = 22,
                  .color = kText,
                  .size = {6.8f, 0.45f},
                  .style = platform::FontStyle::Regular,
                  .align = platform::TextAlign::Left});
        y -= 0.62f;
    }
}

// ---------------------------------------------------------------- SupportDev

void buildSupportDevScene(Scene& s) {
    frame(s, "Support Us");
    sprite(s, "SupportDevIcon", nullptr, {0, 4.3f}, {1.2f, 1.2f}, "emoji:💖");
    label(s, {.name = "SupportDevTitle",
              .pos = {0, 3.4f},
              .text = "THANK YOU FOR PLAYING",
              .px = 42,
              .color = kGold,
              .size = {6.8f, 0.7f},
              .style = platform::FontStyle::Bold});
    // With no parent the position is in scene units, unlike the paragraphs in the other scenes,
    // which are centred in their card.
    paragraph(s, "SupportDevText", nullptr, {0, 2.3f},
              "This game is made by one person, for fun, with virtual coins only. If you enjoy it, here is how "
              "you can help it grow:",
              26, 6.4f);
    struct Way {
        std::string_view emoji, text;
    };
    static constexpr Way kWays[] = {{"⭐", "Rate the game and leave a review"},
                                    {"💬", "Tell a friend about it"},
                                    {"📣", "Follow the news on the pages below"}};
    // The rows are centred at 0.95, 0.05 and -0.85, so the last ends at -1.225 and the rate button
    // starts at -1.65. A fourth row would reach down to -2.125 and overlap the button.
    float y = 0.95f;
    int i = 0;
    for (const Way& w : kWays) {
        const std::string name = "Way" + std::to_string(i);
        GameObject& p = framedPanel(s, name, {0, y}, {6.9f, 0.75f});
        sprite(s, name + "Icon", &p, {-2.95f, 0}, {0.5f, 0.5f}, std::string("emoji:") + std::string(w.emoji));
        label(s, {.name = name + "Text",
                  .parent = &p,
                  .pos = {0.35f, 0},
                  .text = w.text,
                  .px = 26,
                  .color = kText,
                  .size = {5.8f, 0.5f},
                  .style = platform::FontStyle::Regular,
                  .align = platform::TextAlign::Left});
        y -= 0.9f;
        ++i;
    }
    // The returned label is dropped because this scene sets up no translator for it. The button
    // behaves as it does in About, since both come from the same helper.
    rateButton(s, {0, -2.2f}, "RateBtnCaption", "RATE THE GAME");
    buildLinksRow(s, nullptr, {0, -3.75f});
}

}  // namespace casino::info
