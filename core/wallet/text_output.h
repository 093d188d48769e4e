#pragma once
// The balance label: shows the balance and keeps the stored copy one frame behind at most.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class TextOutput final : public platform::Component {
public:
    /// The label that shows the balance (scene data).
    platform::Text* balancetext = nullptr;

    /// Shows `balance` instead of the balance until `releaseShown` (or the next scene): a game
    /// whose money moves at the tap but whose result is shown later keeps the label from
    /// telling the result first. The store always gets the balance itself.
    static void holdShown(float balance) {
        held_ = true;
        heldBalance_ = balance;
    }
    static void releaseShown() { held_ = false; }

    /// A gift of `amount` coins just reached the balance (a bonus, the wheel, a video): the
    /// label shows "+amount" in the win colour, then counts up from the balance before it to
    /// the balance. The store gets the balance at once, as ever.
    static void countUp(float amount);
    static constexpr float kGainSeconds = 0.6f;   ///< how long "+amount" shows
    static constexpr float kCountSeconds = 1.0f;  ///< how long the count up takes

    void onLoad() override;  // target frame rate 300
    void update() override;  // label = balance "f2" en-US; "Balance" = balance
    /// Stores the balance once more as the scene goes: a win credited after this frame's
    /// update, in the frame the scene is left, would otherwise never reach the store, and the
    /// lobby reads the balance back from it.
    void onDestroy() override;

private:
    float stored_ = 0;  ///< the balance the last update stored

private:
    std::string text_;  ///< formatting buffer, reused every frame
    static inline bool held_ = false;
    static inline float gain_ = 0;       ///< the amount being counted up; 0 when none
    static inline float gainClock_ = 0;  ///< seconds since the count began
    static inline bool gainStarted_ = false;
    platform::Color color_{};  ///< the label's own colour, put back after a count
    bool counting_ = false;
    static inline float heldBalance_ = 0;
};

}  // namespace casino
