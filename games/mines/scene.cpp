// The mines scene: the four multiplier labels, the bomb-count selectors, the 5 x 5 field
// with the "Canvas" that holds the crystal and bomb copies, the bet row and the play panel.
//
// Sections: templates, the play panel, the builder.

#include "games/mines/scene.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/common/play_take.h"
#include "games/common/tower_pg_anim.h"
#include "games/mines/bomb_generator.h"
#include "games/mines/mines_button.h"
#include "games/mines/mines_counter.h"
#include "games/mines/names.h"
#include "games/mines/rules.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino::mines {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

// A step of 1.24 with cells of 1.14 leaves a gap of 0.10, and the five columns span 4 * 1.24 +
// 1.14 = 6.1 units.
constexpr float kCellSize = 1.14f;
constexpr float kCellStep = 1.24f;
// Shared by the field and the floating texts, so that both move together.
constexpr float kFieldY = 0.2f;

// ---------------------------------------------------------------- templates

/// A crystal or bomb copy: tagged "Clone" so the next round's clear removes it; pops in.
void addCopyTemplate(platform::Scene& s, std::string_view name, std::string_view glyph) {
    // The factory runs later, when placeCopy() instantiates the template by name, so it owns its
    // strings instead of keeping the caller's views.
    s.addTemplate(
        std::string(name),
        [name = std::string(name), glyph = std::string(glyph)](platform::Scene& sc, GameObject* parent) -> GameObject& {
            GameObject& o = kit::node(sc, name, parent, {0, 0}, {0.78f, 0.78f});
            o.tag = std::string(kCloneTag);
            o.add<platform::SpriteRenderer>(glyph);
            AnimClip pop;
            pop.name = "Pop";
            pop.length = 0.18f;
            // Grows from 0.2 past full size to 1.15 at 0.12 s, then settles at 1 at 0.18 s, which
            // is also the clip's length.
            pop.tracks.push_back({"", AnimProperty::Scale, {{0, 0.2f}, {0.12f, 1.15f}, {0.18f, 1}}});
            o.add<platform::Animator>().addState(std::move(pop));
            return o;
        });
}

// ---------------------------------------------------------------- the play panel

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Mines");
    addCopyTemplate(s, kCrystal, "emoji:💎");
    addCopyTemplate(s, kBomb, "emoji:💣");

    // The multiplier labels, two by two: the current and the next step on top, then the
    // one after and the top of the ladder (the values run up to eleven characters).
    GameObject& board = kit::panel(s, "MultiplierPanel", nullptr, {0, 4.58f}, {6.8f, 1.2f}, kit::kPanel, 0.3f);
    board.get<platform::Shape>()->gradientBottom = kit::hex(0x161624);
    const char* captions[4] = {"NOW", "NEXT", "THEN", "TOP"};
    const char* names[4] = {"x1Text", "x2Text", "x3Text", "x4Text"};
    // The selectors, the play and take buttons and the cells all receive these same four labels,
    // so whichever writes last decides what is shown.
    platform::Text* labels[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Even indices go left and the first two on top: 0 is at (-1.7, 0.28), 1 at (1.7, 0.28), 2
        // at (-1.7, -0.28).
        const Vec2 at{i % 2 == 0 ? -1.7f : 1.7f, i < 2 ? 0.28f : -0.28f};
        kit::label(s, {.name = std::string(names[i]) + "Caption",
                       .parent = &board,
                       .pos = {at.x - 1.0f, at.y},
                       .text = captions[i],
                       .px = 18,
                       .color = kit::kMuted,
                       .size = {1.0f, 0.3f},
                       .style = platform::FontStyle::Bold,
                       .align = platform::TextAlign::Left});
        labels[i] = &kit::label(s, {.name = names[i],
                                    .parent = &board,
                                    .pos = {at.x + 0.4f, at.y},
                                    .text = "x0.00",
                                    .px = 30,
                                    .color = i == 0 ? kit::kGold : kit::kText,
                                    .size = {2.3f, 0.48f},
                                    .style = platform::FontStyle::Bold,
                                    .align = platform::TextAlign::Right});
    }

    // The bomb-count selectors.
    GameObject& selectors = kit::node(s, "Selectors", nullptr, {0, 3.62f});
    // Filled in a first pass and linked in a second, because a selector needs the sprites of the
    // other three and the later ones don't exist yet while it is built.
    platform::SpriteRenderer* selectorSprites[4] = {};
    MinesCounter* counters[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The name is what MinesCounter::onPress() matches to find the bomb count. The centres
        // fall at -2.55, -0.85, 0.85 and 2.55.
        GameObject& o =
            kit::node(s, kSelectors[i], &selectors, {-2.55f + 1.7f * static_cast<float>(i), 0}, {1.6f, 0.64f});
        o.touchable = true;
        // Index 1 is the selector for 5 bombs, the default that MinesCounter::start() loads; the
        // two must change together.
        selectorSprites[i] = &o.add<platform::SpriteRenderer>(i == 1 ? kSelectorDowned : kSelectorUp);
        kit::label(s, {.name = std::string(kSelectors[i]) + "Caption",
                       .parent = &o,
                       .pos = {0, 0},
                       .text = std::to_string(kBombCounts[i]) + " BOMBS",
                       .px = 22,
                       .color = kit::kText,
                       .size = {1.5f, 0.4f},
                       .style = platform::FontStyle::Bold});
        auto& audio = o.add<platform::AudioSource>();
        auto& c = o.add<MinesCounter>();
        c.audioSource = &audio;
        c.Up = std::string(kSelectorUp);
        c.downed = std::string(kSelectorDowned);
        c.x1Text = labels[0];
        c.x2Text = labels[1];
        c.x3Text = labels[2];
        c.x4Text = labels[3];
        counters[i] = &c;
    }
    for (int i = 0; i < 4; ++i) {
        platform::SpriteRenderer* others[3] = {};
        // `k` advances only when a sprite is taken, so the own one is skipped without a gap: for i
        // = 1 the others are 0, 2 and 3.
        for (int j = 0, k = 0; j < 4; ++j)
            if (j != i) others[k++] = selectorSprites[j];
        counters[i]->b1 = others[0];
        counters[i]->b2 = others[1];
        counters[i]->b3 = others[2];
    }

    // The field, then the canvas above it for the copies.
    GameObject& field = kit::node(s, "Field", nullptr, {0, kFieldY});
    // Both arrays are indexed by cell number minus one, the order BombDowned() relies on for its
    // reveal.
    std::array<platform::SpriteRenderer*, 25> cellSprites{};
    std::array<MinesButton*, 25> buttons{};
    for (int n = 1; n <= kCells; ++n) {
        // Cells run left to right from the top row: 1 is at (-2.48, 2.48), 7 is row 1, column 1 at
        // (-1.24, 1.24), and 13 is the centre.
        const int row = (n - 1) / 5, col = (n - 1) % 5;
        // The name carries the cell number: MinesButton::start() parses it, and the auto-play
        // lookup below finds the cell by it. A cell with a name that isn't a number ignores taps.
        GameObject& o = kit::node(s, std::to_string(n), &field,
                                  {kCellStep * static_cast<float>(col - 2), kCellStep * static_cast<float>(2 - row)},
                                  {kCellSize, kCellSize});
        o.touchable = true;
        cellSprites[static_cast<size_t>(n - 1)] = &o.add<platform::SpriteRenderer>(kUpSprite);
        auto& audio = o.add<platform::AudioSource>();
        auto& b = o.add<MinesButton>();
        b.audioSource = &audio;
        buttons[static_cast<size_t>(n - 1)] = &b;
    }
    field.add<MBDestroyer>();
    // The canvas can stay at the origin although the field is offset, because placeCopy() sets
    // world positions.
    GameObject& canvas = kit::node(s, kCanvas, nullptr, {0, 0});

    const kit::BetPanel bet = kit::buildBetPanel(s, nullptr, {0, -3.55f});
    (void)bet;
    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, kFieldY});

    // The play panel.
    GameObject& playPanel = kit::node(s, "PlayPanel", nullptr, {0, -5.05f});
    addPlayPanelAnimator(playPanel);
    auto& pg = playPanel.add<TowerPGAnim>();
    // Points at a static flag, so the address stays valid whatever happens to the scene's objects.
    pg.minesRunning = &BombGenerator::shared.GameStarting;
    playPanel.add<MMPanel>();

    const grid::PlayTake pt = grid::buildPlayTake(s, playPanel, kPlayBig, kTake, "currentWinText");
    GameObject& play = *pt.play;
    GameObject& take = *pt.take;
    platform::Text& win = *pt.win;

    // Play and take both carry a BombGenerator with the same wiring but their own audio source;
    // the round itself is in the static `shared`, so it is common to the two.
    for (GameObject* o : {&play, &take}) {
        auto& audio = o->add<platform::AudioSource>();
        auto& g = o->add<BombGenerator>();
        g.audioSource = &audio;
        g.TextEffectLoose = floating.TextEffectLoose;
        g.TextEffectWin = floating.TextEffectWin;
        g.upsprite = std::string(kUpSprite);
        g.x1Text = labels[0];
        g.x2Text = labels[1];
        g.x3Text = labels[2];
        g.x4Text = labels[3];
        g.currentWinText = &win;
        // Copies the pointers, not the sprites, so the field has to be complete by this point.
        g.cells = cellSprites;
    }
    // The cells are wired in a second pass because the win text exists only once the play panel is
    // built, and each cell needs the full sprite array for the reveal.
    for (MinesButton* b : buttons) {
        b->downspr = std::string(kDownSprite);
        b->crystal = std::string(kCrystal);
        b->bomb = std::string(kBomb);
        b->Canvas = &canvas;
        b->x1Text = labels[0];
        b->x2Text = labels[1];
        b->x3Text = labels[2];
        b->x4Text = labels[3];
        b->currentWinText = &win;
        b->cells = cellSprites;
    }

    // Auto-play: PLAY, then the picks on closed cells drawn apart from the bombs' draws, then
    // TAKE (a bomb ends the round first). At most 22 picks: the safe cells with 3 bombs.
    std::array<GameObject*, kCells> cellObjects{};
    // Looked up once here, so a step can tap a cell without searching the scene.
    for (int n = 1; n <= kCells; ++n) cellObjects[static_cast<size_t>(n - 1)] = field.find(std::to_string(n));
    kit::AutoPlay& autoPlay = kit::buildAutoPlay(s, nullptr, kit::autoCorner(), false, kCells - 3);
    // These callbacks outlive this function, so they capture pointers to scene objects and their
    // own copy of `cellObjects`, never a reference to a local.
    autoPlay.game = {
        .busy = [] { return BombGenerator::shared.GameStarting; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step =
            [ap = &autoPlay, t = &take, cellObjects] {
                const auto& round = BombGenerator::shared;
                const auto& opened = MinesButton::shared.downedlist;
                // The pick count is capped at the safe cells: with 10 bombs a setting of 20 takes
                // after 15 crystals, and with 24 bombs after one. Without the cap the next pick
                // could only hit a bomb.
                if (MinesButton::shared.matches >= std::min(ap->picks(), kCells - round.bombcount)) {
                    kit::tapAsPlayer(t);
                    return;
                }
                // Draws an index among the closed cells, not a cell number, so opened cells never
                // use up a draw.
                int k = kit::autoPick(kCells - static_cast<int>(opened.size()));
                for (int n = 1; n <= kCells; ++n) {
                    if (std::find(opened.begin(), opened.end(), n) != opened.end()) continue;
                    // Counts down on closed cells only. With 1 and 3 opened and k = 1, cell 2
                    // lowers k to 0, 3 is skipped and 4 is tapped.
                    if (k-- == 0) {
                        kit::tapAsPlayer(cellObjects[static_cast<size_t>(n - 1)]);
                        return;
                    }
                }
            },
    };
}

}  // namespace casino::mines
