#pragma once
// Every key the game keeps in the preferences store, in one place, so that a key can be
// found, renamed or checked for a clash with one search. The texts are the stored names and
// must not change: a saved game reads them back.

#include <string>
#include <string_view>

namespace casino::keys {

// ---- wallet and lobby
/// float: the balance.
inline constexpr std::string_view kBalance = "Balance";
/// float: a stored balance no play can make (NaN, an infinity, below 0), kept for whoever
/// wants to look at it; the game started from 0 instead.
inline constexpr std::string_view kBalanceDamaged = "BalanceDamaged";
/// int: 1 once the first-run grant was given.
inline constexpr std::string_view kRuned = "Runed";
/// int: 1 once the rate-us button was tapped.
inline constexpr std::string_view kTapped = "Tapped";

// ---- the ad-free hour: its start as a binary date-time text, and the real time then (float)
inline constexpr std::string_view kAdFreeClick = "LastClickTimeRADS";
inline constexpr std::string_view kAdFreeRealtime = "LastRealTimeSinceStartupRADS";

// ---- the daily bonus: the next ladder step (int), the last claim's instant and real time
inline constexpr std::string_view kBonusState = "BonusState";
inline constexpr std::string_view kDailyClick = "LastClickTime";
inline constexpr std::string_view kDailyRealtime = "LastRealTimeSinceStartup";

// ---- the bonus wheel: the last spin's instant and real time
inline constexpr std::string_view kWheelClick = "LastClickTimeFW";
inline constexpr std::string_view kWheelRealtime = "LastRealTimeSinceStartupFW";

// ---- the player's settings and limits: whole numbers as decimal text, so that a damaged
// value can be told from a stored 0
/// Reality-check interval, minutes: 0 (off), 15, 30 or 60.
inline constexpr std::string_view kRealityCheckMinutes = "RealityCheckMinutes";
/// Session time limit, minutes (0 off).
inline constexpr std::string_view kSessionLimitMinutes = "SessionLimitMinutes";
/// Loss limit per local day, whole coins (0 off).
inline constexpr std::string_view kDailyLossLimit = "DailyLossLimit";
/// The day the loss counts for (local day number) and its net so far (coins won minus staked).
inline constexpr std::string_view kLimitLossDay = "LimitLossDay";
inline constexpr std::string_view kLimitDayNet = "LimitDayNet";
/// The end of a cool-off, as the binary date-time text; absent when none runs.
inline constexpr std::string_view kCoolOffEnd = "CoolOffEnd";
/// 1 when the player turned the sound off.
inline constexpr std::string_view kSoundOff = "SoundOff";
/// The language override ("de"); empty or absent: the device's.
inline constexpr std::string_view kLanguage = "LanguageOverride";

// ---- comfort: "1" on, "0" or absent off (decimal text, as above)
/// The games' waits and animations pass several times faster.
inline constexpr std::string_view kQuickPlay = "QuickPlay";
/// No shakes or flashes, and moves become fades.
inline constexpr std::string_view kReducedMotion = "ReducedMotion";
/// Every label 1.25 times as large.
inline constexpr std::string_view kLargeText = "LargeText";

// ---- auto-play's stop rules, one set for every game: whole numbers as decimal text; absent
// is off (the round count and the loss limit must be set before a session starts)
/// Rounds a session plays, 1 .. 10 000.
inline constexpr std::string_view kAutoRounds = "AutoRounds";
/// Net loss that stops a session, whole coins.
inline constexpr std::string_view kAutoLoss = "AutoLossLimit";
/// Net win that stops a session, whole coins.
inline constexpr std::string_view kAutoWin = "AutoWinLimit";
/// Balance below which a session stops, whole coins.
inline constexpr std::string_view kAutoFloor = "AutoBalanceFloor";
/// A round that adds more than this to the balance stops the session, whole coins.
inline constexpr std::string_view kAutoBigWin = "AutoBigWin";
/// Picks a round takes in mines, tower and cannon before it takes, 1 .. 24.
inline constexpr std::string_view kAutoPicks = "AutoPicks";
/// Crash's automatic cash-out, as the multiplier's text ("2.00"); absent is off.
inline constexpr std::string_view kCrashAutoCashOut = "CrashAutoCashOut";

// ---- slot machines
/// int: the themed slot's experience points.
inline constexpr std::string_view kCurrentXP = "CurrentXP";
/// int: the progressive jackpots for 5, 6 and 7 treasure symbols.
inline constexpr std::string_view kScatters[3] = {"Scatter5", "Scatter6", "Scatter7"};
/// A machine's own settings are keyed by its slot object's name followed by these (ints).
inline constexpr std::string_view kSlotBetPerLineIndex = "_betPerLineIndex";
inline constexpr std::string_view kSlotBetPerLine = "_betPerLine";
inline constexpr std::string_view kSlotLinesPlayed = "_linesPlayed";
/// Followed by the step's index: whether that bet per line may be chosen.
inline constexpr std::string_view kSlotBetsPerLine = "_betsPerLine";

/// The key of one machine's setting: `slot` is the slot object's name, `suffix` one of the above.
inline std::string slotKey(std::string_view slot, std::string_view suffix) {
    std::string key;
    key.reserve(slot.size() + suffix.size() + 4);
    key.append(slot).append(suffix);
    return key;
}

// ---- checkable rounds (kept together: the seed pair and the round counter)
/// text: the secret server seed, 64 hexadecimal digits. Never logged or shown until rotated.
inline constexpr std::string_view kRoundServerSeed = "RoundServerSeed";
/// text: the player's client seed (at most 64 bytes).
inline constexpr std::string_view kRoundClientSeed = "RoundClientSeed";
/// text: the next round's counter under the present server seed, in decimal digits.
inline constexpr std::string_view kRoundCounter = "RoundCounter";

}  // namespace casino::keys
