// The more-or-less dice scene: the two dice and their sum, the three choices on a panel
// that dims while a roll runs, the bet row and the roll button.
//
// "DicesAnim" tumbles the dice for 1.4 s: the draw comes at 0.7 s, when they are about to
// land, and the settlement at 1.3 s, once they lie still.

#include "games/sevendice/scene.h"

#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/sevendice/names.h"
#include "games/sevendice/seven_dice.h"

namespace casino::sevendice {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;

namespace {

// This is 0.2 above the centre of the table panel, which leaves room under the dice for the
// caption and the sum.
constexpr float kDiceY = 2.75f;
// Both dice stop turning at this moment, so the faces change on dice that no longer spin, though
// they are still 0.35 up and land at 0.85 s.
constexpr float kDrawAt = 0.7f;
// Must stay after kDrawAt, since the settlement reads the sum that the draw leaves in
// RandSevenDice::shared.
constexpr float kSettleAt = 1.3f;

// Builds the roll of both dice from one list of path, turn and resting x. The paths must equal the
// names of the two sprites under the dice node. The events keep a reference to `dice`, so it has
// to live as long as the clip.
AnimClip diceClip(RandSevenDice& dice) {
    AnimClip clip;
    clip.name = std::string(kDicesAnim);
    clip.length = 1.4f;
    for (const auto& [path, turn, x] : {std::tuple{"first", 720.0f, -1.15f}, std::tuple{"sec", -540.0f, 1.15f}}) {
        // 720 is two full turns and -540 is one and a half the other way, so `sec` ends half a
        // turn from where it began. The key at 0.9 s holds the angle through the landing.
        clip.tracks.push_back({path, AnimProperty::Rotation, {{0, 0}, {kDrawAt, turn}, {0.9f, turn}}});
        clip.tracks.push_back(
            {path, AnimProperty::LocalY, {{0, 0}, {0.25f, 0.9f}, {0.5f, 0.15f}, {kDrawAt, 0.35f}, {0.85f, 0}}});
        // Draws each die in to 60 percent of its offset, from 1.15 to 0.69, and back out. The end
        // keys must equal the x the builder gives the sprite, or the die would jump when the roll
        // starts.
        clip.tracks.push_back({path, AnimProperty::LocalX, {{0, x}, {0.4f, x * 0.6f}, {0.85f, x}}});
    }
    clip.events.push_back({kDrawAt, "SetRandDice", [&dice] { dice.SetRandDice(); }});
    clip.events.push_back({kSettleAt, "SetInteractabletrue", [&dice] { dice.SetInteractabletrue(); }});
    return clip;
}

AnimClip fadeClip(std::string_view name, float from, float to) {
    AnimClip clip;
    clip.name = std::string(name);
    clip.length = 0.2f;
    clip.tracks.push_back({"", AnimProperty::Alpha, {{0, from}, {0.2f, to}}});
    return clip;
}

}  // namespace

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "More/Less");

    // ---- the dice
    GameObject& table = kit::panel(s, "DiceTable", nullptr, {0, 2.55f}, {6.9f, 4.4f}, kit::hex(0x145c3a), 0.4f);
    table.get<platform::Shape>()->gradientBottom = kit::hex(0x0d4029);
    table.get<platform::Shape>()->outline = kit::hex(0xf5c542, 0.35f);
    table.get<platform::Shape>()->outlineWidth = 0.05f;

    GameObject& diceObj = kit::node(s, kAnimDices, nullptr, {0, kDiceY});
    // The opening faces 3 and 4 add up to the "7" that resultText starts with, so the table is
    // consistent before the first draw.
    auto& first = kit::sprite(s, "first", &diceObj, {-1.15f, 0}, {1.7f, 1.7f}, "die3");
    auto& sec = kit::sprite(s, "sec", &diceObj, {1.15f, 0}, {1.7f, 1.7f}, "die4");
    auto& dice = diceObj.add<RandSevenDice>();
    dice.first = &first;
    dice.sec = &sec;
    // Face n sits at index n - 1, which is how SetSkinDice looks it up: a 4 reads faces[3],
    // "die4".
    for (int i = 0; i < 6; ++i) dice.faces[static_cast<size_t>(i)] = "die" + std::to_string(i + 1);
    dice.audioSource = &diceObj.add<platform::AudioSource>();
    auto& animdices = diceObj.add<platform::Animator>();
    {
        // Idle has no tracks and moves nothing. As the default state it keeps DicesAnim, with its
        // draw and settlement events, from running until StartDicesAnim plays it.
        AnimClip idle;
        idle.name = "Idle";
        idle.length = 0.1f;
        animdices.addState(std::move(idle));
        animdices.addState(diceClip(dice));
        animdices.setDefaultState("Idle");
    }

    kit::label(s, {.name = "resultTextCaption",
                   .parent = &table,
                   .pos = {0, -1.45f},
                   .text = "SUM",
                   .px = 20,
                   .color = kit::hex(0xbfe8cf),
                   .size = {2, 0.3f},
                   .style = platform::FontStyle::Bold});
    platform::Text& result = kit::label(s, {.name = "resultText",
                                            .parent = &table,
                                            .pos = {0, -1.85f},
                                            .text = "7",
                                            .px = 48,
                                            .color = kit::kText,
                                            .size = {2, 0.6f},
                                            .style = platform::FontStyle::Bold});
    dice.resultText = &result;

    // ---- the choices
    GameObject& choices = kit::node(s, kPabAnim, nullptr, {0, -0.8f}, {6.9f, 1.6f});
    // Locking the choices during a roll is not left to this panel: Buts::onPress tests StartGame
    // itself.
    choices.add<platform::FadingPanel>().blocksTouch = false;
    auto& pab = choices.add<platform::Animator>();
    pab.addState(fadeClip("Open", 1, 1));
    pab.addState(fadeClip("Closed", 1, 0.45f));
    // Ends at the same alpha as Open, so the panel can rest here after a roll without a transition
    // back to Open.
    pab.addState(fadeClip("Opening", 0.45f, 1));
    pab.setDefaultState("Open");
    pab.addTransition({"", "Closed", std::string(kIsStart), true});
    pab.addTransition({"Closed", "Opening", std::string(kIsStart), false});
    // Both components share this animator: StartAnim sets kIsStart when a roll begins and
    // RandSevenDice::EndGAme clears it.
    dice.PabAnim = &pab;

    // The `pays` texts are written by hand and must be kept in step with multiplier() in the
    // rules, 2.3 and 5.8.
    struct Choice {
        std::string_view name, caption, pays;
        float x;
    };
    const Choice list[] = {
        {kLessName, "< 7", "x2.30", -2.3f}, {kSevenName, "= 7", "x5.80", 0}, {kMoreName, "> 7", "x2.30", 2.3f}};
    platform::SpriteRenderer* renderers[3] = {};
    std::vector<Buts*> buts;
    for (int i = 0; i < 3; ++i) {
        const Choice& c = list[i];
        // The node's name is more than a label: Buts::onPress compares it with the three choice
        // names to decide what was chosen.
        GameObject& b = kit::node(s, c.name, &choices, {c.x, 0}, {2.15f, 1.55f});
        b.touchable = true;
        auto& spr = b.add<platform::SpriteRenderer>(kUnselected);
        spr.preserveAspect = false;
        renderers[i] = &spr;
        kit::label(s, {.name = std::string(c.name) + "Caption",
                       .parent = &b,
                       .pos = {0, 0.22f},
                       .text = c.caption,
                       .px = 44,
                       .color = kit::kText,
                       .size = {2, 0.6f},
                       .style = platform::FontStyle::Bold});
        kit::label(s, {.name = std::string(c.name) + "Pays",
                       .parent = &b,
                       .pos = {0, -0.38f},
                       .text = c.pays,
                       .px = 26,
                       .color = kit::kText,
                       .size = {2, 0.4f}});
        auto& but = b.add<Buts>();
        but.Selected = std::string(kSelected);
        but.Unselected = std::string(kUnselected);
        but.audiosource = &b.add<platform::AudioSource>();
        buts.push_back(&but);
    }
    // A second pass is needed because each button repaints all three backgrounds, and the later
    // ones do not exist yet while the first is built.
    for (Buts* b : buts) {
        b->B1Spr = renderers[0];
        b->B2Spr = renderers[1];
        b->B3Spr = renderers[2];
    }

    kit::buildBetPanel(s, nullptr, {0, -2.75f});

    GameObject& play = kit::card(s, kPlayBig, nullptr, {0, -4.35f}, {6.8f, 1.2f}, "ROLL", kit::goldButton());
    auto& start = play.add<StartAnim>();
    start.animdices = &animdices;
    start.PabAnim = &pab;
    start.audioSource = &play.add<platform::AudioSource>();

    // The two effects go to different components because the stake is taken in StartAnim and the
    // win is paid in RandSevenDice.
    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, 4.1f});
    start.TextEffectLoose = floating.TextEffectLoose;
    dice.TextEffectWin = floating.TextEffectWin;

    // Auto-play waits on the same flag that guards a manual roll, and it taps the roll button, so
    // its rolls take their stake through StartAnim as well.
    kit::buildAutoPlay(s, nullptr, kit::autoCorner()).game = {
        .busy = [] { return StartAnim::shared.StartGame; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step = {},
    };
}

}  // namespace casino::sevendice
