#include "core/wallet/balance_memory.h"

#include <cmath>

#include "core/store_keys.h"
#include "platform/engine.h"

namespace casino {

float roundToCents(float v) {
    const float p = v * 100.0f;
    if (!std::isfinite(p)) return v;
    // nearbyint follows the default rounding mode, round-half-to-even, for negatives too.
    const float r = std::nearbyint(p);
    return r / 100.0f;
}

void BalanceMemory::start() {
    if (myScrollRect) myScrollRect->setVerticalNormalizedPosition(shared.scrlpos);
    platform::engine().signIn.authenticate(
        [](bool success) { platform::engine().log.info(success ? "Autorized GP" : "Not Autorized GP"); });
}

void BalanceMemory::update() { shared.balance = roundToCents(shared.balance); }

void grantFirstRunAndLoadBalance() {
    auto& e = platform::engine();
    auto& prefs = e.prefs();
    auto& w = BalanceMemory::shared;
    // Every button of the lobby gets here on one load: the file is tried once.
    const uint32_t load = e.scene() != nullptr ? e.scene()->serial() : 0;
    if (!prefs.loaded() && w.storeTriedIn != load) {
        w.storeTriedIn = load;
        prefs.reload();
    }
    if (!prefs.loaded()) return;
    w.isfirstruns = prefs.getInt(keys::kRuned, 0);
    if (w.isfirstruns != 1) {
        // "Runed" is written at once, so the other buttons of this same load only reload.
        w.isfirstruns = 1;
        prefs.setInt(keys::kRuned, 1);
        w.balance += 1000;
        prefs.setFloat(keys::kBalance, w.balance);
        prefs.setInt(keys::kTapped, 0);
    }
    w.balance = storedBalance(0);
}

float storedBalance(float fallback) {
    auto& e = platform::engine();
    auto& prefs = e.prefs();
    if (!prefs.hasKey(keys::kBalance)) return fallback;
    const float v = prefs.getFloat(keys::kBalance, fallback);
    // -0 compares equal to 0 and is a balance like it.
    if (std::isfinite(v) && v >= 0) return v;
    e.log.errorf(
        "Stored balance {} is not an amount any play can make; set aside as \"{}\", the balance starts "
        "at 0",
        v, keys::kBalanceDamaged);
    prefs.setFloat(keys::kBalanceDamaged, v);
    prefs.setFloat(keys::kBalance, 0);
    return 0;
}

}  // namespace casino
