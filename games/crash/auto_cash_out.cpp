/*
 * Keeps a cash-out target in hundredths, loaded from the settings at start and changed by edits of
 * the field, and taps the cash-out button once the climb shows it. Stored and typed text pass
 * through the same parser, so the target is either 0 for off or from 102 to 100000.
 */
#include "games/crash/auto_cash_out.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "games/crash/crash_logic.h"
#include "games/crash/rules.h"
#include "platform/engine.h"

namespace casino::crash {

std::optional<int32_t> parseCashOutTarget(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    if (whole.empty() || part.size() > 2 || (dot != std::string_view::npos && part.empty())) return std::nullopt;
    int32_t w = 0, p = 0;
    auto digits = [](std::string_view d, int32_t& v) {
        const auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), v);
        // The character check turns away a minus sign, which from_chars would accept; the end
        // check catches trailing characters and ec an overflow.
        return ec == std::errc{} && end == d.data() + d.size() && d.find_first_not_of("0123456789") == d.npos;
    };
    // Bounding w to 1000 here keeps w * 100 below from overflowing.
    if (!digits(whole, w) || w > kAutoCashOutMost / 100) return std::nullopt;
    if (!part.empty() && !digits(part, p)) return std::nullopt;
    // A single decimal means tenths: "2.5" gives w = 2 and p = 5, which becomes 50, so the result
    // is 250.
    if (part.size() == 1) p *= 10;
    const int32_t cents = w * 100 + p;
    // Still needed after the check on w: "1000.50" passes that one but makes 100050.
    if (cents < kAutoCashOutLeast || cents > kAutoCashOutMost) return std::nullopt;
    return cents;
}

void AutoCashOut::start() {
    auto& prefs = platform::engine().prefs();
    target_ = 0;
    if (prefs.hasKey(keys::kCrashAutoCashOut)) {
        const std::string stored = prefs.getString(keys::kCrashAutoCashOut);
        if (const auto v = parseCashOutTarget(stored)) {
            target_ = *v;
        } else {
            platform::engine().log.error(
                fmt::format("the setting \"{}\" holds '{}', not a multiplier from 1.02 to 1000; it is off",
                            keys::kCrashAutoCashOut, stored.substr(0, 40)));
            prefs.deleteKey(keys::kCrashAutoCashOut);
        }
    }
    // Makes edited return at once if setText reports a change, so filling the field does not write
    // the setting again.
    filling_ = true;
    if (field) field->setText(target_ > 0 ? fmt::format("{}.{:02}", target_ / 100, target_ % 100) : std::string());
    filling_ = false;
}

void AutoCashOut::edited(const std::string& text) {
    if (filling_) return;
    auto& prefs = platform::engine().prefs();
    bool refused = false;
    // A blank field is a valid way to switch the target off, not a refused text.
    if (text.find_first_not_of(' ') == std::string::npos) {
        target_ = 0;
        prefs.deleteKey(keys::kCrashAutoCashOut);
    } else if (const auto v = parseCashOutTarget(text)) {
        target_ = *v;
        prefs.setString(keys::kCrashAutoCashOut, fmt::format("{}.{:02}", *v / 100, *v % 100));
    } else {
        refused = true;  // the target in force stays, as stored
    }
    if (caption) {
        caption->setText(kit::autoText(refused ? kit::AutoText::CashOutRefused : kit::AutoText::CashOutAt));
        caption->setColor(refused ? kit::kLose : kit::kMuted);
    }
}

void AutoCashOut::update() {
    const auto& game = CrashLogic::shared;
    // Repeats the conditions of AnimCrashPanels::onTap, so no tap is sent that the panel would
    // ignore.
    if (target_ <= 0 || !game.play || game.crashgo || !cashOutAllowed(game.visiblex)) return;
    // What the label shows, in hundredths: the player's target is read off the label.
    const auto shown = static_cast<int32_t>(std::lround(static_cast<double>(game.visiblex) * 100));
    // With a target of 200, a visiblex of 1.996 rounds to 200 and triggers the tap.
    if (shown >= target_) kit::tapAsPlayer(take);
}

}  // namespace casino::crash
