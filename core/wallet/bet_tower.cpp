#include "core/wallet/bet_tower.h"

#include "platform/engine.h"

namespace casino {

namespace {

// A bet field may hold anything the player typed; the log line shows a bounded prefix.
std::string_view shown(std::string_view text) { return text.substr(0, 40); }

}  // namespace

void BetTower::update() {
    // Once the scene is being left (the back key cleared the bet on this very frame), the
    // field must not bring the bet back.
    if (!betText || platform::engine().sceneLoadPending()) return;
    const std::string& text = betText->text();
    // The parser refuses what is not finite as a float too ("inf", "1e40"), so a bad text can
    // never become a bet.
    const auto value = platform::Locale::parseEnUs(text);
    if (!value) {
        // Reported once per bad text, not on every frame it stays in the field.
        if (!failing_ || last_failed_ != text) {
            platform::engine().log.warningf("Bet field text '{}' is not a number; the bet stays {}", shown(text),
                                            shared.betTower);
            last_failed_.assign(text);
            failing_ = true;
        }
        return;
    }
    failing_ = false;
    if (*value >= kMinBet) shared.betTower = *value;
}

}  // namespace casino
