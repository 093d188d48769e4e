// The pirate cannon scene: the multiplier board, four targets floating on the sea with their
// markers, the ship with its cannon and light, the bomb selectors, the bet row and the
// play/take buttons that the panel animator swaps while a game runs.
//
// Sections: layout, animations, the builder.

#include "games/cannon/scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/cannon/anim_cannon_events.h"
#include "games/cannon/cannon_bombs.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/names.h"
#include "games/cannon/play_button_cann.h"
#include "games/cannon/take_money_cannon.h"
#include "games/cannon/targets.h"
#include "platform/anim.h"

namespace casino::cannon {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- layout

constexpr float kTargetY = 2.2f;
// Column centres, 1.7 apart and symmetric about 0. The board's columns, the targets, their markers
// and the aim of the shots all read them, so a change here moves them together.
constexpr float kTargetX[4] = {-2.55f, -0.85f, 0.85f, 2.55f};
// Height of the cannon's pivot; shotClip subtracts it from kTargetY to get positions relative to
// the cannon.
constexpr float kCannonY = 0.05f;
constexpr float kBarrelLength = 0.9f;
constexpr float kControlsY = -1.75f;  ///< the selector row, or the hint while a game runs
constexpr float kPlayY = -4.95f;
constexpr float kHidden = -8.0f;  ///< local y below the screen for the button not in use
constexpr float kSwapTime = 0.3f;

// Shot timing: aim, fire, the ball's flight, the impact and the way back.
constexpr float kShotLength = 1.0f;
constexpr float kFire = 0.22f;
// The bombs are drawn 0.07 before the ball lands and judged 0.05 after it. kCheck must stay later
// than kDraw, because the judgement reads what the draw stored.
constexpr float kDraw = 0.48f;
constexpr float kImpact = 0.55f;
constexpr float kCheck = 0.6f;

// ---------------------------------------------------------------- animations

/// Aims the barrel at target `index`, fires a ball along the line and swings back; the
/// events draw the bombs just before the impact, judge the shot at it and end the shot.
AnimClip shotClip(int index, AnimCannonEvents& events) {
    AnimClip clip;
    clip.name = std::string(kShotStates[static_cast<size_t>(index)]);
    clip.length = kShotLength;
    // Vector from the cannon's pivot to the target, in the frame of the ball and the flash, which
    // are children of the cannon object. For index 0 it is (-2.55, 2.15).
    const Vec2 to{kTargetX[index], kTargetY - kCannonY};
    // Passing x first measures the angle from straight up, the way the barrel points at rotation
    // 0. The minus sign makes it positive for targets on the left: index 0 gives about 49.9
    // degrees.
    const float angle = -std::atan2(to.x, to.y) * 180.0f / std::numbers::pi_v<float>;
    const float len = std::sqrt(to.x * to.x + to.y * to.y);
    // The muzzle is the same direction cut to the barrel's length. For index 0 the distance is
    // about 3.34 and the tip about (-0.69, 0.58).
    const Vec2 tip{to.x / len * kBarrelLength, to.y / len * kBarrelLength};
    // The barrel is on its target at 0.18, before the ball leaves at 0.22, and holds the aim past
    // the impact and the judgement before it swings back.
    clip.tracks.push_back({"Barrel", AnimProperty::Rotation, {{0, 0}, {0.18f, angle}, {0.8f, angle}, {1.0f, 0}}});
    clip.tracks.push_back({"Ball", AnimProperty::Active, {{0, 0}, {kFire, 1}, {kImpact, 0}}, true});
    // The ball waits at the muzzle until kFire. Its x and y tracks share their key times, which
    // keeps the flight on the straight line to the target.
    clip.tracks.push_back({"Ball", AnimProperty::LocalX, {{0, tip.x}, {kFire, tip.x}, {kImpact, to.x}}});
    clip.tracks.push_back({"Ball", AnimProperty::LocalY, {{0, tip.y}, {kFire, tip.y}, {kImpact, to.y}}});
    clip.tracks.push_back({"Ball", AnimProperty::Scale, {{0, 1}, {kFire, 1}, {kImpact, 0.6f}}});
    clip.tracks.push_back({"Flash", AnimProperty::Active, {{0, 0}, {kFire, 1}, {kFire + 0.1f, 0}}, true, true});
    // The flash sits 15 percent beyond the muzzle, 1.035 from the pivot instead of 0.9, and stays
    // there for the whole clip.
    clip.tracks.push_back({"Flash", AnimProperty::LocalX, {{0, tip.x * 1.15f}}});
    clip.tracks.push_back({"Flash", AnimProperty::LocalY, {{0, tip.y * 1.15f}}});
    // The three handlers capture the component by reference, so it has to live as long as the
    // animator that holds this clip.
    clip.events.push_back({kDraw, "SetRandomSprtsCannon", [&events] { events.SetRandomSprtsCannon(); }});
    clip.events.push_back({kCheck, "Checktap", [&events] { events.Checktap(); }});
    // Taps are allowed again only at the very end, when the barrel is back at 0 and the next aim
    // can start from rest.
    clip.events.push_back({kShotLength, "SetBackMay", [&events] { events.SetBackMay(); }});
    return clip;
}

/// The hit target bursts when the ball lands.
AnimClip targetClip() {
    AnimClip clip;
    clip.name = std::string(kTargetState);
    // The times count from this clip's own start, so the burst meets the ball only if this state
    // starts together with the cannon's shot state.
    clip.length = kShotLength;
    clip.tracks.push_back({"", AnimProperty::Scale, {{0, 1}, {kImpact, 1}, {kImpact + 0.1f, 1.2f}, {0.85f, 1}}});
    clip.tracks.push_back({"Burst", AnimProperty::Active, {{0, 0}, {kImpact, 1}, {0.9f, 0}}, true});
    clip.tracks.push_back({"Burst", AnimProperty::Scale, {{0, 0.4f}, {kImpact, 0.4f}, {0.75f, 1.5f}, {0.9f, 1.7f}}});
    // The fade reaches 0 at 0.9, the moment the Active track switches the burst off, so it does
    // not vanish abruptly.
    clip.tracks.push_back({"Burst", AnimProperty::Alpha, {{0, 1}, {0.7f, 1}, {0.9f, 0}}});
    return clip;
}

/// The controls while idle (selectors, play) or in a game (hint, take).
AnimClip panelClip(std::string_view name, bool toGame, float length) {
    AnimClip clip;
    clip.name = std::string(name);
    clip.length = length;
    // The two buttons trade places, so one pair of heights serves both tracks. With toGame, PLAY
    // goes from -4.95 to -8 while TAKE, reading the pair the other way round, goes from -8 to
    // -4.95.
    const float playFrom = toGame ? kPlayY : kHidden, playTo = toGame ? kHidden : kPlayY;
    clip.tracks.push_back({std::string(kPlayBig), AnimProperty::LocalY, {{0, playFrom}, {length, playTo}}});
    clip.tracks.push_back({std::string(kTake), AnimProperty::LocalY, {{0, playTo}, {length, playFrom}}});
    // A single key at 0 switches the row at once, while the buttons are still sliding. CannonBombs
    // does not check for a running game, so hiding the selectors is what keeps a press from
    // changing the bomb count and the next multiplier in the middle of one.
    clip.tracks.push_back({"Selectors", AnimProperty::Active, {{0, toGame ? 0.0f : 1.0f}}, true});
    clip.tracks.push_back({"GameHint", AnimProperty::Active, {{0, toGame ? 1.0f : 0.0f}}, true});
    return clip;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Cannon");

    // The multiplier board.
    GameObject& board = kit::panel(s, "MultiplierPanel", nullptr, {0, 4.35f}, {6.8f, 1.45f}, kit::kPanel, 0.3f);
    board.get<platform::Shape>()->gradientBottom = kit::hex(0x161624);
    // One column of the board. The name goes to the value label as it is and, with "Caption"
    // added, to the caption above it.
    struct Column {
        std::string_view caption, name, text;
        platform::Color color;
    };
    // The first texts are those of two bombs, the count CannonBombs::start selects: 1.94, then
    // twice that, 3.88. Keep them in step with that default.
    const Column columns[] = {
        {"CURRENT", kCurrentX, "x0.00", kit::kGold},
        {"NEXT", kNextX, "x1.94", kit::kText},
        {"AFTER", kAfterNextX, "x3.88", kit::kMuted},
        {"WIN", kWinText, "0.00", kit::kWin},
    };
    // Entries 0 to 2 become the multiplier labels; entry 3 is the win amount, written by both the
    // shot handlers and the play button.
    platform::Text* texts[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Column& c = columns[i];
        kit::label(s, {.name = std::string(c.name) + "Caption",
                       .parent = &board,
                       .pos = {kTargetX[i], 0.38f},
                       .text = c.caption,
                       .px = 20,
                       .color = kit::kMuted,
                       .size = {1.6f, 0.3f},
                       .style = platform::FontStyle::Bold});
        texts[i] = &kit::label(s, {.name = c.name,
                                   .parent = &board,
                                   .pos = {kTargetX[i], -0.15f},
                                   .text = c.text,
                                   .px = 36,
                                   .color = c.color,
                                   .size = {1.65f, 0.7f},
                                   .style = platform::FontStyle::Bold});
    }
    // This holds plain pointers, so each copy handed to a component below writes to the same three
    // texts.
    const Labels labels{texts[0], texts[1], texts[2]};

    // The sea with the four targets on their buoys.
    GameObject& sea = kit::panel(s, "Sea", nullptr, {0, 1.4f}, {6.8f, 3.9f}, kit::hex(0x123a5c), 0.3f);
    sea.get<platform::Shape>()->gradientBottom = kit::hex(0x0b2238);
    kit::label(s, {.name = "SeaHint",
                   .parent = &sea,
                   .pos = {0, 1.72f},
                   .text = "CHOOSE A TARGET TO FIRE AT",
                   .px = 20,
                   .color = kit::hex(0x9cc3e6),
                   .size = {6, 0.35f},
                   .style = platform::FontStyle::Bold});
    // The handlers' component is made before the targets and the cannon because the light takes
    // its colour from it and the shot clips refer to it. Its remaining references are filled in as
    // their objects are built.
    auto& eventsObj = kit::node(s, "AnimCannonEvents", nullptr, {0, 0});
    auto& events = eventsObj.add<AnimCannonEvents>();
    auto& eventsAudio = eventsObj.add<platform::AudioSource>();
    events.coin = std::string(kCoinSprite);
    events.target = std::string(kBombSprite);
    events.labels = labels;
    events.curwintext = texts[3];
    events.audioSource = &eventsAudio;

    platform::SpriteRenderer* contents[4] = {};
    Targets* targets[4] = {};
    // Index i stands for target number i + 1 in the draw and the judgement. kTargets, kTargetX,
    // kShotStates and the content sprites must keep one common order, or the ball would fly to one
    // target and be judged by another.
    for (int i = 0; i < 4; ++i) {
        kit::CardStyle st;
        st.kind = platform::ShapeKind::Circle;
        st.fill = kit::hex(0x2a5d86);
        st.gradientBottom = kit::hex(0x1a3f60);
        st.outline = kit::hex(0xf5c542, 0.45f);
        st.radius = 0.7f;
        GameObject& t =
            kit::card(s, kTargets[static_cast<size_t>(i)], nullptr, {kTargetX[i], kTargetY}, {1.4f, 1.4f}, {}, st);
        // The coin is only the content at the start; each draw sets a coin or a bomb here before
        // the shot is judged.
        contents[i] = &kit::sprite(s, "SprT" + std::to_string(i + 1), &t, {0, 0}, {0.95f, 0.95f}, kCoinSprite);
        GameObject& burst = kit::sprite(s, "Burst", &t, {0, 0}, {1.3f, 1.3f}, "emoji:💥").gameObject();
        burst.setActive(false);
        auto& anim = t.add<platform::Animator>();
        // A state without tracks moves nothing, so the target rests in it as it was built.
        platform::AnimClip idle;
        idle.name = "Idle";
        idle.length = 0.1f;
        anim.addState(std::move(idle));
        anim.addState(targetClip());
        auto& audio = t.add<platform::AudioSource>();
        auto& target = t.add<Targets>();
        target.thisAnimator = &anim;
        targets[i] = &target;
        target.audioSource = &audio;
    }
    // SetRandomSprtsCannon takes these as targets 1 to 4 in this order when it shows the draw.
    events.SprT1 = contents[0];
    events.SprT2 = contents[1];
    events.SprT3 = contents[2];
    events.SprT4 = contents[3];

    // The markers cover what each target holds; a shot lifts them to show the draw.
    GameObject& markers = kit::node(s, kMarkers, nullptr, {0, kTargetY});
    for (int i = 0; i < 4; ++i) {
        // The parent already stands at kTargetY, so y is 0 here. Size and colours repeat those of
        // the target cards, which makes a marker cover its target exactly.
        GameObject& m = kit::node(s, "marker" + std::to_string(i + 1), &markers, {kTargetX[i], 0}, {1.4f, 1.4f});
        m.add<platform::Shape>(platform::ShapeKind::Circle, kit::hex(0x2a5d86), 0.7f).gradientBottom =
            kit::hex(0x1a3f60);
        kit::sprite(s, "markerIcon" + std::to_string(i + 1), &m, {0, 0}, {0.95f, 0.95f}, "emoji:🎯");
    }
    // Switching this one parent covers or uncovers all four targets. The draw switches it off, and
    // SetBackMay switches it on again after a safe shot; after a bomb it stays off until PLAY
    // takes a new stake.
    events.markers = &markers;

    // The ship and its cannon (drawn above the sea and the targets, so the ball flies over them).
    GameObject& hull = kit::panel(s, "Ship", nullptr, {0, -0.45f}, {4.2f, 0.7f}, kit::hex(0x7a4a22), 0.3f);
    hull.get<platform::Shape>()->gradientBottom = kit::hex(0x4a2a10);
    kit::sprite(s, "Flag", &hull, {-1.6f, 0.75f}, {0.8f, 0.8f}, "emoji:🏴‍☠️");
    kit::sprite(s, "Anchor", &hull, {1.75f, 0.05f}, {0.45f, 0.45f}, "emoji:⚓");
    GameObject& light = kit::node(s, kLight, nullptr, {1.15f, -0.4f}, {0.38f, 0.38f});
    // The light starts in the colour that Checktap gives it after a safe shot.
    auto& lightShape = light.add<platform::Shape>(platform::ShapeKind::Circle, events.green, 0.19f);
    lightShape.outline = kit::hex(0x000000, 0.6f);
    lightShape.outlineWidth = 0.04f;
    events.Gr1 = &lightShape;

    GameObject& cannonObj = kit::node(s, kCannon, nullptr, {0, kCannonY}, {1.2f, 1.2f});
    auto& cannonAnim = cannonObj.add<platform::Animator>();
    // The targets were built before the cannon, so they receive its animator here; all four share
    // it, since one cannon fires at each of them.
    for (Targets* t : targets) t->CannonAnimator = &cannonAnim;
    // An empty pivot at the cannon's centre. The tube below is shifted up by half its length, so
    // turning the pivot swings the tube about its lower end. The clips find "Barrel", "Ball" and
    // "Flash" by these names.
    GameObject& barrel = kit::node(s, "Barrel", &cannonObj, {0, 0}, {0, 0});
    GameObject& tube = kit::panel(s, "BarrelTube", &barrel, {0, kBarrelLength * 0.5f}, {0.42f, kBarrelLength},
                                  kit::hex(0x3a3a48), 0.12f);
    tube.get<platform::Shape>()->gradientBottom = kit::hex(0x1f1f28);
    kit::panel(s, "BarrelMouth", &barrel, {0, kBarrelLength}, {0.52f, 0.16f}, kit::hex(0x55556a), 0.06f);
    auto& wheel = kit::node(s, "Wheel", &cannonObj, {0, -0.05f}, {0.6f, 0.6f})
                      .add<platform::Shape>(platform::ShapeKind::Circle, kit::hex(0x5a3a1c), 0.3f);
    wheel.outline = kit::hex(0x2a1a08);
    wheel.outlineWidth = 0.06f;
    // The ball and the flash hang from the cannon and not from the turning barrel; otherwise the
    // barrel's rotation would be added to coordinates that shotClip has already worked out for the
    // aim.
    GameObject& ball = kit::node(s, "Ball", &cannonObj, {0, kBarrelLength}, {0.32f, 0.32f});
    ball.add<platform::Shape>(platform::ShapeKind::Circle, kit::hex(0x15151c), 0.16f).outline = kit::hex(0x777790);
    ball.get<platform::Shape>()->outlineWidth = 0.03f;
    ball.setActive(false);
    GameObject& flash = kit::sprite(s, "Flash", &cannonObj, {0, kBarrelLength}, {0.6f, 0.6f}, "emoji:💥").gameObject();
    flash.setActive(false);
    {
        platform::AnimClip idle;
        idle.name = "Idle";
        idle.length = 0.1f;
        cannonAnim.addState(std::move(idle));
        for (int i = 0; i < 4; ++i) cannonAnim.addState(shotClip(i, events));
    }

    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, 0.9f});  // in the open sea

    // The controls: selectors or the in-game hint, then the bet row, then play or take.
    GameObject& controls = kit::node(s, kPanelAnim, nullptr, {0, 0});
    auto& panelAnim = controls.add<platform::Animator>();
    // Idle ends in the same places as Back but takes 0.05 instead of 0.3, so the controls are set
    // almost at once when the scene opens, without a visible slide.
    panelAnim.addState(panelClip("Idle", false, 0.05f));
    panelAnim.addState(panelClip("Game", true, kSwapTime));
    panelAnim.addState(panelClip("Back", false, kSwapTime));
    panelAnim.setDefaultState("Idle");
    panelAnim.addTransition({"Idle", "Game", std::string(kGameStartParam), true});
    // Nothing leads back to Idle: after the first game the panel moves between Game and Back.
    // Without this transition a second game would leave the selectors and PLAY on the screen.
    panelAnim.addTransition({"Back", "Game", std::string(kGameStartParam), true});
    panelAnim.addTransition({"Game", "Back", std::string(kGameStartParam), false});
    events.PanelAnim = &panelAnim;

    // The selectors, the hint and both buttons are children of the animator's object, where the
    // tracks of panelClip look for them by name.
    GameObject& selectors = kit::node(s, "Selectors", &controls, {0, kControlsY});
    kit::label(s, {.name = "SelectorsCaption",
                   .parent = &selectors,
                   .pos = {0, 0.72f},
                   .text = "BOMBS AMONG THE FOUR TARGETS",
                   .px = 20,
                   .color = kit::kMuted,
                   .size = {6, 0.32f},
                   .style = platform::FontStyle::Bold});
    platform::SpriteRenderer* selectSprites[3] = {};
    GameObject* selectObjs[3] = {};
    const char* selectCaptions[3] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        kit::CardStyle st;
        st.fill = kit::kPanelRaised;
        st.gradientBottom = kit::kPanel;
        st.radius = 0.25f;
        st.captionPx = 36;
        // The cards stand at x -2.3, 0 and 2.3; with a width of 2.1 this leaves gaps of 0.2.
        GameObject& b = kit::card(s, kSelectors[static_cast<size_t>(i)], &selectors,
                                  {-2.3f + 2.3f * static_cast<float>(i), 0}, {2.1f, 1.0f}, {}, st);
        kit::label(s, {.name = std::string(kSelectors[static_cast<size_t>(i)]) + "Caption",
                       .parent = &b,
                       .pos = {-0.35f, 0},
                       .text = selectCaptions[i],
                       .px = 40,
                       .color = kit::kText,
                       .size = {0.7f, 0.6f},
                       .style = platform::FontStyle::Bold});
        kit::sprite(s, std::string(kSelectors[static_cast<size_t>(i)]) + "Icon", &b, {0.35f, 0}, {0.6f, 0.6f},
                    kBombSprite);
        selectSprites[i] = b.get<platform::SpriteRenderer>();
        selectSprites[i]->preserveAspect = false;
        // Index 1 is the card for two bombs, matching the count selected at start-up.
        selectSprites[i]->setSprite(i == 1 ? kSelectSprite : kUnselectSprite);
        selectObjs[i] = &b;
    }
    // A second pass, because each selector needs the sprites of all three cards to mark the chosen
    // one and clear the others.
    for (GameObject* o : selectObjs) {
        auto& audio = o->add<platform::AudioSource>();
        auto& sel = o->add<CannonBombs>();
        sel.b1 = selectSprites[0];
        sel.b2 = selectSprites[1];
        sel.b3 = selectSprites[2];
        sel.Select = std::string(kSelectSprite);
        sel.Unselect = std::string(kUnselectSprite);
        sel.labels = labels;
        sel.audioSource = &audio;
    }
    GameObject& hint = kit::node(s, "GameHint", &controls, {0, kControlsY}, {6.8f, 1.0f});
    kit::label(s, {.name = "GameHintText",
                   .parent = &hint,
                   .pos = {0, 0.15f},
                   .text = "FIRE AT A TARGET",
                   .px = 34,
                   .color = kit::kGold,
                   .size = {6.5f, 0.6f},
                   .style = platform::FontStyle::Bold});
    kit::label(s, {.name = "GameHintSub",
                   .parent = &hint,
                   .pos = {0, -0.35f},
                   .text = "or take the win",
                   .px = 24,
                   .color = kit::kMuted,
                   .size = {6.5f, 0.4f}});
    // The hint shares its place with the selectors, so just one of the two may be active at a
    // time.
    hint.setActive(false);

    kit::buildBetPanel(s, nullptr, {0, -3.15f});

    kit::CardStyle takeStyle = kit::goldButton();
    takeStyle.fill = kit::kWin;
    takeStyle.gradientBottom = kit::hex(0x25a862);
    GameObject& play = kit::card(s, kPlayBig, &controls, {0, kPlayY}, {6.8f, 1.3f}, "PLAY", kit::goldButton());
    auto& playAudio = play.add<platform::AudioSource>();
    auto& playButton = play.add<PlayButtonCann>();
    playButton.markers = &markers;
    // The same label that the shot handlers write, so PLAY can set the last game's amount back to
    // 0.00.
    playButton.curwintext = texts[3];
    playButton.panelaAnim = &panelAnim;
    playButton.labels = labels;
    playButton.TextEffectLoose = floating.TextEffectLoose;
    playButton.audioSource = &playAudio;

    // TAKE starts at the hidden height, where the Idle clip also keeps it, and comes up only when
    // the panel enters Game.
    GameObject& take = kit::card(s, kTake, &controls, {0, kHidden}, {6.8f, 1.3f}, "TAKE", takeStyle);
    auto& takeAudio = take.add<platform::AudioSource>();
    auto& takeButton = take.add<TakeMoneyCannon>();
    takeButton.markers = &markers;
    takeButton.PanelAnim2 = &panelAnim;
    takeButton.labels = labels;
    takeButton.TextEffectWin = floating.TextEffectWin;
    takeButton.audioSource = &takeAudio;

    // The running flag is static and outlasts the scene; this component's start clears it each
    // time the scene opens.
    kit::node(s, "CanonLogic", nullptr, {0, 0}).add<CanonLogic>();

    // Auto-play: PLAY, then shots at targets drawn apart from the bombs' draws, each once the
    // last has landed, then TAKE after the shots asked for; a bomb ends the round first.
    std::array<GameObject*, kTargets.size()> targetObjects{};
    // The objects are copied into an array of their own, which the step handler captures by value;
    // the local `targets` is gone once this function returns.
    for (size_t i = 0; i < kTargets.size(); ++i) targetObjects[i] = &targets[i]->gameObject();
    // The play and step handlers both need this count after the function has returned, so they own
    // it together. Play sets it to 0 and step raises it.
    auto shots = std::make_shared<int>(0);
    kit::AutoPlay& autoPlay = kit::buildAutoPlay(s, nullptr, kit::autoCorner(), false, 10);
    autoPlay.game = {
        .busy = [] { return CanonLogic::shared.GameStartedCannon || !Targets::shared.mayTap; },
        .play =
            [p = &play, shots] {
                *shots = 0;
                kit::tapAsPlayer(p);
            },
        .step =
            [ap = &autoPlay, t = &take, targetObjects, shots] {
                // A step does nothing while a ball is in flight or once a bomb has ended the
                // round, so it neither fires nor takes too early.
                if (!CanonLogic::shared.GameStartedCannon || !Targets::shared.mayTap) return;
                // With picks at 3, three steps fire and the fourth, finding the count at 3, taps
                // TAKE, provided no bomb came first. With picks at 0 the first step takes at once.
                if (*shots >= ap->picks()) {
                    kit::tapAsPlayer(t);
                    return;
                }
                // The shot is counted when it is fired, not when it is judged. A count left over
                // from a round lost to a bomb does no harm, because the next play clears it.
                ++*shots;
                kit::tapAsPlayer(
                    targetObjects[static_cast<size_t>(kit::autoPick(static_cast<int>(targetObjects.size())))]);
            },
    };
}

}  // namespace casino::cannon
