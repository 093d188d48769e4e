// "GetMoney": four reward cards (one, two and three videos, and the ad-free hour), each with
// its progress, and the loading indicator that unlocks them once a video is ready.
//
// Sections: cards, the indicator, the builder.

#include <string>

#include <fmt/format.h>

#include "core/kit/button_look.h"
#include "core/kit/kit.h"
#include "platform/anim.h"
#include "platform/engine.h"
#include "services/clock/time_checker.h"
#include "services/rewards/ads_mm.h"
#include "services/rewards/rads.h"
#include "services/scenes/names.h"
#include "services/scenes/scenes.h"

namespace casino::services {

using namespace kit;
using platform::GameObject;
using platform::Scene;
using platform::Text;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- cards

constexpr float kCardW = 6.8f;
// The builder places cards 1.95 apart, so this height leaves a gap of 0.15 between them.
constexpr float kCardH = 1.8f;

// What the builder needs from a finished card to wire it up. The pointers are borrowed from the
// scene; this struct frees nothing.
struct Card {
    GameObject* object = nullptr;
    platform::Button* button = nullptr;
};

/// A reward card: icon, amount and a line of detail on the left, a gold "WATCH" pill on the
/// right; the whole card is the button, dimmed while no video is ready.
Card rewardCard(Scene& s, std::string_view name, float y, std::string_view emoji, std::string_view amount,
                std::string_view detail) {
    CardStyle st;
    st.fill = kPanel;
    st.gradientBottom = hex(0x161624);
    st.outline = hex(0xf5c542, 0.35f);
    st.radius = 0.3f;
    GameObject& o = card(s, name, nullptr, {0, y}, {kCardW, kCardH}, {}, st);
    // Positions are centres relative to the card, whose half width is 3.4. The icon covers -3.25
    // to -2.25, the text column -2.15 to 1.05 and the pill 1.65 to 3.25, so widening one of them
    // means moving its neighbours.
    sprite(s, std::string(name) + "Icon", &o, {-2.75f, 0}, {1.0f, 1.0f}, std::string("emoji:") + std::string(emoji));
    // The builder finds the ad-free card's amount by this name, the card's name plus "Amount", and
    // uses the result without a null test. The suffix must change in both places.
    label(s, {.name = std::string(name) + "Amount",
              .parent = &o,
              .pos = {-0.55f, 0.28f},
              .text = amount,
              .px = 44,
              .color = kGold,
              .size = {3.2f, 0.6f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    label(s, {.name = std::string(name) + "Detail",
              .parent = &o,
              .pos = {-0.55f, -0.35f},
              .text = detail,
              .px = 24,
              .color = kMuted,
              .size = {3.2f, 0.4f},
              .style = platform::FontStyle::Regular,
              .align = platform::TextAlign::Left});
    auto& pill = panel(s, std::string(name) + "Pill", &o, {2.45f, 0}, {1.6f, 0.7f}, kGold, 0.35f);
    pill.get<platform::Shape>()->gradientBottom = kGoldDeep;
    label(s, {.name = std::string(name) + "PillText",
              .parent = &pill,
              .pos = {0, 0},
              .text = "WATCH",
              .px = 24,
              .color = kInk,
              .size = {1.6f, 0.5f},
              .style = platform::FontStyle::Bold});
    // The button sits on the card itself and not on the pill, which is decoration, so a tap
    // anywhere on the card counts.
    auto& button = o.add<platform::Button>();
    button.interactable = false;  // until a video is loaded
    auto& look = o.add<kit::ButtonLook>();
    look.button = &button;
    look.face = o.get<platform::SpriteRenderer>();
    look.dimmed = {1, 1, 1, 0.45f};
    return {&o, &button};
}

/// "n / of" progress under a card's detail: the count is its own label (the controller writes it).
Text& progress(Scene& s, GameObject& cardObj, std::string_view name, int of) {
    // The count is right-aligned in a box ending at x = 0.8 and the "/of" label is left-aligned in
    // one starting there. The two read as a single "2/3" however wide the count is, and the
    // controller can rewrite the count without touching the total.
    Text& count = label(s, {.name = name,
                            .parent = &cardObj,
                            .pos = {0.55f, -0.35f},
                            .text = "0",
                            .px = 24,
                            .color = kText,
                            .size = {0.5f, 0.4f},
                            .style = platform::FontStyle::Bold,
                            .align = platform::TextAlign::Right});
    label(s, {.name = std::string(name) + "Of",
              .parent = &cardObj,
              .pos = {1.05f, -0.35f},
              .text = fmt::format("/{}", of),
              .px = 24,
              .color = kMuted,
              .size = {0.5f, 0.4f},
              .style = platform::FontStyle::Regular,
              .align = platform::TextAlign::Left});
    return count;
}

// ---------------------------------------------------------------- the indicator

/// A spinner with a caption; every half turn its animation asks whether a video is ready.
GameObject& indicator(Scene& s, indicscheck*& check) {
    // The spinner is a child of its own so that the clip turns it and leaves the caption level.
    GameObject& root = node(s, kIndics, nullptr, {0, -4.55f}, {6.8f, 1.0f});
    GameObject& spinner = node(s, "indicsSpinner", &root, {-2.0f, 0}, {0.6f, 0.6f});
    auto& ring = spinner.add<platform::Shape>(platform::ShapeKind::Ring, kGold, 0.3f);
    ring.outlineWidth = 0.08f;
    // A plain ring looks the same at every angle; the dot near its rim is what makes the turning
    // visible.
    node(s, "indicsDot", &spinner, {0, 0.27f}, {0.16f, 0.16f})
        .add<platform::Shape>(platform::ShapeKind::Circle, kText, 0.08f);
    label(s, {.name = "indicsText",
              .parent = &root,
              .pos = {0.35f, 0},
              .text = "Loading video...",
              .px = 30,
              .color = kMuted,
              .size = {4.2f, 0.5f},
              .style = platform::FontStyle::Regular,
              .align = platform::TextAlign::Left});
    // Handed back through the reference parameter so that the builder can give it the buttons,
    // which do not reach this function.
    check = &root.add<indicscheck>();
    platform::AnimClip spin;
    spin.name = "Loading";
    spin.length = 1.0f;
    spin.loop = true;
    // The track finds its target by name, so this string must match the spinner node above. One
    // loop runs from 0 to -360 degrees, a full clockwise turn that ends where it began, and the
    // repeat shows no jump.
    spin.tracks.push_back({"indicsSpinner", platform::AnimProperty::Rotation, {{0, 0}, {1.0f, -360}}});
    // The events outlive this call. Capturing `check` itself by reference would leave them
    // pointing at the builder's local variable, so they capture a copy of the pointer instead.
    indicscheck* c = check;
    // With a clip of one second, the events at 0.5 and 1.0 ask twice a second.
    spin.events.push_back({0.5f, "isloadedad", [c] { c->isloadedad(); }});
    spin.events.push_back({1.0f, "isloadedad", [c] { c->isloadedad(); }});
    root.add<platform::Animator>().addState(std::move(spin));
    return root;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildGetMoneyScene(Scene& s) {
    buildGameChrome(s, "Get Coins");
    // RADS::OnButtonClick() consults TimeChecker before it lets an hour start, so this screen has
    // a checker too.
    node(s, kTimeChecker, nullptr, {0, 0}).add<TimeChecker>();

    label(s, {.name = "Headline",
              .pos = {0, 4.85f},
              .text = "FREE COINS",
              .px = 56,
              .color = kGold,
              .size = {6.8f, 0.8f},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "Subline",
              .pos = {0, 4.25f},
              .text = "Watch a short video, collect the reward",
              .px = 26,
              .color = kMuted,
              .size = {6.8f, 0.5f}});

    // The amounts are captions: changing one here does not change what a video pays.
    const Card c50 = rewardCard(s, kBut50, 3.0f, "🪙", "500", "Watch 1 video");
    const Card c150 = rewardCard(s, kBut150, 1.05f, "💰", "1500", "Watch 2 videos");
    const Card c250 = rewardCard(s, kBut250, -0.9f, "💎", "2500", "Watch 3 videos");
    const Card cRads = rewardCard(s, kButRADS, -2.85f, "🚫", "No ads", "Watch 4 videos");
    // The first card has no progress label, since one video completes it. The totals repeat the
    // number in each card's detail line, and the 4 must also agree with the count that
    // RADS::OnButtonClick() tests.
    Text& t150 = progress(s, *c150.object, kText150, 2);
    Text& t250 = progress(s, *c250.object, kText250, 3);
    Text& tRads = progress(s, *cRads.object, kTextRADS, 4);

    // The ad-free card's own texts: an offer while it can be bought, a countdown while it runs.
    Text& first = label(s, {.name = kFirstText,
                            .parent = cRads.object,
                            .pos = {-1.2f, 0.28f},
                            .text = "1 HOUR",
                            .px = 44,
                            .color = kText,
                            .size = {1.9f, 0.6f},  // up to "without ads", which a large text must not reach
                            .style = platform::FontStyle::Bold,
                            .align = platform::TextAlign::Left});
    Text& last = label(s, {.name = kLastText,
                           .parent = cRads.object,
                           .pos = {1.4f, 0.26f},
                           .text = "without ads",
                           .px = 24,
                           .color = kText,
                           .size = {3.2f, 0.4f},
                           .style = platform::FontStyle::Regular,
                           .align = platform::TextAlign::Left});
    // Lies over the "1 HOUR" text on purpose: RADS makes one of them transparent whenever it shows
    // the other.
    Text& countdown = label(s, {.name = kCountdownText,
                                .parent = cRads.object,
                                .pos = {-0.55f, 0.28f},
                                .text = "00:00:00",
                                .px = 44,
                                .color = kWin,
                                .size = {3.2f, 0.6f},
                                .style = platform::FontStyle::Bold,
                                .align = platform::TextAlign::Left});
    // Transparent from the first frame, but with the winning colour kept, because RADS later
    // changes the alpha alone.
    countdown.setColor({kWin.r, kWin.g, kWin.b, 0});
    // The offer (or the countdown) is this card's headline.
    s.find(std::string(kButRADS) + "Amount")->setActive(false);

    // Component and button sit on the same card, so the reference captured by the click handler
    // lasts as long as the button that calls it.
    auto& rads = cRads.object->add<RADS>();
    rads.countdownText = &countdown;
    rads.firsttext = &first;
    rads.lasttext = &last;
    rads.CollectButton = cRads.button;
    cRads.button->onClick.push_back([&rads] { rads.OnButtonClick(); });

    indicscheck* check = nullptr;
    GameObject& indics = indicator(s, check);
    // The buttons are filled in before the builder returns, ahead of the first animation event
    // that calls isloadedad().
    check->but50 = c50.button;
    check->but150 = c150.button;
    check->but250 = c250.button;
    check->butRADS = cRads.button;

    // AdsMM and the indicator's check share the same four buttons, so a change to `interactable`
    // by one is seen by the other. The `rads` pointer gives AdsMM access to the component whose
    // OnButtonClick() the fourth reward performs.
    auto& ads = node(s, kAdsMM, nullptr, {0, 0}).add<AdsMM>();
    ads.indics = &indics;
    ads.but50 = c50.button;
    ads.but150 = c150.button;
    ads.but250 = c250.button;
    ads.butRADS = cRads.button;
    ads.text150 = &t150;
    ads.text250 = &t250;
    ads.textRADS = &tRads;
    ads.rads = &rads;
    // The ad-free button is left out here because its tap already goes to RADS, which shows the
    // video itself. A second handler would answer one tap twice.
    c50.button->onClick.push_back([&ads] { ads.show(); });
    c150.button->onClick.push_back([&ads] { ads.show150(); });
    c250.button->onClick.push_back([&ads] { ads.show250(); });

    label(s, {.name = "Footnote",
              .pos = {0, -5.55f},
              .text = "Only a video watched to the end counts",
              .px = 22,
              .color = kMuted,
              .size = {6.8f, 0.4f}});
}

}  // namespace casino::services
