#include "core/wallet/balance_memory.h"

#include <cmath>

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
    platform::engine().signIn.authenticate([](bool success) {
        platform::engine().log.info(success ? "Autorized GP" : "Not Autorized GP");
    });
}

void BalanceMemory::update() { shared.balance = roundToCents(shared.balance); }

void grantFirstRunAndLoadBalance() {
    auto& prefs = platform::engine().prefs();
    auto& w = BalanceMemory::shared;
    w.isfirstruns = prefs.getInt("Runed", 0);
    if (w.isfirstruns != 1) {
        // "Runed" is written at once, so the other buttons of this same load only reload.
        w.isfirstruns = 1;
        prefs.setInt("Runed", 1);
        w.balance += 1000;
        prefs.setFloat("Balance", w.balance);
        prefs.setInt("Tapped", 0);
    }
    w.balance = prefs.getFloat("Balance", 0);
}

}  // namespace casino
