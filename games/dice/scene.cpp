// The dice scene: the slider roll on top (chance, roll and win figures, the chance slider,
// the walking result slider with its marker, the direction toggle and the roll button),
// the "Less"/"More" panel below it, then the shared bet row.

#include "games/dice/scene.h"

#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "core/kit/slider_drag.h"
#include "games/dice/dice_play.h"
#include "games/dice/names.h"
#include "games/dice/nvuti_logic.h"

namespace casino::dice {

using platform::GameObject;

namespace {

/// A caption over a big figure; returns the figure.
platform::Text& figure(platform::Scene& s, GameObject& parent, std::string_view name, std::string_view caption,
                       std::string_view text, float x, float y, platform::Color color) {
    // The caption sits 0.38 above `y` and the figure 0.1 below it, so `y` is the middle of the
    // pair. The suffix keeps the caption's object name apart from the figure's, which alone
    // carries the plain name.
    kit::label(s, {.name = std::string(name) + "Caption",
                   .parent = &parent,
                   .pos = {x, y + 0.38f},
                   .text = caption,
                   .px = 20,
                   .color = kit::kMuted,
                   .size = {2.1f, 0.3f},
                   .style = platform::FontStyle::Bold});
    return kit::label(s, {.name = name,
                          .parent = &parent,
                          .pos = {x, y - 0.1f},
                          .text = text,
                          .px = 42,
                          .color = color,
                          .size = {2.1f, 0.6f},
                          .style = platform::FontStyle::Bold});
}

// Both sliders come from here, so they share one scale: whole numbers from 0 to 100. That lets the
// roll on one be set against the chance on the other without conversion.
platform::Slider& slider(platform::Scene& s, GameObject& parent, std::string_view name, float y, float height) {
    GameObject& o = kit::node(s, name, &parent, {0, y}, {6.2f, height});
    auto& sl = o.add<platform::Slider>();
    sl.minValue = 0;
    sl.maxValue = 100;
    sl.wholeNumbers = true;
    return sl;
}

}  // namespace

// Builds from the top down and wires as it goes. The components hold plain pointers to each other,
// so a slider, label or sprite has to exist before the component that uses it is filled in.
void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Dice");
    // In the gap between the two games' panels, which is kept tall enough for the whole rise:
    // the amount belongs to both games, and must not cross the ROLL button above it.
    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, -0.4f});

    // ---- the slider roll
    GameObject& roll = kit::panel(s, "SliderPanel", nullptr, {0, 2.9f}, {6.9f, 4.3f}, kit::kPanel, 0.3f);
    roll.get<platform::Shape>()->gradientBottom = kit::hex(0x161624);
    // The opening figures agree with each other: a chance of 50 pays 100 / 50 = 2 times the stake,
    // so the 20.00 under WIN stands for a stake of 10.
    platform::Text& textplan = figure(s, roll, kTextPlan, "CHANCE %", "50.00", -2.25f, 1.45f, kit::kText);
    platform::Text& textresult = figure(s, roll, kTextResult, "ROLL", "?", 0, 1.45f, kit::kGold);
    platform::Text& textwin = figure(s, roll, kTextWin, "WIN", "20.00", 2.25f, 1.45f, kit::kWin);

    platform::Slider& check = slider(s, roll, kCheckSlider, 0.55f, 0.5f);
    check.gameObject().touchable = true;
    check.gameObject().add<kit::SliderDrag>().slider = &check;
    // The slider itself reaches 0 and 100, so the clamp keeps the chance usable: 0 would divide by
    // zero in `sliderPayout`, and 100 would win every roll, as rolls are capped at 100.
    auto& clamp = check.gameObject().add<SliderController>();
    clamp.MainSlider = &check;

    platform::Slider& show = slider(s, roll, kShowSlider, -0.3f, 0.34f);
    // The player must not move this slider: it shows the result, so it gets no `SliderDrag`
    // either, and code alone sets its value.
    show.interactable = false;
    show.setValue(50);
    // The slider is centred on the panel, so its opening value of 50, half of 0..100, lies at x =
    // 0, where the marker starts.
    GameObject& marker = kit::node(s, kShowerSpr, &roll, {0, -0.75f}, {0.42f, 0.42f});
    auto& markerSprite = marker.add<platform::SpriteRenderer>("dice_marker", DicePlay::kWithin);

    kit::CardStyle toggleStyle;
    toggleStyle.fill = kit::kPanelRaised;
    toggleStyle.captionPx = 40;
    toggleStyle.captionColor = kit::kGold;
    GameObject& toggle = kit::card(s, kDirection, &roll, {-2.45f, -1.55f}, {1.7f, 0.9f}, "⇄", toggleStyle);
    auto& control = toggle.add<SliderControl>();
    // The toggle works on the same two sliders as the roll button below, so a flip changes what
    // the next roll reads and what the last one shows.
    control.checkslider = &check;
    control.showSlider = &show;

    GameObject& play = kit::card(s, kPlayBig, &roll, {0.85f, -1.55f}, {4.9f, 0.9f}, "ROLL", kit::goldButton());
    auto& dicePlay = play.add<DicePlay>();
    dicePlay.ShowerSpr = &markerSprite;
    dicePlay.checkslider = &check;
    dicePlay.showSlider = &show;
    dicePlay.textplan = &textplan;
    dicePlay.textresult = &textresult;
    dicePlay.textwin = &textwin;
    // "Less" and "More" get these same two objects further down, so a win or loss in either game
    // shows in one place.
    dicePlay.TextEffectWin = floating.TextEffectWin;
    dicePlay.TextEffectLoose = floating.TextEffectLoose;
    dicePlay.Asource = &play.add<platform::AudioSource>();

    // ---- "Less" and "More"
    GameObject& lm = kit::panel(s, "LessMorePanel", nullptr, {0, -2.3f}, {6.9f, 2.9f}, kit::kPanel, 0.3f);
    // This panel reaches from y = -3.75 up to -0.85 and the slider panel ends at 0.75. The gap of
    // 1.6 between them is where the floating amount starts, at -0.4.
    lm.get<platform::Shape>()->gradientBottom = kit::hex(0x161624);
    kit::label(s, {.name = "chancetextCaption",
                   .parent = &lm,
                   .pos = {-1.9f, 1.1f},
                   .text = "CHANCE %  (1-95)",
                   .px = 20,
                   .color = kit::kMuted,
                   .size = {3, 0.3f},
                   .style = platform::FontStyle::Bold});
    GameObject& chanceObj = kit::card(s, kChanceText, &lm, {-1.9f, 0.5f}, {2.9f, 0.8f}, {},
                                      kit::CardStyle{kit::kBackground, kit::kPanelEdge, 0.2f});
    auto& chanceLabel = chanceObj.add<platform::Text>("50", 40, kit::kText);
    chanceLabel.style = platform::FontStyle::Bold;
    auto& chance = chanceObj.add<platform::InputField>();
    chance.textComponent = &chanceLabel;
    chance.characterLimit = 8;
    // `NvutiLogic` parses the field's text, not the label's, so the field needs its own starting
    // number even though the label was created with "50".
    chance.setText("50");

    kit::label(s, {.name = "wintextCaption",
                   .parent = &lm,
                   .pos = {1.3f, 1.1f},
                   .text = "PAYS",
                   .px = 20,
                   .color = kit::kMuted,
                   .size = {2, 0.3f},
                   .style = platform::FontStyle::Bold});
    platform::Text& wintext = kit::label(s, {.name = kWinText,
                                             .parent = &lm,
                                             .pos = {1.3f, 0.5f},
                                             .text = "20",
                                             .px = 42,
                                             .color = kit::kWin,
                                             .size = {2.2f, 0.7f},
                                             .style = platform::FontStyle::Bold});
    auto& result = kit::sprite(s, kResultSpr, &lm, {2.85f, 0.5f}, {0.6f, 0.6f}, kSpriteNoResult);

    // A bare node is enough: the logic draws nothing itself and works through the field, label and
    // sprite handed to it.
    GameObject& logicObj = kit::node(s, kNvutiLogic, &lm, {0, 0});
    auto& logic = logicObj.add<NvutiLogic>();
    logic.chancetext = &chance;
    logic.wintext = &wintext;
    logic.resultspr = &result;
    // `NvutiLogic` shows `YR` at start, then `YW` or `YL` once `iswin` is 1 or 2.
    logic.YR = std::string(kSpriteNoResult);
    logic.YW = std::string(kSpriteWon);
    logic.YL = std::string(kSpriteLost);

    struct Side {
        std::string_view name, caption;
        float x;
        platform::Color fill, bottom;
    };
    // The names matter beyond lookup: `ButtonsNvutiLogic::onTap` tells the side by its object's
    // name and rolls for no other. At x = ±1.72 and 3.3 wide, the buttons leave 0.14 between them.
    const Side sides[] = {{kLess, "LESS", -1.72f, kit::hex(0x3a7bd5), kit::hex(0x2a5ba5)},
                          {kMore, "MORE", 1.72f, kit::hex(0xd5533a), kit::hex(0xa53a2a)}};
    for (const Side& side : sides) {
        kit::CardStyle st;
        st.fill = side.fill;
        st.gradientBottom = side.bottom;
        st.outline = kit::hex(0xffffff, 0.2f);
        st.captionPx = 40;
        GameObject& b = kit::card(s, side.name, &lm, {side.x, -0.68f}, {3.3f, 1.0f}, side.caption, st);
        auto& logicButton = b.add<ButtonsNvutiLogic>();
        logicButton.TextEffectLoose = floating.TextEffectLoose;
        logicButton.TextEffectWin = floating.TextEffectWin;
        logicButton.audioSource = &b.add<platform::AudioSource>();
    }

    kit::buildBetPanel(s, nullptr, {0, -4.95f});

    // Auto-play rolls the way the player rolled last: the slider's ROLL until LESS or MORE is used.
    kit::AutoPlay& autoPlay = kit::buildAutoPlay(s, nullptr, kit::autoCorner());
    // Runs after the loop above, because the two side buttons are looked up by name and the
    // pointers are used at once.
    for (GameObject* b : {&play, lm.find(kLess), lm.find(kMore)}) b->add<kit::AutoChoice>().autoPlay = &autoPlay;
    // Only the slider roll takes time, as "Less" and "More" settle within the tap, so `moving` is
    // all that `busy` has to ask. The captures copy pointers because the lambdas outlive this
    // function; inside `play`, `roll` is the ROLL button, not the panel, and serves until a choice
    // is made.
    autoPlay.game = {
        .busy = [] { return DicePlay::shared.moving; },
        .play = [ap = &autoPlay, roll = &play] { kit::tapAsPlayer(ap->choice ? ap->choice : roll); },
        .step = {},
    };
}

}  // namespace casino::dice
