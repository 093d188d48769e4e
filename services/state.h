#pragma once
// The bonus screens' class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "core/limits/limits.h"
#include "services/bonus/daily_bonus.h"
#include "services/clock/time_checker.h"
#include "services/rewards/ads_mm.h"

namespace casino {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TimeChecker::Shared, isTimeModified, initialDeviceTime, initialUnscaledTime,
                                   toleranceInSeconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DailyBonus::Shared, bonusstate)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AdsMM::Shared, numberAd, count150, count250, countRADS)

}  // namespace casino

namespace casino::services {

/// Calls `visit(className, shared)` for every class-level state owner of the bonus screens.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("TimeChecker", TimeChecker::shared);
    visit("DailyBonus", DailyBonus::shared);
    visit("AdsMM", AdsMM::shared);
    visit.resetOnly("Limits", limits::State::shared);
}

}  // namespace casino::services
