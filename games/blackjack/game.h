#pragma once
// The table's controller: the stake, the deal, the player's actions, the banker's hand, the
// result and its payout, and the clean-up that brings the table back to betting.
//
// Sections: state, scene data, actions, round helpers, routines.

#include <cstdint>
#include <string>

#include "games/blackjack/card.h"
#include "games/blackjack/cards_slot.h"
#include "games/blackjack/chips.h"
#include "games/blackjack/ref_singleton.h"
#include "games/blackjack/rules.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::blackjack {

class Game final : public RefSingleton<Game> {
public:
    /// The round's state. The table keeps one `Game` per scene, so its own fields live here
    /// too, beside the class-level flags, and the start-up hook resets them all.
    struct Shared {
        // The round (reset at scene start).
        int32_t chips = 0;       ///< int, stake of the first hand (the only one unless split); 0
        int32_t chips2 = 0;      ///< int, stake of the second hand after a split; 0
        int32_t lastChips = 0;   ///< int, stake placed again when the next round opens (0 = none); 0
        bool GStart = false;     ///< a round runs: from Deal to the clean-up; false
        bool onexit = false;     ///< the player is leaving; chips placed now are ignored; false
        bool seconiter = false;  ///< the second hand of a split round is being judged; false
        // Class-level flags.
        bool doubled = false;      ///< the hand being played was doubled; false
        bool twohands = false;     ///< the second hand of a split is being played; false
        bool wastwohands = false;  ///< the round was split (until the first hand is paid); false
        bool wasfinal = false;     ///< the player's scores are frozen in score1/score2; false
        int32_t score1 = 0;        ///< int, first-hand score frozen when the banker plays; 0
        int32_t score2 = 0;        ///< int, second-hand score frozen when the banker plays; 0
        /// Back to the initial values, and the singleton caches dropped: a new engine's
        /// objects can reuse the handles of an old one's.
        void reset();
    };
    static Shared shared;  ///< defined below the class

    /// The live table (for `dump`); null outside the scene.
    static Game* live() { return live_; }

    // ---------------------------------------------------------------- scene data
    Chip* chip1 = nullptr;
    Chip* chip2 = nullptr;
    platform::GameObject* btnDeal = nullptr;
    platform::GameObject* btnCancel = nullptr;
    UIChipsPanel* chipsPanel = nullptr;
    UIButtonsPanel* buttonsPanel = nullptr;
    Dealer* dealer = nullptr;
    CardsSlot* bankerSlot = nullptr;
    CardsSlot* playerSlot = nullptr;
    CardsSlot* playerSlot2 = nullptr;
    platform::FadingPanel* bankerScorePanel = nullptr;
    platform::FadingPanel* playerScorePanel = nullptr;
    platform::FadingPanel* playerScorePanel2 = nullptr;
    platform::Text* bankerScore = nullptr;
    platform::Text* playerScore = nullptr;
    platform::Text* playerScore2 = nullptr;
    platform::Text* winMoney = nullptr;
    platform::GameObject* winPanel = nullptr;
    platform::GameObject* winBJ = nullptr;
    platform::GameObject* rewardPanel = nullptr;
    platform::Text* rewardMoney = nullptr;
    platform::Toggle* musicSwitch = nullptr;

    void onLoad() override;
    void start() override;
    void update() override;  // the back key leaves
    void onDestroy() override;

    // ---------------------------------------------------------------- actions
    void GameStart();   ///< Deal
    void ClearChips();  ///< Cancel
    void Hit();
    void Stand();
    void Double();
    void Split();
    void Exit();

    // ---------------------------------------------------------------- round helpers
    void AddChips(int32_t chip);
    void RecycleCard(Card& card);
    void ShowDealButtons(bool show);
    bool CheckResult(bool final);
    void ShowScore(int side, bool show, int score);
    void Final();
    void ShowResult(RESULT result, int point);
    void ShowWinChips(float chip, bool blackjack);
    void ShowRewards(int32_t money);
    /// Starts the after-round advertisement routine.
    void InterAd();
    bool roundRunning() const { return shared.GStart; }

    /// The world position of a spot given in table pixels from the screen's bottom-left
    /// corner (where the last stake flies in from).
    platform::Vec2 tableSpot(platform::Vec2 px) const;

    static constexpr float kFade = 0.2f;

private:
    platform::Routine GameLoop(bool split);
    platform::Routine SetToLow();
    platform::Routine HitProcess();
    platform::Routine StandProcess();
    platform::Routine DoubleStand();
    platform::Routine BankerProcess();
    platform::Routine ResultProcess(RESULT result, int point);
    platform::Routine thend();
    platform::Routine BTS();

    void deal(CardsSlot& slot, bool faceUp);
    void fade(platform::FadingPanel* p, float to);
    CardsSlot& activeHand() { return shared.twohands ? *playerSlot2 : *playerSlot; }
    static inline Game* live_ = nullptr;
};

inline Game::Shared Game::shared{};

}  // namespace casino::blackjack
