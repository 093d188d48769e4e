// The themed slot scene. Its symbols are templates of the scene's own: a glyph with an
// animator whose "playwin" trigger makes the symbol jump when it wins or a jackpot symbol
// lands.
//
// Sections: symbols, small builders, the builder.

#include "games/slot/scene/caption.h"
#include "games/slot/scene/themed_scene.h"

#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/button_look.h"
#include "core/kit/kit.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/scene/leveling.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/ridedezar_callbacks.h"
#include "games/slot/scene/ridedezar_gui.h"
#include "games/slot/scene/scatters.h"
#include "games/slot/scene/slot_buttons.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino::slot {

using namespace kit;
using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

// Centre of the reels. The window, the cabinet strips and both side columns take their height from
// it, so moving the machine vertically starts here.
constexpr Vec2 kSlotPos{0, 0.3f};
// Distance of a side column from the middle: the level column stands at -kColumnX, the button
// column at +kColumnX.
constexpr float kColumnX = 4.85f;
constexpr Vec2 kColumnSize{2.9f, 3.9f};

// ---------------------------------------------------------------- symbols

struct Glyph {
    // Compared with the symbol's name in the machine file, so it must match exactly, capitals
    // included.
    std::string_view name;
    std::string_view glyph;
};
constexpr Glyph kGlyphs[] = {{"Amphora", "🏺"}, {"Scorpion", "🦂"}, {"Snake", "🐍"},
                             {"Beetle", "🪲"},  {"Camel", "🐪"},       {"Sun", "☀️"},
                             {"Crown", "👑"},      {"Oasis", "🌴"},       {"Treasure", "💰"}};

// Adds one scene template for each symbol the machine lists, under the symbol's own name. A symbol
// without an entry in kGlyphs still gets a template and shows the question mark, so a new name in
// the machine file is visible rather than missing.
void registerSymbols(Scene& s, const SlotMachine& m) {
    for (const SymbolLook& look : m.slot.symbolPrefabs) {
        std::string glyph = "emoji:❓";
        for (const Glyph& g : kGlyphs)
            if (g.name == look.name) glyph = "emoji:" + std::string(g.glyph);
        const Vec2 size = look.size;
        // Everything is captured by value: the scene keeps this function after the loop, and the
        // machine it was read from is a local of buildThemedScene that is gone once the scene is
        // built.
        s.addTemplate(look.name, [name = look.name, glyph, size](Scene& sc, GameObject* p) -> GameObject& {
            GameObject& o = sc.create(name + "(Clone)", p);
            o.size = size;
            o.add<platform::SpriteRenderer>(glyph).sortingOrder = 2;
            o.add<SlotSymbol>();
            auto& a = o.add<platform::Animator>();
            AnimClip idle;
            idle.name = "Idle";
            idle.length = 0.1f;
            // A single key at scale 1 holds the symbol at its normal size while it rests.
            idle.tracks.push_back({"", AnimProperty::Scale, {{0, 1}}});
            AnimClip win;
            win.name = "Win";
            win.length = 0.5f;
            // The jump swells to 1.18, dips to 0.95 and ends at 1, the scale Idle holds, so going
            // back to Idle shows no step.
            win.tracks.push_back({"", AnimProperty::Scale, {{0, 1}, {0.15f, 1.18f}, {0.3f, 0.95f}, {0.5f, 1}}});
            a.addState(std::move(idle));
            a.addState(std::move(win));
            // kPlayWinTrigger leads into Win; the way back to Idle names no trigger, so nobody has
            // to send a second one to end the jump.
            a.addTransition({"", "Win", std::string(kPlayWinTrigger), true, true, false});
            a.addTransition({"Win", "Idle", "", true, false, true});
            return o;
        });
    }
}

// ---------------------------------------------------------------- small builders

platform::Text& value(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, float px = 36,
                      platform::Color color = kText) {
    // Made with empty text: the figure is written later through the pointer the panel component
    // keeps to this label.
    return label(s, {.name = name,
                     .parent = parent,
                     .pos = pos,
                     .text = "",
                     .px = px,
                     .color = color,
                     .size = {2.6f, 0.5f},
                     .style = platform::FontStyle::Bold});
}

// Builds a captioned card that acts as a button and carries a state component of type B, which
// must have a `button` field. The caller gets the B back to set its sprites.
template <class B>
B& stateButton(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size, std::string_view caption,
               std::function<void()> action) {
    CardStyle st;
    st.fill = hex(0x1f4a5c);
    st.gradientBottom = hex(0x10242e);
    st.outline = hex(0x7df9ff, 0.6f);
    st.radius = 0.25f;
    st.captionPx = 28;
    GameObject& o = card(s, name, parent, pos, size, caption, st);
    auto& b = o.add<platform::Button>();
    b.onClick.push_back(std::move(action));
    auto& look = o.add<kit::ButtonLook>();
    look.button = &b;
    // The caption is looked up by the card's name plus "Caption". Without such a child the look
    // simply has no caption to work with.
    if (GameObject* c = o.find(std::string(name) + "Caption")) look.caption = c->get<platform::Text>();
    auto& sb = o.add<B>();
    sb.button = &b;
    return sb;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildThemedScene(Scene& s) {
    GameChrome chrome = buildGameChrome(s, "Rided Ezar", true);
    chrome.root->sortingOrder = 10;
    // The themed backdrop below takes the place of the chrome's own background. The sorting orders
    // then stack up from it: backdrop -10, reel window -5, symbols 2, cabinet and columns 5,
    // chrome 10.
    chrome.background->setActive(false);
    GameObject& bg = panel(s, "ThemedBackground", nullptr, {0, 0},
                           {2 * chrome.view.halfWidth, 2 * chrome.view.halfHeight}, hex(0x3b2410), 0);
    bg.get<platform::Shape>()->gradientBottom = hex(0x120a04);
    bg.sortingOrder = -10;

    // On failure the scene keeps its chrome and backdrop, shows a message and stops here.
    // Everything below relies on a loaded machine.
    LoadResult loaded = loadSlotMachine(machinePath(kThemedMachine));
    if (!loaded) {
        platform::engine().log.error(loaded.error);
        label(s, {.name = "MachineError",
                  .pos = {0, 0},
                  .text = "This machine cannot be played right now.",
                  .px = 36,
                  .color = kLose,
                  .size = {10, 0.6f}});
        return;
    }
    const SlotMachine& m = *loaded.machine;
    // One symbol's height is the unit for the whole layout, taken from the first symbol, with 1.3
    // standing in when the machine lists none.
    const float cell = m.slot.symbolPrefabs.empty() ? 1.3f : m.slot.symbolPrefabs.front().size.y;
    // The templates come before buildSlot so that the symbols' names are known to the scene when
    // the machine is put together.
    registerSymbols(s, m);

    // One cell per reel across and three cells high, plus a margin of 0.25 in all: five reels with
    // a cell of 1.3 give 6.75 by 4.15.
    GameObject& window =
        panel(s, "ReelWindow", nullptr, kSlotPos,
              {cell * static_cast<float>(m.slot.numberOfReels) + 0.25f, cell * 3 + 0.25f}, hex(0xfff3d6), 0.2f);
    window.get<platform::Shape>()->gradientBottom = hex(0xe8c98f);
    window.get<platform::Shape>()->outline = hex(0x7df9ff);
    window.get<platform::Shape>()->outlineWidth = 0.08f;
    window.sortingOrder = -5;

    Slot& slot = buildSlot(s, m, nullptr, kSlotPos, kThemedSlot);
    // Dereferenced unchecked, so buildSlot has to leave a SlotCredits on the slot's own object.
    // The bet and line buttons below hold this reference.
    SlotCredits& credits = *slot.gameObject().get<SlotCredits>();
    auto& callbacks = slot.gameObject().add<RidedEzarCallbacks>();

    // Starts just above the top row. With a cell of 1.3 the centre is 0.3 + 1.95 + 0.7 = 2.95, so
    // the strip reaches from 2.26 up to 3.64 and its higher order covers symbols outside the
    // window.
    GameObject& strip =
        panel(s, "CabinetTop", nullptr, {0, kSlotPos.y + cell * 1.5f + 0.7f}, {12.8f, 1.38f}, hex(0x3b2410), 0);
    strip.sortingOrder = 5;
    // Lower edge of the third row. The bottom panel fills the space from there down to -3.6: with
    // a cell of 1.3 the edge is -1.65, which gives a height of 1.95 centred on -2.625.
    const float panelTop = kSlotPos.y - cell * 1.5f;
    GameObject& bottom =
        panel(s, "CabinetBottom", nullptr, {0, (panelTop - 3.6f) / 2}, {12.8f, 3.6f + panelTop}, hex(0x2a1a0b), 0);
    bottom.get<platform::Shape>()->gradientBottom = hex(0x120a04);
    bottom.sortingOrder = 5;

    // The panel's labels.
    auto& gui = node(s, "deck", nullptr, {0, 0}).add<RidedEzarGUI>();
    gui.winReadout = &label(s, {.name = "winReadout",
                                .parent = &bottom,
                                .pos = {0, 0.5f},
                                .text = "",
                                .px = 32,
                                .color = kGold,
                                .size = {12, 0.5f},
                                .style = platform::FontStyle::Bold});
    const float rowY = -0.35f;
    // `field` points at the panel's own label pointer, so the loop below both creates a label and
    // hands it to the gui. A new figure needs a row here and a member there.
    const struct {
        const char* caption;
        const char* name;
        float x;
        platform::Text** field;
    } row[] = {{"CREDITS", "credits", -4.5f, &gui.credits},
               {"BET", "bet", -1.5f, &gui.bet},
               {"LINES", "lines", 1.5f, &gui.lines},
               {"WON", "won", 4.5f, &gui.won}};
    for (const auto& r : row) {
        caption(s, std::string(r.name) + "Caption", &bottom, {r.x, rowY + 0.35f}, r.caption);
        *r.field =
            &value(s, r.name, &bottom, {r.x, rowY - 0.05f}, 34, std::string_view(r.name) == "won" ? kWin : kText);
    }

    // Left column: the level with its meter, the jackpots.
    GameObject& left = panel(s, "LevelColumn", nullptr, {-kColumnX, kSlotPos.y}, kColumnSize, kPanel, 0.3f);
    left.sortingOrder = 5;
    caption(s, "LevelCaption", &left, {0, 1.6f}, "LEVEL");
    gui.level = &value(s, "level", &left, {0, 1.15f}, 44, kGold);
    panel(s, "xpTrack", &left, {0, 0.65f}, {2.3f, 0.2f}, kBackground, 0.1f);
    // The root sits on the track's left end, half of 2.3 from the middle, and the fill is shifted
    // back by the same 1.15. Scaling the root in x therefore grows the bar from the left: at 0.5
    // it covers -1.15 to 0.
    GameObject& meterRoot = node(s, "leveling", &left, {-1.15f, 0.65f});
    panel(s, "xpFill", &meterRoot, {1.15f, 0}, {2.3f, 0.2f}, hex(0x7df9ff), 0.1f);
    auto& leveling = meterRoot.add<Leveling>();
    leveling.xpMeter = &meterRoot;
    // The meter starts empty; only x is scaled, so the bar keeps its thickness.
    meterRoot.localScale = {0, 1};
    caption(s, "JackpotCaption", &left, {0, 0.1f}, "JACKPOTS");
    auto& scatters = node(s, "scatters", nullptr, {0, 0}).add<Scatters>();
    const char* names[3] = {"scatter5", "scatter6", "scatter7"};
    // Same order as `names`, because the loop pairs them by index: i = 0 is the x5 row at -0.45, i
    // = 2 the x7 row at -1.45.
    platform::Text** labels[3] = {&gui.scatter5, &gui.scatter6, &gui.scatter7};
    for (int i = 0; i < 3; ++i) {
        label(s, {.name = std::string(names[i]) + "Caption",
                  .parent = &left,
                  .pos = {-0.85f, -0.45f - 0.5f * static_cast<float>(i)},
                  .text = "x" + std::to_string(5 + i),
                  .px = 24,
                  .color = kMuted,
                  .size = {1, 0.4f},
                  .style = platform::FontStyle::Bold});
        // Play money: the balance's coin, never a real currency's sign.
        sprite(s, std::string(names[i]) + "Coin", &left, {-0.28f, -0.45f - 0.5f * static_cast<float>(i)},
               {0.34f, 0.34f}, "emoji:🪙");
        *labels[i] = &label(s, {.name = names[i],
                                .parent = &left,
                                .pos = {0.62f, -0.45f - 0.5f * static_cast<float>(i)},
                                .text = "",
                                .px = 28,
                                .color = kGold,
                                .size = {1.5f, 0.4f},
                                .style = platform::FontStyle::Bold,
                                .align = platform::TextAlign::Left});
    }

    // Right column: spin, bet, maximum bet, lines.
    GameObject& right = panel(s, "ButtonColumn", nullptr, {kColumnX, kSlotPos.y}, kColumnSize, kPanel, 0.3f);
    right.sortingOrder = 5;
    GameObject& spinObj = node(s, "SpinButton", &right, {0, 1.0f}, {1.5f, 1.5f});
    spinObj.touchable = true;
    spinObj.add<platform::SpriteRenderer>(kSpinSprite);
    auto& spinBtn = spinObj.add<platform::Button>();
    // The panel's labels follow the bet taken and the experience it brought.
    spinBtn.onClick.push_back([&slot, &gui] {
        slot.spin();
        gui.updateUI();
    });
    spinObj.add<kit::ButtonLook>().button = &spinBtn;
    auto& spin = spinObj.add<SpinButton>();
    spin.button = &spinBtn;
    // The enabled and disabled faces are the same sprite, so the stop face is the only one that
    // looks different.
    spin.enabledSprite = std::string(kSpinSprite);
    spin.disabledSprite = std::string(kSpinSprite);
    spin.stopSprite = std::string(kStopSprite);
    auto& betB =
        stateButton<BetButton>(s, "BetButton", &right, {-0.65f, -0.35f}, {1.2f, 0.7f}, "BET +", [&credits, &gui] {
            // The credits change first and the label is refreshed after, since the panel is not
            // redrawn by the change itself.
            credits.incBetPerLine();
            gui.updateBet();
        });
    auto& maxB =
        stateButton<MaxBetButton>(s, "MaxBetButton", &right, {0.65f, -0.35f}, {1.2f, 0.7f}, "MAX", [&credits, &gui] {
            credits.betMaxPerLine();
            gui.updateBet();
        });
    auto& linesB =
        stateButton<BetButton>(s, "LinesButton", &right, {0, -1.3f}, {2.5f, 0.7f}, "LINES +", [&credits, &gui] {
            credits.incLinesPlayed();
            gui.updateLines();
            // The stake is lines times the bet per line, so a new line count changes the bet as
            // well: going from 5 to 6 lines at 2 a line raises it from 10 to 12.
            gui.updateBet();
        });
    // The casts give the list one element type; BetButton and MaxBetButton pointers could not be
    // deduced together.
    for (SlotStateButton* b : {static_cast<SlotStateButton*>(&betB), static_cast<SlotStateButton*>(&maxB),
                               static_cast<SlotStateButton*>(&linesB)}) {
        // These three are drawn as cards with captions, so they name no sprite for either state.
        b->enabledSprite = "";
        b->disabledSprite = "";
    }

    gui.leveling = &leveling;
    gui.scatters = &scatters;
    // The callbacks component was added right after the slot, before the panel, the meter and the
    // jackpots existed, so its links are filled in here.
    callbacks.deck = &gui;
    callbacks.leveling = &leveling;
    callbacks.scatters = &scatters;

    // Auto-play: paid spins at the bet and lines shown, each ended once its win has counted
    // in. The spin button's own look turns it off without the money for a bet, which then
    // stops the session as a refused stake.
    AutoPlay& autoPlay = buildAutoPlay(s, nullptr, {kColumnX, kSlotPos.y - kColumnSize.y / 2 - 0.45f}, true);
    // The control hangs 0.45 below the button column, at y = -2.1, where it overlaps the cabinet's
    // bottom panel with its order of 5. The higher order keeps it in front.
    autoPlay.gameObject().sortingOrder = 10;
    // `play` taps the spin button's object instead of calling slot.spin(), so an automatic spin
    // takes the same path as a player's, including the panel update in the click handler.
    autoPlay.game = {
        .busy =
            [sl = &slot] {
                // A state of playingwins does not count as busy by itself: the spin is over once
                // no credits are queued and no free spins remain. The credits pointer may be null,
                // and then only the state and the free spins decide.
                const SlotCredits* c = sl->refs.credits;
                return sl->state == SlotState::spinning || sl->state == SlotState::snapping ||
                       Slot::shared.FSCount > 0 || (c && c->queue > 0);
            },
        .play = [o = &spinObj] { tapAsPlayer(o); },
        .step = {},
    };
}

}  // namespace casino::slot
