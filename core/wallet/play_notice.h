#pragma once
// The line under a game's play area that tells the player what just happened: why a tap on
// play did nothing ("Bet above your balance"), which bet a play took when the field showed
// another, and the signed result of the round ("WIN +38.80", "LOST −10.00", "PUSH").
//
// One per game scene, made with the bet panel. The money path and the games write to it
// through the static calls below, which do nothing in a scene without one.
//
//     PlayNotice::hint(i18n::english::kHintWaitRound);      // fades after kHintSeconds
//     PlayNotice::result(PlayNotice::won(stake * x - stake)); // stays until the next play

#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class PlayNotice final : public platform::Component {
public:
    /// The label it writes (scene data).
    platform::Text* label = nullptr;
    /// The scene's bet field (scene data), put back to the bet in force when a play takes it.
    platform::InputField* field = nullptr;
    /// The label the notice stands in for while it shows something (scene data, may be null).
    platform::GameObject* caption = nullptr;

    /// How long a hint stays up, seconds.
    static constexpr float kHintSeconds = 2.0f;

    /// A hint that fades after `kHintSeconds`.
    static void hint(std::string_view text);
    /// A round's result: stays up until the next hint, result or `clear`.
    static void result(std::string_view text, platform::Color color);
    static void clear();

    /// Called when a play took `bet`: a field whose text does not read as `bet` (the bet reader
    /// kept its last good value over "0" or "abc") is set back to `bet` with "f2", with a hint
    /// naming it, so that the player sees what was staked.
    static void staked(float bet);
    /// Called when a play was refused for `bet` by the money path's check: says why.
    static void refused(float bet);

    /// "WIN +38.80" and "LOST −10.00": amounts with "f2" and a sign. `net` is what the round
    /// added to the balance (a win's profit, or the stake for a loss, given positive).
    static std::string won(float net);
    static std::string lost(float stake);
    /// The result of a round whose stake went when it began and whose `win` (the stake
    /// included) is paid now, said as the slot's win line says it: the amount paid, which the
    /// rising amount shows too ("WIN +19.40"), and after it the net result when the round
    /// paid back less than it took ("WIN +5.00 (−5.00)"), so a loss never reads as a win.
    static std::string paid(float win, float stake);

    /// The notice of the scene now running, or null.
    static PlayNotice* current() { return current_; }

    void onLoad() override;
    void update() override;
    void onDestroy() override;

private:
    void show(std::string_view text, platform::Color color, float seconds);

    float left_ = 0;  ///< seconds the hint stays up; 0 for a result, which stays
    bool up_ = false;
    static inline PlayNotice* current_ = nullptr;
};

/// Keeps typing in a bet field to digits and one decimal point, at most
/// `kBetFieldLimit` characters, so that a long text cannot spill over the buttons.
inline constexpr int kBetFieldLimit = 12;
void limitBetTyping(platform::InputField& field);
/// What `limitBetTyping` leaves of `text`.
std::string betTypingKept(std::string_view text);

}  // namespace casino
