// The slot object and the templates of what it draws itself. A look string that begins with
// '#' ("#f5c542") is drawn as a rounded frame of that colour, anything else as a sprite.

#include "games/slot/core/slot_builder.h"

#include <fmt/format.h>

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_compute.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/core/slot_wins.h"
#include "platform/ui.h"

namespace casino::slot {

using platform::GameObject;
using platform::Scene;

std::string backgroundTemplate(int symbol) { return fmt::format("SlotBackground{}", symbol); }
std::string winboxTemplate(int symbol) { return fmt::format("SlotWinbox{}", symbol); }

namespace {

platform::Color parseHex(std::string_view s) {
    auto ch = [&](size_t i) {
        if (i + 2 > s.size()) return 1.0f;
        return static_cast<float>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)) / 255.0f;
    };
    return {ch(1), ch(3), ch(5), s.size() >= 9 ? ch(7) : 1.0f};
}

/// A frame or a sprite covering `size`, drawn above the symbol.
void look(GameObject& o, std::string_view what, int order) {
    if (!what.empty() && what[0] == '#' &&
        what.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos) {
        auto& sh = o.add<platform::Shape>(platform::ShapeKind::RoundedRect, platform::Color{0, 0, 0, 0}, 0.12f);
        sh.outline = parseHex(what);
        sh.outlineWidth = 0.06f;
        sh.sortingOrder = order;
    } else {
        o.add<platform::SpriteRenderer>(what).sortingOrder = order;
    }
}

}  // namespace

Slot& buildSlot(Scene& s, const SlotMachine& m, GameObject* parent, platform::Vec2 pos, std::string_view name) {
    const SlotConfig& c = m.slot;
    for (size_t i = 0; i < c.symbolPrefabs.size(); ++i) {
        const SymbolLook& l = c.symbolPrefabs[i];
        if (!l.present) continue;
        if (!l.sprite.empty() && !s.hasTemplate(l.name)) {
            s.addTemplate(l.name, [l](Scene& sc, GameObject* p) -> GameObject& {
                GameObject& o = sc.create(l.name + "(Clone)", p);
                o.size = l.size;
                o.add<platform::SpriteRenderer>(l.sprite).sortingOrder = 2;
                o.add<SlotSymbol>();
                return o;
            });
        }
        if (!l.background.empty())
            s.addTemplate(backgroundTemplate(static_cast<int>(i)), [l](Scene& sc, GameObject* p) -> GameObject& {
                GameObject& o = sc.create("Background", p);
                o.size = l.size;
                // A plate under its symbol: drawn behind the symbol it hangs from, and behind
                // the reel's symbols once the stopped reel takes it over.
                o.sortingOrder = -1;
                look(o, l.background, 1);
                return o;
            });
        if (!l.winbox.empty())
            s.addTemplate(winboxTemplate(static_cast<int>(i)), [l](Scene& sc, GameObject* p) -> GameObject& {
                GameObject& o = sc.create("Winbox", p);
                o.size = {l.size.x * 0.98f, l.size.y * 0.98f};
                look(o, l.winbox, 3);
                return o;
            });
    }
    if (!c.lineboxPrefab.empty() && !s.hasTemplate(kLineboxTemplate)) {
        const std::string box = c.lineboxPrefab;
        const platform::Vec2 size = c.symbolPrefabs.empty() ? platform::Vec2{1, 1} : c.symbolPrefabs.front().size;
        s.addTemplate(std::string(kLineboxTemplate), [box, size](Scene& sc, GameObject* p) -> GameObject& {
            GameObject& o = sc.create("Linebox", p);
            o.size = {size.x * 0.98f, size.y * 0.98f};
            look(o, box, 3);
            return o;
        });
    }

    GameObject& o = s.create(std::string(name), parent);
    o.localPosition = pos;
    Slot& slot = o.add<Slot>();
    static_cast<SlotConfig&>(slot) = c;
    slot.machineFile = m.file;
    auto& credits = o.add<SlotCredits>();
    static_cast<SlotCreditsSettings&>(credits) = m.credits;
    auto& wins = o.add<SlotWins>();
    static_cast<SlotWinsSettings&>(wins) = m.wins;
    auto& compute = o.add<SlotCompute>();
    static_cast<SlotComputeSettings&>(compute) = m.compute;
    auto& lines = o.add<SlotLines>();
    static_cast<SlotLinesSettings&>(lines) = m.lines;
    credits.slot = wins.slot = compute.slot = lines.slot = &slot;
    // A still view: nothing scrolls it, it only clips the reels to the visible rows.
    auto& window = o.add<platform::ScrollView>();
    window.vertical = false;
    o.touchable = true;  // a tap on the reels raises OnTouchedSlot
    return slot;
}

}  // namespace casino::slot
