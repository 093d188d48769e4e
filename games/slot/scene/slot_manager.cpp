// The slot chooser. The rows sit where a designer's immediate-mode panel put them: the
// first in the area (width / 4, height / 3, width / 2, height / 2) of the screen in pixels,
// the second 50 pixels lower, so they are laid out once from those pixel figures.
//
// Sections: the chooser, templates, the scene.

#include "games/slot/scene/slot_manager.h"

#include <fmt/format.h>

#include "core/kit/kit.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/button_look.h"
#include "games/slot/scene/names.h"
#include "core/wallet/balance_memory.h"
#include "platform/engine.h"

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

Vec2 pixel(float x, float y) {
    const auto& sc = platform::engine().screen;
    return {(x - static_cast<float>(sc.logicalWidth()) / 2) / 100, (static_cast<float>(sc.logicalHeight()) / 2 - y) / 100};
}

GameObject& chooserButton(Scene& s, std::string_view caption, GameObject* parent, Vec2 centre, Vec2 size,
                          std::function<void()> action) {
    CardStyle st;
    st.fill = kPanelRaised;
    st.gradientBottom = kPanel;
    st.outline = hex(0xf5c542, 0.6f);
    st.radius = 0.08f;
    st.captionPx = 15;
    st.captionColor = kText;
    GameObject& o = card(s, caption, parent, centre, size, caption, st);
    auto& b = o.add<platform::Button>();
    b.onClick.push_back(std::move(action));
    o.add<ButtonLook>().button = &b;
    return o;
}

}  // namespace

// ---------------------------------------------------------------- the chooser

const std::vector<std::vector<SlotManager::Choice>>& SlotManager::rows() {
    static const std::vector<std::vector<Choice>> r = {
        {{"3-Reel 2D Slot", "3ReelSlot2D"}, {"5-Reel 2D Slot", "5ReelSlot2D"}, {"3-Reel Retro 2D Slot", "3ReelRetroSlot2D"}},
        {{"5-Reel Retro 2D Slot", "5ReelRetroSlot2D"}, {"Rivuvu Rezuzo", "TinyRetro"}, {"3D Example", "3DSlot"},
         {"Rided Ezar Slot!", ""}},
    };
    return r;
}

SlotManager& SlotManager::instance() {
    if (shared.s_Instance) return *shared.s_Instance;
    Scene& s = *platform::engine().scene();
    if (GameObject* o = s.find(kChooserObject))
        if (auto* m = o->get<SlotManager>()) return *(shared.s_Instance = m);
    return *(shared.s_Instance = &s.create(std::string(kChooserObject)).add<SlotManager>());
}

void SlotManager::start() {
    if (!shared.s_Instance) shared.s_Instance = this;
    if (loadCredits) credits = platform::engine().prefs().getFloat("Balance", credits);
    title = scene().find(kChooserTitle);
    buildButtons();
}

void SlotManager::buildButtons() {
    const auto& sc = platform::engine().screen;
    const float w = static_cast<float>(sc.logicalWidth()), h = static_cast<float>(sc.logicalHeight());
    rowsRoot_ = &node(scene(), "ChooserRows", &gameObject(), {0, 0});
    const float areaX = static_cast<float>(static_cast<int>(w) / 4), areaY = static_cast<float>(static_cast<int>(h) / 3);
    const float areaW = static_cast<float>(static_cast<int>(w) / 2);
    const float rowH = 44;
    for (size_t r = 0; r < rows().size(); ++r) {
        const auto& row = rows()[r];
        const float y = areaY + 50 * static_cast<float>(r) + rowH / 2;
        const float bw = areaW / static_cast<float>(row.size());
        GameObject& box = panel(scene(), fmt::format("ChooserRow{}", r), rowsRoot_, pixel(areaX + areaW / 2, y),
                                {areaW / 100 + 0.08f, rowH / 100 + 0.06f}, kPanel, 0.08f);
        box.get<platform::Shape>()->outline = kPanelEdge;
        box.get<platform::Shape>()->outlineWidth = 0.02f;
        for (size_t i = 0; i < row.size(); ++i) {
            const Choice c = row[i];
            const Vec2 centre = pixel(areaX + bw * (static_cast<float>(i) + 0.5f), y);
            chooserButton(scene(), c.caption, rowsRoot_, centre, {bw / 100 - 0.06f, rowH / 100 - 0.04f}, [this, c] {
                if (c.prefab.empty()) {
                    platform::engine().loadScene(kThemedBuildIndex);
                } else {
                    if (title) title->setActive(false);
                    loadSlot(c.prefab);
                }
            });
        }
    }
    exit_ = &chooserButton(scene(), "Exit Slot", &gameObject(), pixel(50 + 50, kBarHeight + 25 + 25), {1.0f, 0.5f}, [this] {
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
    if (shared.s_Instance == this) shared.s_Instance = nullptr;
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

void SlotManager::saveCredits() { platform::engine().prefs().setFloat("Balance", credits); }

// ---------------------------------------------------------------- templates

namespace {
struct Template {
    std::string_view name;
    std::string_view file;
};
constexpr Template kTemplates[] = {{"3ReelSlot2D", "chooser_3reel"},         {"5ReelSlot2D", "chooser_5reel"},
                                   {"3ReelRetroSlot2D", "chooser_3reel_retro"}, {"5ReelRetroSlot2D", "chooser_5reel_retro"},
                                   {"TinyRetro", "chooser_tiny_retro"},       {"3DSlot", "chooser_3d"}};

/// A spin button for a machine of the chooser.
void spinButton(Scene& s, GameObject& parent, Slot& slot, Vec2 pos) {
    GameObject& o = node(s, "Spin", &parent, pos, {1.1f, 1.1f});
    o.touchable = true;
    o.sortingOrder = 20;
    o.add<platform::SpriteRenderer>(kSpinSprite);
    auto& b = o.add<platform::Button>();
    b.onClick.push_back([&slot] { slot.spin(); });
    o.add<ButtonLook>().button = &b;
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
            GameObject& window = panel(sc, "Window", &root, {0, 0}, {width + 0.2f, visible + 0.2f}, hex(0xf7f1ff), 0.15f);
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
            return root;
        });
    }
}

// ---------------------------------------------------------------- the scene

void buildChooserScene(Scene& s) {
    GameChrome chrome = buildGameChrome(s, "Slot Machines", true);
    // The chrome stays above a loaded machine's scrolling rows; its background goes below.
    chrome.root->sortingOrder = 15;
    if (GameObject* bg = chrome.root->find("Background")) bg->setActive(false);
    GameObject& bg = panel(s, "ChooserBackground", nullptr, {0, 0}, {2 * chrome.view.halfWidth, 2 * chrome.view.halfHeight},
                           kChooserGround, 0);
    bg.sortingOrder = -10;
    label(s, std::string(kChooserTitle), nullptr, {0, 2.0f}, "CHOOSE A MACHINE", 44, kGold, {10, 0.7f},
          platform::FontStyle::Bold);
    registerChooserTemplates(s);
    auto& m = node(s, kChooserObject, nullptr, {0, 0}).add<SlotManager>();
    m.loadCredits = true;
}

}  // namespace casino::slot
