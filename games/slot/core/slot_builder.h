#pragma once
// Puts a machine into a scene: the slot object with `Slot`, `SlotCredits`, `SlotWins`,
// `SlotCompute` and `SlotLines`, configured from the records, and a template for every
// symbol, background, win box and line box the machine draws itself. A scene that draws a
// symbol its own way registers a template of that symbol's name before the slot starts.

#include <string_view>

#include "games/slot/config/slot_records.h"
#include "platform/scene.h"

namespace casino::slot {

class Slot;

/// The name of the app's slot object (the store keys begin with it).
inline constexpr std::string_view kSlotObject = "Slot";

/// Creates the slot object `name` under `parent` at `pos` (world units) with its five
/// components, and registers the templates the records name. The reels are built when the
/// slot starts.
Slot& buildSlot(platform::Scene& s, const SlotMachine& m, platform::GameObject* parent = nullptr,
                platform::Vec2 pos = {}, std::string_view name = kSlotObject);

/// Template names the builder registers for a symbol's background and win box.
std::string backgroundTemplate(int symbol);
std::string winboxTemplate(int symbol);
inline constexpr std::string_view kLineboxTemplate = "SlotLinebox";

}  // namespace casino::slot
