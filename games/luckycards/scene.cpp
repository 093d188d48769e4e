// The lucky cards scene: six cards on a felt table, each showing its multiplier, the hint,
// the bet row and the play button under a dark panel that dims them during a game.
//
// Sections: layout, animations, the builder.

#include "games/luckycards/scene.h"

#include <array>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/luckycards/cards_control.h"
#include "games/luckycards/cards_logic.h"
#include "games/luckycards/names.h"
#include "platform/anim.h"

namespace casino::luckycards {

using platform::AnimClip;
using platform::AnimProperty;
using platform::AnimTrack;
using platform::GameObject;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- layout

constexpr Vec2 kCardSize{1.95f, 2.7f};
constexpr Vec2 kSlots[kCards] = {{-2.2f, 3.05f}, {0, 3.05f}, {2.2f, 3.05f}, {-2.2f, 0.15f}, {0, 0.15f}, {2.2f, 0.15f}};
constexpr Vec2 kPile{0, 1.6f};
constexpr float kFlip = 0.15f;  ///< half a turn: edge-on at its end

std::string cardPath(int i) { return std::string(kCardNames[static_cast<size_t>(i)]); }
std::string backPath(int i) { return cardPath(i) + "/" + std::string(kDownCard); }

/// Turns card `i` over from `t`: edge-on after a half turn, when its back appears
/// (`down`) or goes, and flat again after the other half.
void flip(AnimClip& clip, int i, float t, bool down) {
    clip.tracks.push_back({cardPath(i), AnimProperty::ScaleX, {{0, 1}, {t, 1}, {t + kFlip, 0}, {t + 2 * kFlip, 1}}});
    clip.tracks.push_back(
        {backPath(i), AnimProperty::Active, {{0, down ? 0.0f : 1.0f}, {t + kFlip, down ? 1.0f : 0.0f}}, true});
    // Text does not squeeze with the card: the multiplier is away while the card turns.
    AnimTrack multiplier{
        cardPath(i) + "/xtext" + std::to_string(i + 1), AnimProperty::Active, {{0, down ? 1.0f : 0.0f}, {t, 0}}, true};
    if (!down) multiplier.keys.push_back({t + 2 * kFlip, 1});
    clip.tracks.push_back(std::move(multiplier));
}

// ---------------------------------------------------------------- animations

/// Turn the cards face down, gather them in a pile, shuffle the pile and deal them back;
/// the cards may be picked once the deal is over.
AnimClip dealClip(CardsLogic& logic) {
    AnimClip clip;
    clip.name = std::string(kDealState);
    clip.length = 1.9f;
    for (int i = 0; i < kCards; ++i) {
        flip(clip, i, 0, true);
        const Vec2 slot = kSlots[i];
        const float lean = static_cast<float>(i - 2) * 4.0f;
        const float out = 1.05f + 0.07f * static_cast<float>(i);  // the last card lands before the end
        clip.tracks.push_back(
            {cardPath(i),
             AnimProperty::LocalX,
             {{0, slot.x}, {0.35f, slot.x}, {0.75f, kPile.x}, {out, kPile.x}, {out + 0.45f, slot.x}}});
        clip.tracks.push_back(
            {cardPath(i),
             AnimProperty::LocalY,
             {{0, slot.y}, {0.35f, slot.y}, {0.75f, kPile.y}, {out, kPile.y}, {out + 0.45f, slot.y}}});
        clip.tracks.push_back(
            {cardPath(i), AnimProperty::Rotation, {{0, 0}, {0.75f, 0}, {0.9f, lean}, {1.05f, -lean}, {out, 0}}});
    }
    clip.events.push_back({0, "BlockPlay", [&logic] { logic.BlockPlay(); }});
    clip.events.push_back({clip.length, "CardPlay", [&logic] { logic.CardPlay(); }});
    return clip;
}

/// Turns the picked card up and pays it, then shows the others.
AnimClip revealClip(int picked, CardsLogic& logic) {
    AnimClip clip;
    clip.name = std::string(kRevealStates[static_cast<size_t>(picked)]);
    clip.length = 1.6f;
    const float lift = kSlots[picked].y;
    clip.tracks.push_back(
        {cardPath(picked), AnimProperty::LocalY, {{0, lift}, {0.15f, lift + 0.2f}, {1.3f, lift + 0.2f}, {1.5f, lift}}});
    flip(clip, picked, 0.15f, false);
    for (int i = 0; i < kCards; ++i)
        if (i != picked) flip(clip, i, 0.85f, false);
    clip.events.push_back({0, "DownedCard", [&logic] { logic.DownedCard(); }});
    clip.events.push_back({0.5f, "GetBalane", [&logic] { logic.GetBalane(); }});
    clip.events.push_back({clip.length, "ActPlay", [&logic] { logic.ActPlay(); }});
    return clip;
}

/// Retargets the deal from the places in `from` to those in `to`, and each reveal's lift to
/// the place its card now lies at.
void retarget(platform::Animator& anim, const std::array<int, 6>& from, const std::array<int, 6>& to) {
    auto slotOf = [](const std::array<int, 6>& at, int card) { return kSlots[at[static_cast<size_t>(card)]]; };
    if (AnimClip* deal = anim.stateClip(kDealState)) {
        for (AnimTrack& t : deal->tracks) {
            for (int i = 0; i < kCards; ++i) {
                if (t.path != cardPath(i)) continue;
                const bool x = t.property == AnimProperty::LocalX;
                if (!x && t.property != AnimProperty::LocalY) continue;
                const Vec2 a = slotOf(from, i), b = slotOf(to, i);
                // Held at the old place, gathered in the pile, dealt out to the new place.
                t.keys[0].value = t.keys[1].value = x ? a.x : a.y;
                t.keys.back().value = x ? b.x : b.y;
            }
        }
    }
    for (int i = 0; i < kCards; ++i) {
        AnimClip* reveal = anim.stateClip(kRevealStates[static_cast<size_t>(i)]);
        if (!reveal) continue;
        const float lift = slotOf(to, i).y;
        for (AnimTrack& t : reveal->tracks) {
            if (t.path != cardPath(i) || t.property != AnimProperty::LocalY) continue;
            t.keys[0].value = lift;
            t.keys[1].value = t.keys[2].value = lift + 0.2f;
            t.keys[3].value = lift;
        }
    }
}

AnimClip darkClip(std::string_view name, float from, float to, float length) {
    AnimClip clip;
    clip.name = std::string(name);
    clip.length = length;
    clip.tracks.push_back({"DarkPanel", AnimProperty::Alpha, {{0, from}, {length, to}}});
    // Hidden when clear, so it never sits over the controls for nothing.
    AnimTrack shown{"DarkPanel", AnimProperty::Active, {{0, 1}}, true};
    if (to == 0) shown.keys.push_back({length, 0});
    clip.tracks.push_back(std::move(shown));
    return clip;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Cards");

    GameObject& felt = kit::panel(s, "Table", nullptr, {0, 1.6f}, {6.9f, 6.5f}, kit::hex(0x14532d), 0.35f);
    felt.get<platform::Shape>()->gradientBottom = kit::hex(0x0b3b1f);
    felt.get<platform::Shape>()->outline = kit::hex(0xc9971c, 0.6f);
    felt.get<platform::Shape>()->outlineWidth = 0.05f;

    GameObject& logicObj = kit::node(s, "CardsLogic", nullptr, {0, 0});
    auto& logicAudio = logicObj.add<platform::AudioSource>();
    auto& logic = logicObj.add<CardsLogic>();
    logic.audioSource = &logicAudio;

    // The cards under the animator that deals them.
    GameObject& cards = kit::node(s, kCardsAnim, nullptr, {0, 0});
    auto& cardsAnim = cards.add<platform::Animator>();
    for (int i = 0; i < kCards; ++i) {
        kit::CardStyle face;
        face.fill = kit::hex(0xfff8e7);
        face.gradientBottom = kit::hex(0xf0e2c0);
        face.outline = kit::kGold;
        face.radius = 0.2f;
        GameObject& c = kit::card(s, kCardNames[static_cast<size_t>(i)], &cards, kSlots[i], kCardSize, {}, face);
        kit::sprite(s, "Clover" + std::to_string(i + 1), &c, {0, 0.75f}, {0.6f, 0.6f}, "emoji:🍀");
        logic.xtext[static_cast<size_t>(i)] = &kit::label(s, {.name = "xtext" + std::to_string(i + 1),
                                                              .parent = &c,
                                                              .pos = {0, -0.25f},
                                                              .text = "x0.00",
                                                              .px = 46,
                                                              .color = kit::kInk,
                                                              .size = {1.85f, 0.7f},
                                                              .style = platform::FontStyle::Bold});

        kit::CardStyle back;
        back.fill = kit::hex(0x5b2a86);
        back.gradientBottom = kit::hex(0x2e1248);
        back.outline = kit::kGold;
        back.radius = 0.2f;
        GameObject& down = kit::card(s, kDownCard, &c, {0, 0}, kCardSize, {}, back);
        down.touchable = false;  // taps belong to the card
        kit::sprite(s, "BackIcon", &down, {0, 0}, {0.9f, 0.9f}, "emoji:🍀");
        down.setActive(false);

        auto& audio = c.add<platform::AudioSource>();
        auto& control = c.add<CardsControl>();
        control.DownCard = down.get<platform::SpriteRenderer>();
        control.CardsAnim = &cardsAnim;
        control.audioSource = &audio;
    }
    {
        AnimClip idle;
        idle.name = "Idle";
        idle.length = 0.1f;
        cardsAnim.addState(std::move(idle));
        cardsAnim.addState(dealClip(logic));
        for (int i = 0; i < kCards; ++i) cardsAnim.addState(revealClip(i, logic));
        cardsAnim.setDefaultState("Idle");
        logic.dealTo = [&cardsAnim](const std::array<int, 6>& from, const std::array<int, 6>& to) {
            retarget(cardsAnim, from, to);
        };
    }

    GameObject& hint = kit::node(s, "label", nullptr, {0, -2.05f}, {6, 0.5f});
    auto& hintText = hint.add<platform::Text>("PICK A CARD", 34, kit::kGold);
    hintText.style = platform::FontStyle::Bold;

    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, 1.6f});

    GameObject& inp = kit::node(s, "inpcards", nullptr, {0, 0});
    kit::buildBetPanel(s, &inp, {0, -3.15f});

    GameObject& play = kit::card(s, kPlayBut, nullptr, {0, -4.95f}, {6.8f, 1.3f}, "PLAY", kit::goldButton());
    auto& playButton = play.add<platform::Button>();
    playButton.onClick.push_back([&logic] { logic.StartGame(); });

    // The dark panel over the bet row and the play button while a game runs.
    GameObject& dark = kit::node(s, kDarkPanel, nullptr, {0, 0});
    auto& darkAnim = dark.add<platform::Animator>();
    darkAnim.addState(darkClip("Clear", 0, 0, 0.05f));
    darkAnim.addState(darkClip(kDarkInState, 0, 0.7f, 0.3f));
    darkAnim.addState(darkClip(kDarkOutState, 0.7f, 0, 0.3f));
    darkAnim.setDefaultState("Clear");
    GameObject& shade = kit::panel(s, "DarkPanel", &dark, {0, -4.05f}, {7.0f, 3.3f}, kit::hex(0x05050a), 0.3f);
    shade.setActive(false);

    logic.playbut = &playButton;
    logic.inpcards = &inp;
    logic.label = &hint;
    logic.CardsAnim = &cardsAnim;
    logic.darkpanelanim = &darkAnim;
    logic.TextEffectLoose = floating.TextEffectLoose;
    logic.TextEffectWin = floating.TextEffectWin;

    // Auto-play: PLAY, then a card drawn apart from the deal's own draws once they may be
    // picked; the round ends when PLAY is back.
    std::array<GameObject*, kCards> cardObjects{};
    for (size_t i = 0; i < kCards; ++i) cardObjects[i] = s.find(kCardNames[i]);
    kit::AutoPlay& autoPlay = kit::buildAutoPlay(s, nullptr, kit::autoCorner());
    autoPlay.game = {
        .busy = [b = &playButton] { return !b->interactable || CardsLogic::shared.cardsplay; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step =
            [cardObjects] {
                if (!CardsLogic::shared.cardsplay) return;
                kit::tapAsPlayer(cardObjects[static_cast<size_t>(kit::autoPick(kCards))]);
            },
    };
}

}  // namespace casino::luckycards
