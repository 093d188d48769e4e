#pragma once
// Builders of the bonus screens, and the daily bonus that the lobby's bank tab holds.

#include "platform/scene.h"

namespace casino::services {

/// "GetMoney": coins for rewarded videos and the ad-free hour.
void buildGetMoneyScene(platform::Scene& s);
/// "Vuda Varuv": the bonus wheel.
void buildWheelScene(platform::Scene& s);
/// Adds the daily bonus, the clock check and the notification set-up to a built lobby: the
/// panel goes into the bank tab's "DailyBonusSlot" (nothing is added to a lobby without one).
void addDailyBonus(platform::Scene& lobby);

}  // namespace casino::services
