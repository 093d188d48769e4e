/*
 * Hides the rate-us button on load, then lets start reveal it from the stored flag and balance.
 */
#include "core/lobby/ttr_controller.h"

#include <string>

#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "platform/engine.h"

namespace casino {

void TTRController::onLoad() {
    if (ttr) ttr->setActive(false);
}

void TTRController::start() {
    auto& e = platform::engine();
    const int32_t tapped = e.prefs().getInt(keys::kTapped, 0);
    e.log.info(std::to_string(tapped));
    shared.istapped = tapped;
    // A balance of exactly 5000 qualifies; a stored 1 keeps it hidden.
    if (ttr && BalanceMemory::shared.balance >= kShowFrom && shared.istapped != 1) ttr->setActive(true);
}

}  // namespace casino
