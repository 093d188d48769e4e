// The fruit slot scene. The reels scroll behind the cabinet: the bottom panel and a strip
// under the top bar are drawn above the slot and hide the rows that only feed the scrolling.
//
// Sections: layout constants, small builders, the bonus panel, the builder.

#include "games/slot/scene/caption.h"
#include "games/slot/scene/scene.h"

#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/button_look.h"
#include "core/kit/kit.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/slot_callbacks.h"
#include "games/slot/scene/slot_simple_gui.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace casino::slot {

using namespace kit;
using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- layout constants

constexpr Vec2 kSlotPos{0, 0.3f};
constexpr float kColumnX = 4.85f;  ///< centre of the side columns
constexpr Vec2 kColumnSize{2.9f, 3.9f};
constexpr float kPanelTop = -1.65f;  ///< top of the bottom panel (the reels' lower edge)

// Drawing order of the scene's roots.
constexpr int kOrderBackground = -10;
constexpr int kOrderWindow = -5;
// Effects lie between the slot and the cabinet, so the columns and panels cover whatever part of a
// reel frame reaches under them.
constexpr int kOrderEffects = 4;
constexpr int kOrderCabinet = 5;
constexpr int kOrderChrome = 10;
constexpr int kOrderBonus = 20;

// ---------------------------------------------------------------- small builders

platform::Button& button(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size,
                         std::string_view caption, std::function<void()> action) {
    // Combines a card, a Button that runs the action on a click and a ButtonLook that refers to
    // both. The returned reference is to a component of the new object, which the builder wires
    // into the GUI and the callbacks.
    CardStyle st;
    st.fill = kPanelRaised;
    st.gradientBottom = kPanel;
    st.outline = hex(0xf5c542, 0.5f);
    st.radius = 0.2f;
    st.captionPx = 40;
    st.captionColor = kGold;
    GameObject& o = card(s, name, parent, pos, size, caption, st);
    auto& b = o.add<platform::Button>();
    b.onClick.push_back(std::move(action));
    auto& look = o.add<kit::ButtonLook>();
    look.button = &b;
    look.face = o.get<platform::SpriteRenderer>();
    // The caption is found by the button's name with "Caption" appended, for example
    // "minus1Caption". If no such child exists, the look goes without a caption.
    if (GameObject* c = o.find(std::string(name) + "Caption")) look.caption = c->get<platform::Text>();
    return b;
}

platform::Text& value(Scene& s, std::string_view name, GameObject* parent, Vec2 pos, std::string_view text,
                      float px = 40, platform::Color color = kText) {
    // One fixed box of 1.6 by 0.55 in bold for the numbers of the side columns; callers choose
    // only place, text, size of type and colour, and keep the reference to change the text later.
    return label(s, {.name = name,
                     .parent = parent,
                     .pos = pos,
                     .text = text,
                     .px = px,
                     .color = color,
                     .size = {1.6f, 0.55f},
                     .style = platform::FontStyle::Bold});
}

/// A glowing frame over one reel while the later reels anticipate a scatter.
GameObject& anticipation(Scene& s, std::string_view name, float x, float cell) {
    // x is an offset from the slot's centre, not a scene position. The frame is one cell wide and
    // three high, which is the visible part of one reel.
    GameObject& o = node(s, name, nullptr, {kSlotPos.x + x, kSlotPos.y}, {cell, cell * 3});
    o.sortingOrder = kOrderEffects;
    auto& glow = o.add<platform::Shape>(platform::ShapeKind::RoundedRect, hex(0xffd24a, 0.14f), 0.15f);
    glow.outline = hex(0xffd24a);
    glow.outlineWidth = 0.07f;
    auto& pulse = o.add<platform::Animator>();
    AnimClip clip;
    clip.name = "Pulse";
    clip.length = 0.6f;
    clip.loop = true;
    // The alpha falls from 1 to 0.35 at 0.3 s and is back at 1 at 0.6 s, the clip's length, so the
    // loop restarts without a jump.
    clip.tracks.push_back({"", AnimProperty::Alpha, {{0, 1}, {0.3f, 0.35f}, {0.6f, 1}}, false, true});
    pulse.addState(std::move(clip));
    // Built hidden; the callbacks receive the object and can switch it on when it is needed.
    o.setActive(false);
    return o;
}

// ---------------------------------------------------------------- the bonus panel

struct BonusPanel {
    BonusAnim* bonus = nullptr;
    // The animator on the panel's root object. It holds the bonus states, and the scene builder
    // passes it on to the callbacks.
    platform::Animator* anim = nullptr;
};

// Builds the clip of one animator state: the named window is on from the start to the end of the
// clip and the other stays off. An empty name gives a clip with both windows off, which serves as
// the idle state.
AnimClip windowClip(std::string_view name, float length, std::string_view window) {
    AnimClip c;
    c.name = std::string(name);
    c.length = length;
    // The tracks address the windows by object name, so these constants must stay the names that
    // buildBonusPanel gives to its two panels.
    const std::string intro(kBonusIntroWindow), outro(kBonusEndWindow);
    // Each clip drives both windows, so entering a state also puts away what another state had
    // shown. For the intro at length 2.6, BonusIntro gets 1 at 0 s and 0 at 2.6 s, while
    // BonusOutro gets 0 at both.
    c.tracks.push_back({intro, AnimProperty::Active, {{0, window == intro ? 1.0f : 0.0f}, {length, 0}}, true});
    c.tracks.push_back({outro, AnimProperty::Active, {{0, window == outro ? 1.0f : 0.0f}, {length, 0}}, true});
    // The window pops in from 0.6 over 1.06 to full size within 0.3 s. Idle must not get this
    // track: an empty target, as in the Pulse clip, stands for the animated object itself.
    if (!window.empty())
        c.tracks.push_back({std::string(window), AnimProperty::Scale, {{0, 0.6f}, {0.2f, 1.06f}, {0.3f, 1}}});
    return c;
}

// Builds the root with its sound source, BonusAnim and animator, then the two windows, then the
// states whose timed events call BonusAnim. The spin button must exist already, since BonusAnim
// keeps a pointer to it.
BonusPanel buildBonusPanel(Scene& s, platform::Button& spin) {
    BonusPanel p;
    GameObject& root = node(s, kBonusPanel, nullptr, {0, kSlotPos.y});
    // Above the chrome as well as the cabinet, so no other root of this scene with a set order
    // covers a bonus window.
    root.sortingOrder = kOrderBonus;
    auto& audio = root.add<platform::AudioSource>();
    auto& bonus = root.add<BonusAnim>();
    auto& anim = root.add<platform::Animator>();
    p.bonus = &bonus;
    p.anim = &anim;

    CardStyle windowStyle;
    windowStyle.fill = hex(0x2a1650);
    windowStyle.gradientBottom = hex(0x120a26);
    windowStyle.outline = kGold;
    windowStyle.radius = 0.35f;

    GameObject& intro = panel(s, kBonusIntroWindow, &root, {0, 0}, {6.4f, 2.6f}, hex(0x2a1650), 0.35f);
    intro.get<platform::Shape>()->gradientBottom = hex(0x120a26);
    intro.get<platform::Shape>()->outline = kGold;
    intro.get<platform::Shape>()->outlineWidth = 0.06f;
    sprite(s, "BonusIntroIcon", &intro, {0, 0.75f}, {0.8f, 0.8f}, "slot_scatter");
    label(s, {.name = "BonusIntroTitle",
              .parent = &intro,
              .pos = {0, 0.05f},
              .text = "BONUS!",
              .px = 40,
              .color = kGold,
              .size = {5.6f, 0.5f},
              .style = platform::FontStyle::Bold});
    bonus.fstext = &label(s, {.name = kFsText,
                              .parent = &intro,
                              .pos = {0, -0.65f},
                              .text = "",
                              .px = 56,
                              .color = kText,
                              .size = {6, 0.75f},
                              .style = platform::FontStyle::Bold});
    // Off from the start, because the clips control the window only once the animator runs.
    intro.setActive(false);

    // The same place and size as the intro. The two never need to share the space, as each clip
    // turns on one window at most.
    GameObject& outro = panel(s, kBonusEndWindow, &root, {0, 0}, {6.4f, 2.6f}, hex(0x2a1650), 0.35f);
    outro.get<platform::Shape>()->gradientBottom = hex(0x120a26);
    outro.get<platform::Shape>()->outline = kGold;
    outro.get<platform::Shape>()->outlineWidth = 0.06f;
    label(s, {.name = "BonusOutroTitle",
              .parent = &outro,
              .pos = {0, 0.8f},
              .text = "FREE SPINS WON",
              .px = 34,
              .color = kGold,
              .size = {5.6f, 0.5f},
              .style = platform::FontStyle::Bold});
    bonus.bonuswintext = &label(s, {.name = kBonusWinText,
                                    .parent = &outro,
                                    .pos = {0, 0.05f},
                                    .text = "",
                                    .px = 64,
                                    .color = kWin,
                                    .size = {5.6f, 0.8f},
                                    .style = platform::FontStyle::Bold});
    bonus.bonusXtext = &label(s, {.name = kBonusXText,
                                  .parent = &outro,
                                  .pos = {0, -0.75f},
                                  .text = "",
                                  .px = 40,
                                  .color = kText,
                                  .size = {5.6f, 0.6f},
                                  .style = platform::FontStyle::Bold});
    outro.setActive(false);

    bonus.SpinButton = &spin;
    bonus.Asource = &audio;

    // The shortest clip, with no events: its only job is to hold both windows off.
    anim.addState(windowClip(kIdleState, 0.1f, ""));
    // The intro lets the automatic spins go just before the first free spin is due (2.5 s
    // after the trigger), so that a win show of the trigger spin cannot start one earlier.
    AnimClip intro_clip = windowClip(kBonusAnimState, 2.6f, kBonusIntroWindow);
    // The event handlers keep a reference to bonus, which lives on the same root object as the
    // animator that calls them.
    intro_clip.events.push_back({0.05f, "FSText", [&bonus] { bonus.FSText(); }});
    intro_clip.events.push_back({2.2f, "BonusState", [&bonus] { bonus.BonusState(); }});
    // Must stay after BonusState at 2.2 s and before the 2.5 s named above; moving one of these
    // times means checking the other two.
    intro_clip.events.push_back({2.3f, "MaySpin", [&bonus] { bonus.MaySpin(); }});
    anim.addState(std::move(intro_clip));
    // The end waits for the last free spin's count-up (at most 0.3 s) before it reads the win.
    AnimClip end_clip = windowClip(kBonusEndState, 3.6f, kBonusEndWindow);
    end_clip.events.push_back({0.4f, "DisplayBonusWin", [&bonus] { bonus.DisplayBonusWin(); }});
    // Comes 0.6 s before the window closes at 3.6 s, and well after the win was read at 0.4 s.
    end_clip.events.push_back({3.0f, "MaySpin", [&bonus] { bonus.MaySpin(); }});
    anim.addState(std::move(end_clip));
    anim.setDefaultState(kIdleState);
    // Both bonus states lead back to idle, whose clip keeps the two windows off, so the panel ends
    // up hidden whichever of them played.
    anim.addTransition({std::string(kBonusAnimState), std::string(kIdleState), "", true, false, true});
    anim.addTransition({std::string(kBonusEndState), std::string(kIdleState), "", true, false, true});
    return p;
}

void buildBrokenMachine(Scene& s, const std::string& why) {
    // The exact reason goes to the log only; the player sees a general sentence.
    platform::engine().log.error(why);
    label(s, {.name = "MachineError",
              .pos = {0, 0},
              .text = "This machine cannot be played right now.",
              .px = 36,
              .color = kLose,
              .size = {10, 0.6f},
              .style = platform::FontStyle::Bold});
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildFruitScene(Scene& s) {
    // The chrome comes first because its view size places the background, the balance and the
    // machines card. Then follow the machine, the slot, the cabinet with its controls, the effects
    // and the bonus panel, and last the wiring, which needs pointers to nearly all of them.
    GameChrome chrome = buildGameChrome(s, "Fruit Slot", true);
    // The chrome draws above the reels so that the top bar hides the upper scrolling rows;
    // its background moves behind everything instead.
    chrome.root->sortingOrder = kOrderChrome;
    // Raised together with its root, the chrome's background would cover the reels. A panel of the
    // full view size at the lowest order takes its place.
    chrome.background->setActive(false);
    GameObject& bg = panel(s, "SlotBackground", nullptr, {0, 0},
                           {2 * chrome.view.halfWidth, 2 * chrome.view.halfHeight}, hex(0x1a0f2e), 0);
    bg.get<platform::Shape>()->gradientBottom = hex(0x07060d);
    bg.sortingOrder = kOrderBackground;
    // The panel's own balance (it counts up with a win) replaces the chrome's.
    GameObject* chromeBalance = chrome.balancePanel;

    LoadResult loaded = loadSlotMachine(machinePath(kFruitMachine));
    if (!loaded) {
        // Returns before a slot or a control exists, so the scene is left with the background, the
        // message and the chrome, including the chrome's own balance.
        buildBrokenMachine(s, loaded.error);
        return;
    }
    const SlotMachine& m = *loaded.machine;
    // The height of the first symbol sets the grid for the window, the strip and the reel frames;
    // 1.3 serves when the machine lists no symbols. Five reels at 1.3 give a window of 6.75 by
    // 4.15, a margin of 0.125 on each side.
    const float cell = m.slot.symbolPrefabs.empty() ? 1.3f : m.slot.symbolPrefabs.front().size.y;

    // The reel window behind the symbols.
    GameObject& window =
        panel(s, "ReelWindow", nullptr, kSlotPos,
              {cell * static_cast<float>(m.slot.numberOfReels) + 0.25f, cell * 3 + 0.25f}, hex(0xf7f1ff), 0.2f);
    window.get<platform::Shape>()->gradientBottom = hex(0xd8cdee);
    window.get<platform::Shape>()->outline = kGold;
    window.get<platform::Shape>()->outlineWidth = 0.08f;
    window.sortingOrder = kOrderWindow;

    Slot& slot = buildSlot(s, m, nullptr, kSlotPos, kSlotObject);
    GameObject& so = slot.gameObject();
    auto& slotAudio = so.add<platform::AudioSource>();
    // Must be created before the buttons below, whose click handlers capture it by reference.
    auto& gui = so.add<SlotSimpleGUI>();
    auto& callbacks = so.add<SlotCallbacks>();

    // The cabinet: a strip under the top bar and the bottom panel hide the hidden rows.
    GameObject& strip =
        panel(s, "CabinetTop", nullptr, {0, kSlotPos.y + cell * 1.5f + 0.7f}, {12.8f, 1.4f - 0.02f}, hex(0x1a0f2e), 0);
    // The strip's lower edge lies 0.7 - 0.69 = 0.01 above the top of the visible rows. At a cell
    // of 1.3 that is 2.26 over a row edge of 2.25, so the strip hides the row above without
    // cutting into the visible one.
    strip.sortingOrder = kOrderCabinet;
    GameObject& bottom =
        panel(s, "CabinetBottom", nullptr, {0, (kPanelTop - 3.6f) / 2}, {12.8f, 3.6f + kPanelTop}, hex(0x150c26), 0);
    // The panel reaches from -3.6 up to kPanelTop. That constant fits a cell of 1.3, where the
    // lowest visible row ends at 0.3 - 1.95 = -1.65; symbols of another height need another
    // kPanelTop.
    bottom.get<platform::Shape>()->gradientBottom = hex(0x07060d);
    bottom.sortingOrder = kOrderCabinet;
    gui.WinInformatorText = &label(s, {.name = kWinInformatorText,
                                       .parent = &bottom,
                                       .pos = {0, 0.5f},
                                       .text = "",
                                       .px = 32,
                                       .color = kGold,
                                       .size = {12, 0.5f},
                                       .style = platform::FontStyle::Bold});
    // Fixed text, not taken from the loaded machine: when the free spin awards change there, this
    // line has to change too.
    label(s, {.name = "RulesScatter",
              .parent = &bottom,
              .pos = {0, -0.1f},
              .text = "3, 4 OR 5 SCATTERS ANYWHERE GIVE 15, 20 OR 25 FREE SPINS",
              .px = 22,
              .color = kMuted,
              .size = {12, 0.35f},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "RulesWild",
              .parent = &bottom,
              .pos = {0, -0.5f},
              .text = "THE WILD STANDS IN FOR EVERY SYMBOL BUT THE SCATTER  -  LINES PAY LEFT TO RIGHT",
              .px = 20,
              .color = kMuted,
              .size = {12, 0.32f}});

    // Left column: lines and bet per line.
    GameObject& left = panel(s, "BetColumn", nullptr, {-kColumnX, kSlotPos.y}, kColumnSize, kPanel, 0.3f);
    // The column spans x from -6.3 to -3.4. A five-reel window at a cell of 1.3 ends at -3.375, so
    // there is only 0.025 between them and a wider grid would run under the column.
    left.get<platform::Shape>()->outline = kPanelEdge;
    left.get<platform::Shape>()->outlineWidth = 0.03f;
    left.sortingOrder = kOrderCabinet;
    caption(s, "LinesCaption", &left, {0, 1.55f}, "LINES");
    platform::Button& linesMinus =
        button(s, kLinesMinus, &left, {-0.95f, 1.0f}, {0.7f, 0.7f}, "-", [&gui] { gui.MinusLine(); });
    gui.LinesText = &value(s, kLinesText, &left, {0, 1.0f}, "1");
    platform::Button& linesPlus =
        button(s, kLinesPlus, &left, {0.95f, 1.0f}, {0.7f, 0.7f}, "+", [&gui] { gui.AddLine(); });
    caption(s, "BetPerLineCaption", &left, {0, 0.25f}, "BET / LINE");
    platform::Button& bplMinus =
        button(s, kBplMinus, &left, {-0.95f, -0.3f}, {0.7f, 0.7f}, "-", [&gui] { gui.MinusBPL(); });
    gui.BetPerLineText = &value(s, kBetPerLineText, &left, {0, -0.3f}, "1");
    platform::Button& bplPlus = button(s, kBplPlus, &left, {0.95f, -0.3f}, {0.7f, 0.7f}, "+", [&gui] { gui.AddBPL(); });
    caption(s, "TotalBetCaption", &left, {0, -1.05f}, "TOTAL BET");
    gui.TotalBetText = &value(s, kTotalBetText, &left, {0, -1.5f}, "1", 44, kGold);

    // Right column: free spins left, the spin button, the last win.
    GameObject& right = panel(s, "SpinColumn", nullptr, {kColumnX, kSlotPos.y}, kColumnSize, kPanel, 0.3f);
    right.get<platform::Shape>()->outline = kPanelEdge;
    right.get<platform::Shape>()->outlineWidth = 0.03f;
    right.sortingOrder = kOrderCabinet;
    callbacks.fsprogress = &caption(s, "FreeSpinsCaption", &right, {0, 1.6f}, kFreeSpinsCaption);
    // The intro window has a label with this same name. The two are told apart by the pointers
    // kept in callbacks and bonus, so a search by name alone could return either.
    callbacks.fstext = &value(s, kFsText, &right, {0, 1.15f}, "", 44, kGold);
    GameObject& spinObj = node(s, kSpin, &right, {0, 0.05f}, {1.5f, 1.5f});
    // This button is a bare node with a sprite instead of a card, so it is made touchable here by
    // hand.
    spinObj.touchable = true;
    spinObj.add<platform::SpriteRenderer>(kSpinSprite);
    auto& spin = spinObj.add<platform::Button>();
    spin.onClick.push_back([&gui] { gui.Spin(); });
    spinObj.add<kit::ButtonLook>().button = &spin;
    caption(s, "WonCaption", &right, {0, -1.05f}, "WIN");
    gui.TotalWonText = &value(s, kTotalWonText, &right, {0, -1.5f}, "", 44, kWin);

    // The balance, in the top bar where the chrome had its own.
    GameObject& pill = panel(s, "SlotBalancePanel", chrome.root,
                             chromeBalance ? chromeBalance->localPosition
                                           : Vec2{chrome.view.halfWidth - 1.6f, chrome.view.halfHeight - 0.65f},
                             {2.8f, 0.75f}, kBackground, 0.37f);
    // The pill takes over the place of the chrome's balance. If the chrome has none, it sits in
    // the upper right corner, 1.6 in from the side and 0.65 down from the top.
    pill.get<platform::Shape>()->outline = kGold;
    pill.get<platform::Shape>()->outlineWidth = 0.03f;
    sprite(s, "SlotBalanceCoin", &pill, {-1.1f, 0}, {0.45f, 0.45f}, "emoji:🪙");
    gui.BalanceText = &label(s, {.name = kBalanceText,
                                 .parent = &pill,
                                 .pos = {0.2f, 0},
                                 .text = "0.00",
                                 .px = 32,
                                 .color = kGold,
                                 .size = {2.2f, 0.6f},
                                 .style = platform::FontStyle::Bold});
    // Switched off only now that its position has been read and the replacement stands.
    if (chromeBalance) chromeBalance->setActive(false);

    // The other machines, next to the way back and the rules.
    CardStyle more;
    more.fill = kPanelRaised;
    more.outline = hex(0xf5c542, 0.5f);
    more.radius = 0.2f;
    more.captionPx = 22;
    more.captionColor = kGold;
    GameObject& machines =
        card(s, "MoreMachines", chrome.root, {-chrome.view.halfWidth + 2.9f, chrome.view.halfHeight - 0.65f},
             {1.7f, 0.6f}, "MACHINES", more);
    machines.add<platform::Button>().onClick.push_back([] { platform::engine().loadScene(kChooserScene); });
    // The Button has to be added first, since the look takes its pointer from the object.
    machines.add<kit::ButtonLook>().button = machines.get<platform::Button>();

    // Offsets of 0, 1 and 2 cells from the centre fall on the third, fourth and fifth of five
    // reels, at 0, 1.3 and 2.6 for a cell of 1.3. Another number of reels needs other offsets.
    GameObject& b3 = anticipation(s, kByter3, 0, cell);
    GameObject& b4 = anticipation(s, kByter4, cell, cell);
    GameObject& b5 = anticipation(s, kByter5, 2 * cell, cell);

    BonusPanel bonus = buildBonusPanel(s, spin);

    gui.SpinButton = &spin;
    gui.linesminus = &linesMinus;
    gui.linesplus = &linesPlus;
    gui.bplminus = &bplMinus;
    gui.bplplus = &bplPlus;
    // The GUI and the callbacks get the same two face names, here and further down, so that both
    // mean the same pictures for the spin button.
    gui.SpinSprite = std::string(kSpinSprite);
    gui.StopSprite = std::string(kStopSprite);

    callbacks.Asource = &slotAudio;
    callbacks.anim = bonus.anim;
    callbacks.spin = &spin;
    // The four fields follow the order of the object names, not their wording: minus2 and minus4
    // are the plus buttons for lines and bet per line.
    callbacks.minus1 = &linesMinus;
    callbacks.minus2 = &linesPlus;
    callbacks.minus3 = &bplMinus;
    callbacks.minus4 = &bplPlus;
    callbacks.SpinSprite = std::string(kSpinSprite);
    callbacks.StopSprite = std::string(kStopSprite);
    callbacks.byter3 = &b3;
    callbacks.byter4 = &b4;
    callbacks.byter5 = &b5;

    // Auto-play: paid spins at the lines and bet shown. A spin counts as one round with the
    // free spins it brings, and ends once every win has counted into the balance.
    AutoPlay& autoPlay = buildAutoPlay(s, nullptr, {kColumnX, kSlotPos.y - kColumnSize.y / 2 - 0.5f}, true);
    autoPlay.gameObject().sortingOrder = kOrderChrome;  // over the cabinet's lower strip
    // The functions keep plain pointers to the slot, the spin button and its object, so they may
    // be called only while these scene objects exist.
    autoPlay.game = {
        .busy =
            [sl = &slot, b = &spin] {
                // Read anew on each call, and checked below, because the slot may have no credits
                // component.
                const SlotCredits* credits = sl->refs.credits;
                // One reason is enough to hold back the next automatic spin: moving reels, free
                // spins left, a bonus about to start, a disabled spin button or wins still queued
                // for the balance. With the reels at rest and 3 free spins left, for instance, the
                // round is still running.
                return sl->state == SlotState::spinning || sl->state == SlotState::snapping ||
                       Slot::shared.FSCount > 0 || BonusAnim::shared.bonusstarting || !b->interactable ||
                       (credits && credits->queue > 0);
            },
        .play = [o = &spinObj] { tapAsPlayer(o); },
        .step = {},
    };
}

}  // namespace casino::slot
