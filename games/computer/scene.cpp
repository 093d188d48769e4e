// The computer game scene: a screen with the two numbers, the multipliers of less and
// more, the container of the five choices (open while a game waits for a choice), the bet
// row and the play button.
//
// Sections: animations, the builder.

#include "games/computer/scene.h"

#include <array>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/computer/buttons_logic.h"
#include "games/computer/comp_logic.h"
#include "games/computer/container_anim.h"
#include "games/computer/names.h"
#include "games/computer/play_button_comp.h"
#include "platform/anim.h"

namespace casino::computer {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- animations

constexpr float kAway = 8.0f;  ///< local x right of the screen for the closed choices
constexpr float kSlide = 0.25f;

// Closed is the resting pose before the first game, Open brings the choices to x 0, and Close
// takes them out again.
enum class Motion { Closed, Open, Close };

/// The choices slide in from the right while the hint gives way, and slide out again
/// before the hint comes back.
AnimClip containerClip(std::string_view name, Motion m, float length) {
    AnimClip clip;
    clip.name = std::string(name);
    clip.length = length;
    // Closed runs from 8 to 8, so the choices stay put under it; Open runs from 8 to 0 and Close
    // from 0 to 8.
    const float from = m == Motion::Close ? 0 : kAway, to = m == Motion::Open ? 0 : kAway;
    // The tracks find their targets by name: "Choices" and "Hint" are the two children that
    // buildScene puts under the container, so a new name there needs the same change here.
    clip.tracks.push_back({"Choices", AnimProperty::LocalX, {{0, from}, {length, to}}});
    // The first key is 1 for Closed and 0 for the two moving clips, so the hint is gone from the
    // start of the slide and does not lie over the choices.
    platform::AnimTrack hint{"Hint", AnimProperty::Active, {{0, m == Motion::Closed ? 1.0f : 0.0f}}, true};
    // The hint returns at the last key, 0.25 s in, just when the choices have reached x 8.
    if (m == Motion::Close) hint.keys.push_back({length, 1});
    clip.tracks.push_back(std::move(hint));
    return clip;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    // The visible parts come first and CompLogic after them, because its fields are pointers to
    // labels, effects and audio that must exist by then. Auto-play comes last, since it needs the
    // play button and the choices.
    kit::buildGameChrome(s, "Computer");

    // The screen with the two numbers.
    GameObject& monitor = kit::panel(s, "Monitor", nullptr, {0, 3.55f}, {6.8f, 2.9f}, kit::hex(0x2b2b40), 0.35f);
    monitor.get<platform::Shape>()->outline = kit::kPanelEdge;
    monitor.get<platform::Shape>()->outlineWidth = 0.04f;
    GameObject& screen = kit::panel(s, "Screen", &monitor, {0, 0}, {6.4f, 2.5f}, kit::hex(0x0c2a1e), 0.25f);
    screen.get<platform::Shape>()->gradientBottom = kit::hex(0x06170f);
    const platform::Color lcd = kit::hex(0x5dff9d);
    struct Slot {
        std::string_view caption, name, text;
        float x;
    };
    // Each name serves three objects: the number itself, as in "rand1text", and with a suffix its
    // caption and its box. The order counts too: index 0 becomes the first number and index 1 the
    // second when CompLogic is wired.
    const Slot slots[] = {{"FIRST", "rand1text", "1", -1.6f}, {"SECOND", "rand2text", "?", 1.6f}};
    platform::Text* numbers[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Slot& sl = slots[i];
        kit::label(s, {.name = std::string(sl.name) + "Caption",
                       .parent = &screen,
                       .pos = {sl.x, 0.88f},
                       .text = sl.caption,
                       .px = 22,
                       .color = kit::hex(0x3fae6d),
                       .size = {2.6f, 0.35f},
                       .style = platform::FontStyle::Bold});
        GameObject& box =
            kit::panel(s, std::string(sl.name) + "Box", &screen, {sl.x, -0.2f}, {2.6f, 1.6f}, kit::hex(0x0f3a29), 0.2f);
        box.get<platform::Shape>()->outline = kit::hex(0x3fae6d, 0.5f);
        box.get<platform::Shape>()->outlineWidth = 0.03f;
        numbers[i] = &kit::label(s, {.name = sl.name,
                                     .parent = &screen,
                                     .pos = {sl.x, -0.2f},
                                     .text = sl.text,
                                     .px = 110,
                                     .color = lcd,
                                     .size = {2.5f, 1.4f},
                                     .style = platform::FontStyle::Bold});
    }
    kit::label(s, {.name = "ScreenVs",
                   .parent = &screen,
                   .pos = {0, -0.2f},
                   .text = "vs",
                   .px = 30,
                   .color = kit::hex(0x3fae6d),
                   .size = {0.8f, 0.5f}});

    // The multipliers of less and more.
    GameObject& odds = kit::panel(s, "MultiplierPanel", nullptr, {0, 1.45f}, {6.8f, 1.1f}, kit::kPanel, 0.3f);
    platform::Text* multipliers[2] = {};
    // The opening texts agree with the "1" shown as the first number: less pays 100 / 1 = 100.00
    // and more pays 100 / (100 - 1) = 1.01. Index 0 must stay less and index 1 more for the wiring
    // below.
    const Slot columns[] = {{"LESS PAYS", "xlesstext", "x100.00", -1.7f}, {"MORE PAYS", "xmoretext", "x1.01", 1.7f}};
    for (int i = 0; i < 2; ++i) {
        const Slot& c = columns[i];
        kit::label(s, {.name = std::string(c.name) + "Caption",
                       .parent = &odds,
                       .pos = {c.x, 0.3f},
                       .text = c.caption,
                       .px = 20,
                       .color = kit::kMuted,
                       .size = {3, 0.3f},
                       .style = platform::FontStyle::Bold});
        multipliers[i] = &kit::label(s, {.name = c.name,
                                         .parent = &odds,
                                         .pos = {c.x, -0.12f},
                                         .text = c.text,
                                         .px = 40,
                                         .color = kit::kGold,
                                         .size = {3, 0.6f},
                                         .style = platform::FontStyle::Bold});
    }

    // The choices, in a container that slides in while a game waits for a choice.
    GameObject& container = kit::node(s, kContainer, nullptr, {0, -0.55f});
    auto& anim = container.add<platform::Animator>();
    // Closed has nothing to move, so its length only has to be a short positive time; the other
    // two last as long as the slide.
    anim.addState(containerClip("Closed", Motion::Closed, 0.05f));
    anim.addState(containerClip("Open", Motion::Open, kSlide));
    anim.addState(containerClip("Close", Motion::Close, kSlide));
    anim.setDefaultState("Closed");
    anim.addTransition({"Closed", "Open", std::string(kGameStartParam), true});
    // No transition leads from Close back to Closed, so after the first game the container rests
    // at the end of Close. Without this second way into Open the choices would appear for one game
    // only.
    anim.addTransition({"Close", "Open", std::string(kGameStartParam), true});
    // The slide out starts when the same parameter turns false, so one flag drives both
    // directions.
    anim.addTransition({"Open", "Close", std::string(kGameStartParam), false});
    container.add<ContainerAnim>();

    GameObject& hint = kit::node(s, "Hint", &container, {0, 0}, {6.8f, 2.2f});
    hint.add<platform::Shape>(platform::ShapeKind::RoundedRect, kit::kPanel, 0.3f);
    kit::label(s, {.name = "HintText",
                   .parent = &hint,
                   .pos = {0, 0.3f},
                   .text = "PRESS PLAY TO ROLL",
                   .px = 36,
                   .color = kit::kText,
                   .size = {6.4f, 0.6f},
                   .style = platform::FontStyle::Bold});
    kit::label(s, {.name = "HintSub",
                   .parent = &hint,
                   .pos = {0, -0.35f},
                   .text = "then guess the second number",
                   .px = 24,
                   .color = kit::kMuted,
                   .size = {6.4f, 0.45f}});

    // Starts at the x that the Closed clip holds, so the choices do not jump when the animator
    // first applies that clip.
    GameObject& choices = kit::node(s, "Choices", &container, {kAway, 0});
    struct Button {
        std::string_view name, caption, sub;
        Vec2 pos;
        Vec2 size;
    };
    // The names must match those in kChoices, since the auto-play part finds each button by them.
    // The "x100.00" and "x2.00" texts repeat kEqualMultiplier and kParityMultiplier by hand and
    // must change with them; less and more show no figure here because theirs depends on the first
    // number. The rows fill the 6.8 wide hint area: the upper one reaches 2.3 + 2.1 / 2 = 3.35 to
    // each side, the lower one 1.7 + 3.2 / 2 = 3.3.
    const Button buttons[] = {
        {"LessB", "LESS", "than the first", {-2.3f, 0.58f}, {2.1f, 1.0f}},
        {"Eq", "EQUAL", "x100.00", {0, 0.58f}, {2.1f, 1.0f}},
        {"More", "MORE", "than the first", {2.3f, 0.58f}, {2.1f, 1.0f}},
        {"OddB", "ODD", "x2.00", {-1.7f, -0.55f}, {3.2f, 0.95f}},
        {"Even", "EVEN", "x2.00", {1.7f, -0.55f}, {3.2f, 0.95f}},
    };
    for (const Button& b : buttons) {
        kit::CardStyle st;
        st.fill = kit::kPanelRaised;
        st.gradientBottom = kit::kPanel;
        st.outline = kit::hex(0xf5c542, 0.45f);
        st.radius = 0.25f;
        st.captionPx = 34;
        // Lifts the caption to leave room for the smaller line that is added at y -0.25.
        st.captionOffset = {0, 0.13f};
        GameObject& o = kit::card(s, b.name, &choices, b.pos, b.size, b.caption, st);
        kit::label(s, {.name = std::string(b.name) + "Sub",
                       .parent = &o,
                       .pos = {0, -0.25f},
                       .text = b.sub,
                       .px = 20,
                       .color = kit::kMuted,
                       .size = {b.size.x, 0.3f}});
        auto& audio = o.add<platform::AudioSource>();
        o.add<ButtonsLogic>().audioSource = &audio;
    }

    // Over the choices, so that the amounts rise above them.
    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, -2.0f});

    kit::buildBetPanel(s, nullptr, {0, -3.15f});

    GameObject& play = kit::card(s, kPlayBig, nullptr, {0, -4.95f}, {6.8f, 1.3f}, "PLAY", kit::goldButton());
    auto& playAudio = play.add<platform::AudioSource>();
    auto& playButton = play.add<PlayButtonComp>();
    // The stake is taken in the button's onTap, so the loose effect belongs here, while the win
    // effect goes to CompLogic.
    playButton.TextEffectLoose = floating.TextEffectLoose;
    playButton.audioSource = &playAudio;

    GameObject& logicObj = kit::node(s, "CompLogic", nullptr, {0, 0});
    auto& logicAudio = logicObj.add<platform::AudioSource>();
    auto& logic = logicObj.add<CompLogic>();
    // The array indexes carry the meaning: 0 is the first number or less, 1 the second number or
    // more. Swapping them would show correct values under the wrong captions.
    logic.rand1text = numbers[0];
    logic.rand2text = numbers[1];
    logic.xlesstext = multipliers[0];
    logic.xmoretext = multipliers[1];
    logic.TextEffectWin = floating.TextEffectWin;
    logic.audioSource = &logicAudio;

    // Auto-play: PLAY, then once the first number is out the choice the player made last
    // (the game's own choice until they make one).
    kit::AutoPlay& autoPlay = kit::buildAutoPlay(s, nullptr, kit::autoCorner());
    // Filled in the order of kChoices, so that index i means the same choice in both arrays when
    // the step below looks one up.
    std::array<GameObject*, kChoices.size()> choiceObjects{};
    for (size_t i = 0; i < kChoices.size(); ++i) {
        choiceObjects[i] = choices.find(kChoices[i].name);
        choiceObjects[i]->add<kit::AutoChoice>().autoPlay = &autoPlay;
    }
    // These lambdas run long after buildScene has returned, so they hold copies of pointers to
    // scene objects and no references to its locals. Play and step act through taps, which keeps
    // the stake and the checks in the buttons' own handlers.
    autoPlay.game = {
        .busy =
            [] {
                // This is stricter than the play button, which refuses only during gen2, rolling2
                // or may. A tap while isstart holds and the choice is still open would take
                // another stake and replace the waiting game, so auto-play counts that state as
                // busy too.
                const auto& l = CompLogic::shared;
                return l.isstart || l.gen1 || l.gen2 || l.rolling2 || l.may;
            },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step =
            [ap = &autoPlay, choiceObjects] {
                const auto& l = CompLogic::shared;
                // Acts only between the two rolls: the game has started, the first roll is no
                // longer pending and the second has not been asked for.
                if (!l.isstart || l.gen1 || l.gen2) return;
                // A choice made by the player goes first. When there is none, the loop takes the
                // button whose value equals butt and stops at the first match: butt 0 gives "Eq"
                // at index 2. The values from -2 to 2 have one entry each in kChoices, so any of
                // them finds a button.
                GameObject* chosen = ap->choice;
                for (size_t i = 0; !chosen && i < kChoices.size(); ++i)
                    if (kChoices[i].butt == l.butt) chosen = choiceObjects[i];
                kit::tapAsPlayer(chosen);
            },
    };
}

}  // namespace casino::computer
