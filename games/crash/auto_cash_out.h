#pragma once
// Crash's automatic cash-out: a multiplier the player types ("2.00"); a running climb is
// cashed out, as a tap on CASH OUT would, in the first frame the label shows that multiplier
// or more. It works for a round launched by hand as for the rounds of auto-play.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::crash {

/// The target's range, in hundredths: x1.02 to x1000.00.
inline constexpr int32_t kAutoCashOutLeast = 102;
inline constexpr int32_t kAutoCashOutMost = 100'000;

// Object names.
inline constexpr std::string_view kAutoCashOutField = "AutoCashOut";
inline constexpr std::string_view kAutoCashOutCaption = "AutoCashOutCaption";

/// The target in hundredths for `text` ("2", "2.5", "2.50"; at most two decimals), or nothing
/// when it is not one in range.
std::optional<int32_t> parseCashOutTarget(std::string_view text);

class AutoCashOut final : public platform::Component {
public:
    // Scene data.
    platform::InputField* field = nullptr;  ///< "AutoCashOut"
    platform::Text* caption = nullptr;      ///< "AutoCashOutCaption": the caption, or why a text was refused
    platform::GameObject* take = nullptr;   ///< the CASH OUT button it taps

    /// The target in force, hundredths; 0 = off.
    int32_t target() const { return target_; }

    void start() override;
    void update() override;
    /// The field's text changed.
    void edited(const std::string& text);

private:
    int32_t target_ = 0;
    bool filling_ = false;
};

}  // namespace casino::crash
