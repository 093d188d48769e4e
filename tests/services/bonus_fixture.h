#pragma once
// What the bonus tests share: the game in a harness, readers of the store's timers, and the
// log lines said since the test began.

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/ui.h"
#include "support/casino_harness.h"

namespace casino::testing {

class BonusTest : public CasinoTest {
protected:
    platform::Prefs& prefs() { return engine().prefs(); }

    bool interactable(std::string_view obj) {
        auto* b = h().object(obj).get<platform::Button>();
        EXPECT_NE(b, nullptr) << obj << " is not a button";
        return b && b->interactable;
    }
    /// Lines written so far (any level) that contain `needle`.
    int said(std::string_view needle) {
        int n = 0;
        for (const auto& l : engine().log.lines())
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    /// Taps a UI button by name even while it is not interactable (the tap then does nothing).
    void press(std::string_view obj) { h().tap(obj); }

    /// A stored instant `seconds` before the device's now, in the binary form of `kind`.
    void storeTimeAgo(std::string_view key, double seconds, platform::DateKind kind) {
        const auto ticks = engine().clock.utcNow() - static_cast<platform::Ticks>(seconds * platform::kTicksPerSecond);
        prefs().setString(key, std::to_string(platform::toBinary(ticks, kind)));
    }
};

}  // namespace casino::testing
