// The tower scene: the four multiplier labels on their backgrounds, the difficulty
// selectors, ten rows of five cells climbed from the bottom, the bet row and the play panel.
//
// Sections: the cell animator, the builder.

#include "games/tower/scene.h"

#include <array>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/common/play_take.h"
#include "games/common/tower_pg_anim.h"
#include "games/tower/logics_tower.h"
#include "games/tower/names.h"
#include "games/tower/rules.h"
#include "games/tower/play_button_t.h"
#include "games/tower/touching_table.h"
#include "games/tower/tower_x.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino::tower {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

// Cells 1.2 wide at a step of 1.3 leave gaps of 0.1, and rows 0.5 high at a step of 0.58 leave
// 0.08. Row 10 is centred at -2.2 + 9 * 0.58 = 3.02, so its top edge, 3.27, stays just under the
// selectors, whose bottom edge is 3.38.
constexpr Vec2 kCellSize{1.2f, 0.5f};
constexpr float kCellStepX = 1.3f;
constexpr float kRowStep = 0.58f;
constexpr float kRowOneY = -2.2f;

// ---------------------------------------------------------------- the cell animator

/// "Default" hides both icons; "Crystal" and "Bomb" pop one in. Only "Default" leaves on a
/// bool, so the first of the two set after a reset decides the look.
void addCellAnimator(GameObject& cell) {
    auto& a = cell.add<platform::Animator>();
    AnimClip idle;
    idle.name = std::string(kDefault);
    idle.length = 0.05f;
    idle.tracks.push_back({"Gem", AnimProperty::Active, {{0, 0}}, true});
    idle.tracks.push_back({"Bomb", AnimProperty::Active, {{0, 0}}, true});
    a.addState(std::move(idle));
    // The track targets must match the names of the two child nodes the builder gives each cell.
    // The comparisons go through `string_view` so that they compare text and not pointers.
    for (const char* which : {"Gem", "Bomb"}) {
        AnimClip show;
        show.name = which == std::string_view("Gem") ? "Crystal" : "Bomb";
        show.length = 0.2f;
        const std::string other = which == std::string_view("Gem") ? "Bomb" : "Gem";
        show.tracks.push_back({which, AnimProperty::Active, {{0, 1}}, true});
        // Each clip also switches the other icon off, so the two are not shown together.
        show.tracks.push_back({other, AnimProperty::Active, {{0, 0}}, true});
        // The icon grows from 0.2 past full size to 1.15 at 0.13 s, then settles at 1 as the clip
        // ends.
        show.tracks.push_back({which, AnimProperty::Scale, {{0, 0.2f}, {0.13f, 1.15f}, {0.2f, 1}}});
        a.addState(std::move(show));
    }
    a.setDefaultState(kDefault);
    a.addTransition({std::string(kDefault), "Bomb", std::string(kIsBomb), true});
    a.addTransition({std::string(kDefault), "Crystal", std::string(kIsCrystal), true});
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Tower");

    GameObject& logic = kit::node(s, "LogicsTower", nullptr, {0, 0});
    logic.add<LogicsTower>();

    // The multiplier labels on their backgrounds "x1" .. "x4".
    const char* captions[4] = {"NOW", "NEXT", "THEN", "TOP"};
    const char* texts[4] = {"x1text", "x2text", "x3text", "x4text"};
    // Two bombs matches the initial `numofbombs` and the selector drawn as pressed below; a
    // different default has to change in all of these places.
    const std::array<std::string_view, 4>& preview = previewFor(2);
    platform::Text* labels[4] = {};
    std::array<GameObject*, 4> backgrounds{};
    // Two by two, as the values run up to eleven characters.
    for (int i = 0; i < 4; ++i) {
        // Even indexes go left and odd ones right, the first two on the upper line: index 2 lands
        // at (-1.72, 4.3). At 3.34 wide, the two columns leave a gap of 0.1 in the middle.
        const Vec2 at{i % 2 == 0 ? -1.72f : 1.72f, i < 2 ? 4.86f : 4.3f};
        std::string name = "x";
        name += std::to_string(i + 1);
        GameObject& bg = kit::node(s, name, nullptr, at, {3.34f, 0.5f});
        auto& sp = bg.add<platform::SpriteRenderer>("label_bg", TowerX::kIdle);
        sp.preserveAspect = false;
        kit::label(s, {.name = std::string(captions[i]) + "Caption",
                       .parent = &bg,
                       .pos = {-1.05f, 0},
                       .text = captions[i],
                       .px = 18,
                       .color = kit::kMuted,
                       .size = {1.0f, 0.3f},
                       .style = platform::FontStyle::Bold,
                       .align = platform::TextAlign::Left});
        labels[i] = &kit::label(s, {.name = texts[i],
                                    .parent = &bg,
                                    .pos = {0.38f, 0},
                                    .text = preview[static_cast<size_t>(i)],
                                    .px = 28,
                                    .color = kit::kText,
                                    .size = {2.3f, 0.46f},
                                    .style = platform::FontStyle::Bold,
                                    .align = platform::TextAlign::Right});
        backgrounds[static_cast<size_t>(i)] = &bg;
    }
    auto& xText = logic.add<TowerXText>();
    xText.x1text = labels[0];
    xText.x2text = labels[1];
    xText.x3text = labels[2];
    xText.x4text = labels[3];

    // The difficulty selectors.
    GameObject& selectors = kit::node(s, "Selectors", nullptr, {0, 3.7f});
    platform::SpriteRenderer* selectorSprites[4] = {};
    std::array<ButtonsBombT*, 4> choosers{};
    for (int i = 0; i < 4; ++i) {
        // The name has to come from `kSelectors`, since `onPress` finds its bomb count by matching
        // it. The centres run -2.55, -0.85, 0.85, 2.55, which is symmetric about the parent.
        GameObject& o =
            kit::node(s, kSelectors[i], &selectors, {-2.55f + 1.7f * static_cast<float>(i), 0}, {1.6f, 0.64f});
        o.touchable = true;
        selectorSprites[i] = &o.add<platform::SpriteRenderer>(i == 1 ? kDowned : kStandart);
        kit::label(s, {.name = std::string(kSelectors[i]) + "Caption",
                       .parent = &o,
                       .pos = {0, 0},
                       .text = i == 0 ? "1 BOMB" : std::to_string(i + 1) + " BOMBS",
                       .px = 22,
                       .color = kit::kText,
                       .size = {1.5f, 0.4f},
                       .style = platform::FontStyle::Bold});
        auto& audio = o.add<platform::AudioSource>();
        auto& b = o.add<ButtonsBombT>();
        b.audioSource = &audio;
        b.Standart = std::string(kStandart);
        b.Downed = std::string(kDowned);
        choosers[static_cast<size_t>(i)] = &b;
    }
    // A second pass is needed because each selector repaints all four sprites, and the later ones
    // do not exist yet while the first loop runs.
    for (ButtonsBombT* b : choosers) {
        b->b1Spr = selectorSprites[0];
        b->b2Spr = selectorSprites[1];
        b->b3Spr = selectorSprites[2];
        b->b4Spr = selectorSprites[3];
    }

    // The tower: row 1 at the bottom.
    GameObject& towerObj = kit::node(s, "TowerCells", nullptr, {0, 0});
    for (int n = 1; n <= kRows * kRowCells; ++n) {
        // Cells are numbered from 1, left to right and then upwards: n = 13 gives row 3 and pos 2,
        // which is x = 0 and y = -2.2 + 2 * 0.58 = -1.04. The number is also the object's name, by
        // which auto-play looks the cell up.
        const int row = (n - 1) / kRowCells + 1, pos = (n - 1) % kRowCells;
        GameObject& cell = kit::node(
            s, std::to_string(n), &towerObj,
            {kCellStepX * static_cast<float>(pos - 2), kRowOneY + kRowStep * static_cast<float>(row - 1)}, kCellSize);
        cell.touchable = true;
        auto& sp = cell.add<platform::SpriteRenderer>(kDown);
        sp.preserveAspect = false;
        // Both icons sit one sorting step above the cell's own sprite and start inactive, the same
        // state the "Default" clip holds them in.
        auto& gem = kit::node(s, "Gem", &cell, {0, 0}, {0.44f, 0.44f});
        gem.add<platform::SpriteRenderer>("emoji:💎").sortingOrder = 1;
        gem.setActive(false);
        auto& bomb = kit::node(s, "Bomb", &cell, {0, 0}, {0.44f, 0.44f});
        bomb.add<platform::SpriteRenderer>("emoji:💣").sortingOrder = 1;
        bomb.setActive(false);
        addCellAnimator(cell);
        auto& t = cell.add<TouchingTable>();
        t.Up = std::string(kUp);
        t.Down = std::string(kDown);
    }

    kit::buildBetPanel(s, nullptr, {0, -3.5f});
    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, 0.4f});

    // The play panel.
    GameObject& playPanel = kit::node(s, "PlayPanel", nullptr, {0, -5.05f});
    addPlayPanelAnimator(playPanel);
    // The panel watches the flag through a pointer. That stays valid because `shared` is a static
    // object and its `reset` assigns in place.
    playPanel.add<TowerPGAnim>().towerRunning = &LogicsTower::shared.isstarting;

    // The two names passed here are what `PlayButtonT::onTap` tests, so both buttons can carry the
    // same component below.
    const grid::PlayTake pt = grid::buildPlayTake(s, playPanel, kPlayBig, kTake, "winText");
    GameObject& play = *pt.play;
    GameObject& take = *pt.take;
    platform::Text& win = *pt.win;
    for (GameObject* o : {&play, &take}) {
        auto& audio = o->add<platform::AudioSource>();
        auto& b = o->add<PlayButtonT>();
        b.audioSource = &audio;
        b.TextEffectLoose = floating.TextEffectLoose;
        b.TextEffectWin = floating.TextEffectWin;
    }

    // Each background gets its own audio source and `TowerX`, but all four components point at the
    // same labels and the same win text.
    for (GameObject* bg : backgrounds) {
        auto& audio = bg->add<platform::AudioSource>();
        auto& x = bg->add<TowerX>();
        x.audioSource = &audio;
        x.x1text = labels[0];
        x.x2text = labels[1];
        x.x3text = labels[2];
        x.x4text = labels[3];
        x.winText = &win;
    }

    // Auto-play: PLAY, then a cell of each row in turn (drawn apart from the bombs' draws) up
    // to the rows asked for, then TAKE; a bomb ends the round, and its reveal is waited out.
    std::array<GameObject*, kRows * kRowCells> cellObjects{};
    for (int n = 1; n <= kRows * kRowCells; ++n)
        cellObjects[static_cast<size_t>(n - 1)] = towerObj.find(std::to_string(n));
    kit::AutoPlay& autoPlay = kit::buildAutoPlay(s, nullptr, kit::autoCorner(), false, kRows);
    autoPlay.game = {
        .busy = [] { return LogicsTower::shared.isstarting || TouchingTable::shared.isbomb; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step =
            [ap = &autoPlay, t = &take, cellObjects] {
                if (!LogicsTower::shared.isstarting) return;
                const int cleared = TouchingTable::shared.highestPlayed();
                // Checked before a cell is chosen, so with 3 rows asked for the taps fall on rows
                // 1, 2 and 3, and the next step takes.
                if (cleared >= ap->picks()) {
                    kit::tapAsPlayer(t);
                    return;
                }
                // The cleared rows skip whole blocks of five: with 2 cleared and a pick of 3, n =
                // 2 * 5 + 1 + 3 = 14, the fourth cell of row 3, held in slot 13.
                const int n = cleared * kRowCells + 1 + kit::autoPick(kRowCells);
                kit::tapAsPlayer(cellObjects[static_cast<size_t>(n - 1)]);
            },
    };
}

}  // namespace casino::tower
