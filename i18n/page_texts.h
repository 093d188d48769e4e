#pragma once
// The lobby's notices and the settings page's captions in the device language. The code
// writes them (some with a figure in them) rather than the scene, so each is looked up as a
// whole section of the texts files ("Lobby", "Settings") and kept, like the play words.
//
// A text with "{}" takes a figure there (`fill`); a translation keeps the "{}".

#include <array>
#include <string>
#include <string_view>

#include "i18n/catalog.h"

namespace casino::i18n {

enum class LobbyText : unsigned {
    SecondCopy,    ///< another copy of the game owns the data folder
    Unread,        ///< the saved game could not be read
    CoolOffUntil,  ///< "{}": the local date and time the cool-off ends
    NotKept,       ///< the device's storage keeps nothing (a browser's quota or private window)
};

inline constexpr std::string_view kLobbySection = "Lobby";
inline constexpr std::array<TextEntry, 4> kLobbyTexts{{
    {"SecondCopy", "Another copy is running: this one saves nothing"},
    {"Unread", "The saved game could not be read: nothing is saved"},
    {"CoolOffUntil", "Cool-off until {}"},
    {"NotKept", "This browser keeps nothing: play goes unsaved"},
}};

enum class SettingsText : unsigned {
    Open,
    Title,
    Done,
    SoundOn,
    SoundOff,
    PlayHeading,
    RealityEvery,  ///< "{}": minutes
    RealityOff,
    SessionLimit,
    LossLimit,
    LimitsHint,
    SessionRefused,  ///< "{}": the highest limit
    LossRefused,     ///< "{}": the highest limit
    BreakHeading,
    OneHour,
    OneDay,
    OneWeek,
    CoolOffNone,
    LanguageDevice,
    LanguageChosen,  ///< "{}": the chosen language's code
    // The comfort rows and the large-text row, written by their own components.
    QuickPlayOn,
    QuickPlayOff,
    ReducedMotionOn,
    ReducedMotionOff,
    LargeTextOn,
    LargeTextOff,
};

inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::array<TextEntry, 26> kSettingsTexts{{
    {"Open", "\xE2\x9A\x99 Settings"},
    {"Title", "SETTINGS"},
    {"Done", "Done"},
    {"SoundOn", "Sound: on"},
    {"SoundOff", "Sound: off"},
    {"PlayHeading", "PLAYING WITHIN LIMITS"},
    {"RealityEvery", "Reality check: every {} min"},
    {"RealityOff", "Reality check: off"},
    {"SessionLimit", "Session limit (minutes)"},
    {"LossLimit", "Daily loss limit (coins)"},
    {"LimitsHint", "Empty or 0: no limit. When one is reached, the next bet is refused."},
    {"SessionRefused", "Whole minutes from 0 (off) to {}"},
    {"LossRefused", "Whole coins from 0 (off) to {}"},
    {"BreakHeading", "TAKE A BREAK"},
    {"OneHour", "1 hour"},
    {"OneDay", "24 hours"},
    {"OneWeek", "7 days"},
    {"CoolOffNone", "Cool-off: none. Stops every bet for the time chosen"},
    {"LanguageDevice", "Language: the device's"},
    {"LanguageChosen", "Language: {}"},
    {"QuickPlayOn", "Quick play: on"},
    {"QuickPlayOff", "Quick play: off"},
    {"ReducedMotionOn", "Reduced motion: on"},
    {"ReducedMotionOff", "Reduced motion: off"},
    {"LargeTextOn", "Large text: on"},
    {"LargeTextOff", "Large text: off"},
}};

enum class RealityText : unsigned {
    Title,
    Continue,
    Leave,
    Played,  ///< "{}": whole minutes of the session, "{}": its signed net result
};

inline constexpr std::string_view kRealitySection = "RealityCheck";
inline constexpr std::array<TextEntry, 4> kRealityTexts{{
    {"Title", "Reality check"},
    {"Continue", "Continue"},
    {"Leave", "Leave to the lobby"},
    {"Played", "You have played {} min this session. Net result: {}"},
}};

/// The text in the device language (or `language`).
std::string_view text(LobbyText t);
std::string_view text(SettingsText t);
std::string_view text(RealityText t);
std::string_view text(LobbyText t, Language language);
std::string_view text(SettingsText t, Language language);

/// `text` with its first "{}" replaced by `value` (or `value` after a space when a broken
/// translation lost it): never a format error at play time.
std::string fill(std::string_view text, std::string_view value);

}  // namespace casino::i18n
