#pragma once
// The checkable rounds section of the profile tab in the device language: the texts file's
// section "Rounds", used whole. The builder and the panel write them (some with figures in
// them) once per lobby load or per tap, never per frame.
//
// A text with "{}" takes a figure there, in the order the comment gives.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "i18n/catalog.h"

namespace casino::rounds {

enum class RoundsText : unsigned {
    Heading,
    CommitmentTitle,
    Counter,  ///< "{}": the client seed, "{}": the next round's number
    NoRound,  ///< "{}": the game's title
    Round,    ///< "{}": the game's title, the round's number, the stake, the payout
    UseSeed,
    Rotate,
    RevealedTitle,
    NoneYet,
    Verify,
    SeedsFixed,
    SeedLength,
    SeedSet,
    SecretOpen,
    Rotated,
    // The verify button's verdicts: the check's own lines, which the command line prints as
    // they stand. "{}" stands for a figure of the check in the English and the translation.
    Matches,  ///< "{}": the draws, the stake, the payout
    OldRecord,
    Queued,
    Seal,
    CommitmentDigits,
    NoSecret,
    SecretDigits,
    Hash,
    ClientLong,
    Changed,
    DrawsUnread,
    NoRange,      ///< "{}": the draw's number
    DrawDiffers,  ///< "{}": the draw's number, the recorded value, the value the seeds give
    RulesPay,     ///< "{}": what the game's rules pay; follows a verdict after "; "
};

inline constexpr std::string_view kRoundsSection = "Rounds";
inline constexpr std::array<i18n::TextEntry, 29> kRoundsTexts{{
    {"Heading", "CHECKABLE ROUNDS"},
    {"CommitmentTitle", "Commitment to this secret (SHA-256), shown before every bet:"},
    {"Counter", "Client seed \"{}\", next round {}"},
    {"NoRound", "{}: no round"},
    {"Round", "{} round {}: staked {}, paid {}"},
    {"UseSeed", "Use this seed"},
    {"Rotate", "New secret, reveal this one"},
    {"RevealedTitle", "Last revealed secret (hash it to check the commitment):"},
    {"NoneYet", "none yet"},
    {"Verify", "verify"},
    {"SeedsFixed", "Finish the round first: its seeds are fixed"},
    {"SeedLength", "A client seed takes 1 to 64 characters"},
    {"SeedSet", "Client seed set: the next rounds use it"},
    {"SecretOpen", "Finish the round first: its secret would tell the rest of it"},
    {"Rotated", "New secret committed; the old one is revealed above"},
    {"Matches", "matches the seeds: {} draws, stake {}, paid {}"},
    {"OldRecord", "not checkable: recorded before rounds were checkable"},
    {"Queued", "not checkable: a value was set by hand (a test's queue) in this round"},
    {"Seal", "fails: the record has lost its seal"},
    {"CommitmentDigits", "fails: the commitment is not 64 hexadecimal digits"},
    {"NoSecret", "fails: no server seed this device used hashes to the round's commitment"},
    {"SecretDigits", "fails: the revealed server seed is not 64 hexadecimal digits"},
    {"Hash", "fails: the server seed does not hash to the commitment shown before the bet"},
    {"ClientLong", "fails: the client seed is longer than 64 bytes"},
    {"Changed", "fails: the record was changed after the round (stake, win, outcome, seeds or draws)"},
    {"DrawsUnread", "fails: the list of draws cannot be read"},
    {"NoRange", "fails: draw {} asks for a range no game draws"},
    {"DrawDiffers", "fails: draw {} was recorded as {} but the seeds give {}"},
    {"RulesPay", "the rules pay {}"},
}};

/// The text in the device language (English when its file lacks any of the section).
std::string_view roundsText(RoundsText t);

/// The check's line `english` in the device language: the verdict whose English it is, with
/// that line's figures; a line none of them words (a newer check) is shown as it stands. A
/// line of parts joined by "; " (the seeds' verdict, then the rules') is read part by part.
std::string verdictText(std::string_view english);

/// `text` with each "{}" replaced by the next of `values`, in one pass, so that a value that
/// itself holds "{}" (a client seed is the player's own) takes none of the later ones; values
/// left over follow after a space, as `i18n::fill` does for a broken translation.
std::string fillEach(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace casino::rounds
