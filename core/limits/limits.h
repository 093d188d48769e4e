#pragma once
// The player's own limits and comfort settings: a reality check every few minutes of play,
// a session time limit, a daily loss limit and a cool-off, with the sound and language
// choices beside them. Every one is off by default, so a new player sees the game as it was.
//
// The refusal is decided in one place, `betRefused`, which every stake point asks before it
// takes money (the shared money path, the blackjack deal, the slot's paid spin). A bet it
// refuses leaves the balance alone; a round already running is never interrupted, since the
// question is only asked when a new stake is about to be taken.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/time.h"

namespace casino::limits {

/// The reality-check intervals a player may pick, minutes (0 = off).
inline constexpr int32_t kRealityChoices[] = {0, 15, 30, 60};
/// The session limit's range, minutes (0 or an empty field = off).
inline constexpr int32_t kSessionLimitMax = 1440;
/// The daily loss limit's range, whole coins (0 or an empty field = off).
inline constexpr int32_t kLossLimitMax = 10'000'000;
/// The cool-off lengths, hours.
inline constexpr int32_t kCoolOffHours[] = {1, 24, 24 * 7};

// Texts shown to the player.
inline constexpr std::string_view kSessionReached = "Session time limit reached: no more bets this session";
inline constexpr std::string_view kLossReached = "Daily loss limit reached: no more bets today";
inline constexpr std::string_view kCoolOffRunning = "Cool-off running: no bets until it ends";

// Object names the tests and the tour find.
inline constexpr std::string_view kRefusalPanel = "LimitRefusal";
inline constexpr std::string_view kRefusalText = "LimitRefusalText";
inline constexpr std::string_view kRealityPanel = "RealityCheck";
inline constexpr std::string_view kRealityText = "RealityCheckText";
inline constexpr std::string_view kRealityContinue = "RealityContinue";
inline constexpr std::string_view kRealityLeave = "RealityLeave";

/// The stored settings and this session's figures (class-level state, reset between tests).
struct State {
    struct Shared {
        bool loaded = false;
        int32_t realityMinutes = 0;
        int32_t sessionLimitMinutes = 0;
        int32_t dailyLossLimit = 0;
        std::optional<platform::Ticks> coolOffEnd;  ///< UTC ticks
        bool soundOff = false;
        std::string language;         ///< empty: the device's
        double sessionStart = 0;      ///< unscaled runtime seconds at the first load
        double lastRealityCheck = 0;  ///< unscaled runtime seconds of the last check shown (or the start)
        double sessionNet = 0;        ///< coins won minus coins staked this session
        int64_t lossDay = 0;          ///< local day number the daily loss counts for
        double dayNet = 0;            ///< coins won minus staked that day
        bool realityShowing = false;
        void reset() { *this = Shared{}; }
    };
    static Shared shared;
};
inline State::Shared State::shared{};

/// Hides the refusal banner a few seconds after it showed.
class RefusalBanner final : public platform::Component {
public:
    static constexpr float kShownSeconds = 3.0f;
    float shownFor = 0;
    void update() override;
};

/// Reads every setting from the store once per process (a damaged value falls back to its
/// default with one log line). Safe to call often.
void load();

/// The clock-moved test the bonuses use (set by the services layer, which owns the clock
/// check). Without one, only the device clock is read.
void setClockMovedTest(std::function<bool()> moved);

/// The UTC time the clock check vouches for (set by the services layer beside the test), or
/// nothing when it knows none yet. A cool-off is measured from it, so that one started while
/// the device clock was set back does not end early once the clock is put right.
void setCheckedClock(std::function<std::optional<platform::Ticks>()> now);

/// Asked by every stake point before it takes a stake. When a limit or the cool-off forbids
/// the bet, or a reality check is due, it shows why in the current scene and returns true;
/// the caller then takes nothing.
bool betRefused();

/// Every settled play passes its stake and win (the stake included) here, for the session's
/// net and the day's loss.
void notePlay(float stake, float win);

/// Seconds played this session.
double sessionSeconds();
/// Whether a cool-off is running now (a moved clock keeps it running).
bool coolOffActive();
/// The text the lobby shows while a cool-off runs ("Cool-off until 2026-12-26 19:00"), or empty.
std::string coolOffNotice();

// ---- changes from the settings page; each writes its own key
/// Sets a limit from the text of its field. Returns the message for the field when the text
/// is not a whole number in range (the stored value stays); an empty text turns it off.
std::optional<std::string> setSessionLimit(std::string_view text);
std::optional<std::string> setLossLimit(std::string_view text);
/// Picks the next reality-check interval (off, 15, 30, 60, off ...).
void cycleReality();
/// Starts a cool-off of `hours`; one already running ends no sooner.
void startCoolOff(int32_t hours);
void setSoundOff(bool off);
/// Picks the next language override (the device's, then each of the game's languages).
void cycleLanguage();

/// The reality check's text: "You have played 31 min. Net result: -120.00".
std::string realityText();
/// Hides the reality check and starts the next interval.
void continueAfterRealityCheck();

}  // namespace casino::limits
