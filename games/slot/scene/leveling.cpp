/*
 * Turns bets into levels: AwardXp adds an amount, lets computeLevel refresh the thresholds, scales
 * the meter and stores the new sum, while start feeds the stored sum through that same path.
 */
#include "games/slot/scene/leveling.h"

#include <cmath>

#include "core/store_keys.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/names.h"
#include "platform/engine.h"

namespace casino::slot {

namespace {
constexpr std::string_view kXpKey = keys::kCurrentXP;
}

void Leveling::start() {
    if (platform::GameObject* o = scene().find(kThemedSlot)) slot = o->get<Slot>();
    if (!slot || !slot->refs.credits || !slot->refs.credits->persistant) return;
    computeLevel();
    AwardXp(platform::engine().prefs().getInt(kXpKey, 0));
    if (xpMeter) {
        xpMeter->setActive(false);
        xpMeter->setActive(true);
    }
}

void Leveling::AwardXp(int amount) {
    currentXP += amount;
    computeLevel();
    if (xpMeter)
        if (auto* meter = xpMeter->get<Leveling>()) xpMeter->localScale = {meter->percentToNext, 1};
    platform::engine().prefs().setInt(kXpKey, currentXP);
}

int Leveling::computeLevel() {
    if (xpBase <= 0) return 1;
    const int steps = std::max(0, currentXP) / xpBase;
    // Level n begins at xpBase * (n - 1)^2. With xpBase 50 and 200 XP, steps is 4 and the level 3;
    // it runs from 200 to 450, so percentToNext is 0 at 200 and 0.4 at 300.
    const int level = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(steps))) + 1);
    xpToNext = xpBase * level * level;
    xpToCurrent = xpBase * (level - 1) * (level - 1);
    percentToNext = static_cast<float>(currentXP - xpToCurrent) / static_cast<float>(xpToNext - xpToCurrent);
    return level;
}

int Leveling::GetLevel() { return xpBase == 0 ? 0 : computeLevel(); }

}  // namespace casino::slot
