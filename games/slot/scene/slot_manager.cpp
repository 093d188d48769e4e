// The slot chooser. The rows sit in a band across the middle of the screen from a third of
// its height down, laid out once in screen pixels: buttons a finger can hit (56 px high) with
// captions that fit their width.
//
// Sections: the chooser, templates, the scene.

#include "games/slot/scene/slot_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/kit/button_look.h"
#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/slot_simple_gui.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace casino::slot {

using namespace kit;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

/// A screen pixel (origin top left, y down) in world units (origin centre, y up).
/// The ground of the chooser, also the colour of the covers over a machine's hidden rows.
constexpr platform::Color kChooserGround = hex(0x161027);

/// The chooser scene keeps the top bar with its way back; the panel lays out below it.
constexpr float kBarHeight = 120;

// The rows of machine buttons, in screen pixels.
constexpr float kRowsWidth = 1040;
constexpr float kRowHeight = 56;
constexpr float kRowPitch = 68;
constexpr float kCaptionPx = 18;

Vec2 pixel(float x, float y) {
    const auto& sc = platform::engine().screen;
    return {(x - static_cast<float>(sc.logicalWidth()) / 2) / 100,
            (static_cast<float>(sc.logicalHeight()) / 2 - y) / 100};
}

GameObject& chooserButton(Scene& s, std::string_view caption, GameObject* parent, Vec2 centre, Vec2 size,
                          std::function<void()> action) {
    CardStyle st;
    st.fill = kPanelRaised;
    st.gradientBottom = kPanel;
    st.outline = hex(0xf5c542, 0.6f);
    st.radius = 0.08f;
    st.captionPx = kCaptionPx;
    st.captionColor = kText;
    GameObject& o = card(s, caption, parent, centre, size, caption, st);
    auto& b = o.add<platform::Button>();
    b.onClick.push_back(std::move(action));
    o.add<kit::ButtonLook>().button = &b;
    return o;
}

}  // namespace

// ---------------------------------------------------------------- the chooser

const std::vector<std::vector<SlotManager::Choice>>& SlotManager::rows() {
    static const std::vector<std::vector<Choice>> r = {
        {{"3-Reel 2D Slot", "3ReelSlot2D"},
         {"5-Reel 2D Slot", "5ReelSlot2D"},
         {"3-Reel Retro 2D Slot", "3ReelRetroSlot2D"}},
        {{"5-Reel Retro 2D Slot", "5ReelRetroSlot2D"},
         {"Rivuvu Rezuzo", "TinyRetro"},
         {"3D Example", "3DSlot"},
         {"Rided Ezar Slot!", ""}},
    };
    return r;
}

SlotManager& SlotManager::instance() {
    if (SlotManager* m = shared.s_Instance.get()) return *m;
    Scene& s = *platform::engine().scene();
    SlotManager* m = nullptr;
    if (GameObject* o = s.find(kChooserObject)) m = o->get<SlotManager>();
    if (!m) m = &s.create(std::string(kChooserObject)).add<SlotManager>();
    shared.s_Instance = *m;
    return *m;
}

void SlotManager::start() {
    if (!shared.s_Instance) shared.s_Instance = *this;
    if (loadCredits) credits = storedBalance(credits);
    title = scene().find(kChooserTitle);
    buildButtons();
}

void SlotManager::buildButtons() {
    const auto& sc = platform::engine().screen;
    const float w = static_cast<float>(sc.logicalWidth()), h = static_cast<float>(sc.logicalHeight());
    rowsRoot_ = &node(scene(), "ChooserRows", &gameObject(), {0, 0});
    const float areaW = std::min(kRowsWidth, w - 40), areaX = (w - areaW) / 2;
    const float areaY = static_cast<float>(static_cast<int>(h) / 3);
    const float rowH = kRowHeight;
    for (size_t r = 0; r < rows().size(); ++r) {
        const auto& row = rows()[r];
        const float y = areaY + kRowPitch * static_cast<float>(r) + rowH / 2;
        const float bw = areaW / static_cast<float>(row.size());
        GameObject& box = panel(scene(), fmt::format("ChooserRow{}", r), rowsRoot_, pixel(areaX + areaW / 2, y),
                                {areaW / 100 + 0.08f, rowH / 100 + 0.06f}, kPanel, 0.08f);
        box.get<platform::Shape>()->outline = kPanelEdge;
        box.get<platform::Shape>()->outlineWidth = 0.02f;
        for (size_t i = 0; i < row.size(); ++i) {
            const Choice c = row[i];
            const Vec2 centre = pixel(areaX + bw * (static_cast<float>(i) + 0.5f), y);
            chooserButton(scene(), c.caption, rowsRoot_, centre, {bw / 100 - 0.08f, rowH / 100}, [this, c] {
                if (c.prefab.empty()) {
                    platform::engine().loadScene(kThemedBuildIndex);
                } else {
                    if (title) title->setActive(false);
                    loadSlot(c.prefab);
                }
            });
        }
    }
    exit_ = &chooserButton(scene(), "Exit Slot", &gameObject(), pixel(30 + 70, kBarHeight + 30 + 28), {1.4f, 0.56f},
                           [this] {
                               unloadSlot();
                               if (title) title->setActive(true);
                           });
    exit_->get<platform::Button>();
    exit_->sortingOrder = 20;
    exit_->setActive(false);
}

void SlotManager::update() {
    const bool loaded = slot != nullptr;
    if (rowsRoot_ && rowsRoot_->activeSelf() == loaded) rowsRoot_->setActive(!loaded);
    if (exit_ && exit_->activeSelf() != loaded) exit_->setActive(loaded);
}

void SlotManager::onDestroy() {
    if (shared.s_Instance.refersTo(this)) shared.s_Instance.reset();
}

void SlotManager::loadSlot(std::string_view slotPrefabName) {
    if (slot) unloadSlot();
    if (!scene().hasTemplate(slotPrefabName)) {
        platform::engine().log.error(fmt::format("no slot template named {}", slotPrefabName));
        return;
    }
    loaded_ = &scene().instantiate(slotPrefabName);
    slot = loaded_->find(slotPrefabName) ? loaded_->find(slotPrefabName)->get<Slot>() : loaded_->get<Slot>();
    if (!slot) return;
    if (auto* c = slot->gameObject().get<SlotCredits>()) c->setCredits(credits);
}

void SlotManager::unloadSlot() {
    // A win still counting is the player's: in the balance before it is put away.
    if (slot)
        if (auto* c = slot->gameObject().get<SlotCredits>()) c->settleCount();
    credits = BalanceMemory::shared.balance;
    saveCredits();
    if (loaded_) {
        // Switched off first, so that the slot gives its pools back while they still exist;
        // destroying it outright frees the pooled symbols (its children) before its own
        // disable hook walks them.
        loaded_->setActive(false);
        scene().destroy(*loaded_);
    }
    loaded_ = nullptr;
    slot = nullptr;
}

void SlotManager::saveCredits() { platform::engine().prefs().setFloat(keys::kBalance, credits); }

void MachineReadout::update() {
    if (!text) return;
    const Slot* machine = SlotManager::instance().slot;
    const SlotCredits* credits = machine ? machine->gameObject().get<SlotCredits>() : nullptr;
    if (!credits) return;
    const int bet = credits->totalBet(), win = credits->lastWin;
    // A spin that paid nothing shows "WIN 0"; one that paid back less than it took says so.
    const int stake = win > 0 ? machine->spinStake() : 0;
    if (bet == bet_ && win == win_ && stake == stake_) return;
    bet_ = bet;
    win_ = win;
    stake_ = stake;
    char line[48];
    text->setText(fmt::format("BET {}    WIN {}", bet, winLineText(win, stake, line)));
}

// ---------------------------------------------------------------- templates

namespace {
struct Template {
    std::string_view name;
    std::string_view file;
};
constexpr Template kTemplates[] = {{"3ReelSlot2D", "chooser_3reel"},
                                   {"5ReelSlot2D", "chooser_5reel"},
                                   {"3ReelRetroSlot2D", "chooser_3reel_retro"},
                                   {"5ReelRetroSlot2D", "chooser_5reel_retro"},
                                   {"TinyRetro", "chooser_tiny_retro"},
                                   {"3DSlot", "chooser_3d"}};

/// A spin button for a machine of the chooser.
void spinButton(Scene& s, GameObject& parent, Slot& slot, Vec2 pos) {
    GameObject& o = node(s, "Spin", &parent, pos, {1.1f, 1.1f});
    o.touchable = true;
    o.sortingOrder = 20;
    o.add<platform::SpriteRenderer>(kSpinSprite);
    auto& b = o.add<platform::Button>();
    b.onClick.push_back([&slot] { slot.spin(); });
    o.add<kit::ButtonLook>().button = &b;
    // Made when a machine is picked, after the scene's key table was applied.
    o.add<platform::KeyShortcut>(platform::Key::Play);
}
}  // namespace

void registerChooserTemplates(Scene& s) {
    for (const Template& t : kTemplates) {
        s.addTemplate(std::string(t.name), [t](Scene& sc, GameObject* parent) -> GameObject& {
            GameObject& root = sc.create(std::string(t.name) + "(Clone)", parent);
            LoadResult r = loadSlotMachine(machinePath(t.file));
            if (!r) {
                platform::engine().log.error(r.error);
                return root;
            }
            const SlotMachine& m = *r.machine;
            const float cell = m.slot.symbolPrefabs.empty() ? 1 : m.slot.symbolPrefabs.front().size.y;
            const float visible = cell * static_cast<float>(m.slot.visibleRows());
            const float width = cell * static_cast<float>(m.slot.numberOfReels);
            GameObject& window =
                panel(sc, "Window", &root, {0, 0}, {width + 0.2f, visible + 0.2f}, hex(0xf7f1ff), 0.15f);
            window.get<platform::Shape>()->outline = kGold;
            window.get<platform::Shape>()->outlineWidth = 0.06f;
            window.sortingOrder = -1;
            Slot& slot = buildSlot(sc, m, &root, {0, 0}, t.name);
            // Covers over the rows that only feed the scrolling.
            const float hidden = cell * static_cast<float>(m.slot.reelIndent) * 2 + cell;
            for (int side : {1, -1}) {
                GameObject& cover = panel(sc, side > 0 ? "CoverTop" : "CoverBottom", &root,
                                          {0, static_cast<float>(side) * (visible / 2 + 0.02f + hidden / 2)},
                                          {width + 0.4f, hidden}, kChooserGround, 0);
                cover.sortingOrder = 10;
            }
            spinButton(sc, root, slot, {width / 2 + 1.2f, 0});
            platform::Text& readout = label(sc, {.name = "Readout",
                                                 .parent = &root,
                                                 .pos = {0, -(visible / 2 + 0.5f)},
                                                 .text = "",
                                                 .px = 30,
                                                 .color = kGold,
                                                 .size = {width + 2, 0.5f},
                                                 .style = platform::FontStyle::Bold});
            readout.gameObject().sortingOrder = 20;
            readout.gameObject().add<MachineReadout>().text = &readout;
            return root;
        });
    }
}

// ---------------------------------------------------------------- the scene

void buildChooserScene(Scene& s) {
    GameChrome chrome = buildGameChrome(s, "Slot Machines", true);
    // The chrome stays above a loaded machine's scrolling rows; its background goes below.
    chrome.root->sortingOrder = 15;
    chrome.background->setActive(false);
    GameObject& bg = panel(s, "ChooserBackground", nullptr, {0, 0},
                           {2 * chrome.view.halfWidth, 2 * chrome.view.halfHeight}, kChooserGround, 0);
    bg.sortingOrder = -10;
    label(s, {.name = std::string(kChooserTitle),
              .pos = {0, 2.0f},
              .text = "CHOOSE A MACHINE",
              .px = 44,
              .color = kGold,
              .size = {10, 0.7f},
              .style = platform::FontStyle::Bold});
    registerChooserTemplates(s);
    auto& m = node(s, kChooserObject, nullptr, {0, 0}).add<SlotManager>();
    m.loadCredits = true;
}

}  // namespace casino::slot
