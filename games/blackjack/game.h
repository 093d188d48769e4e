#pragma once
// The table's controller: the stake, the deal, the player's actions, the banker's hand, the
// result and its payout, and the clean-up that brings the table back to betting.
//
// Sections: state, scene data, actions, round helpers, routines.

#include <cstdint>
#include <optional>
#include <string>

#include "games/blackjack/card.h"
#include "games/blackjack/cards_slot.h"
#include "games/blackjack/chips.h"
#include "games/blackjack/ref_singleton.h"
#include "games/blackjack/round.h"
#include "games/blackjack/rules.h"
#include "platform/live_ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::blackjack {

class Game final : public RefSingleton<Game> {
public:
    /// The round's state. The table keeps one `Game` per scene, so its own fields live here
    /// too, beside the class-level flags, and the start-up hook resets them all.
    struct Shared : RoundState {
        // The table's own (reset at scene start); the round's stakes and flags come from
        // `RoundState`.
        int32_t lastChips = 0;  ///< int, stake placed again when the next round opens (0 = none); 0
        bool GStart = false;    ///< a round runs: from Deal to the clean-up; false
        bool onexit = false;    ///< the player is leaving; chips placed now are ignored; false
        /// Back to the initial values, and the singleton caches dropped: a new engine's
        /// objects can reuse the handles of an old one's.
        void reset();
    };
    static Shared shared;  ///< defined below the class

    /// The live table (for `dump`); null outside the scene.
    static Game* live() { return live_.get(); }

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
    platform::Text* resultText = nullptr;  ///< the judged hand in words ("BUST", "PUSH"), until the next deal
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
    /// Names how the judged hand ended, with its signed amount, on `resultText`.
    void showResultText(const HandSettled& h);
    void ShowRewards(int32_t money);
    /// Starts the after-round advertisement routine.
    void InterAd();
    bool roundRunning() const { return shared.GStart; }

    /// The world position of a spot given in table pixels from the screen's bottom-left
    /// corner (where the last stake flies in from).
    platform::Vec2 tableSpot(platform::Vec2 px) const;

    static constexpr float kFade = 0.2f;
    /// `resultText`'s size for one hand, and for the two lines of a split round, which must
    /// stay clear of the felt's print below it.
    static constexpr float kResultPx = 46;
    static constexpr float kSplitResultPx = 28;

private:
    /// The first judged hand's line of a split round, and what it added to the balance: the
    /// second judgement writes under it rather than over it.
    std::string splitLine_;
    float splitNet_ = 0;

    /// What the round's record keeps for `casino verify`: the stake at the deal and the
    /// player's moves, one letter each (games/blackjack/replay.h). The text is kept again with
    /// each move, so that a round left while it runs has its moves too.
    /// The hand being played is finished (doubled, or hit to 21 or more) and the table stands
    /// it or starts the banker itself: the taps are refused until the next hand or round.
    bool handDone_ = false;
    int32_t dealtChips_ = 0;
    std::string moves_;
    std::string actions_;
    void noteMove(char move);
    /// Keeps the actions text naming `hand`, the judgement the next record holds.
    void keepRound(std::string_view hand);
    /// The actions as the table's own steps take them too (a doubled hand's card and stand,
    /// a second hand that stands at 21): false when refused. `Hit` and `Stand` are the taps.
    bool hitNow();
    bool standNow();

    platform::Routine GameLoop(CardEvents dealt, bool split);
    platform::Routine SetToLow();
    platform::Routine HitProcess();
    platform::Routine StandProcess();
    platform::Routine DoubleStand();
    platform::Routine BankerProcess();
    platform::Routine ResultProcess(RESULT result, int point);
    platform::Routine thend();
    platform::Routine BTS();

    /// Puts a card the round dealt on its hand, with the deck's sound.
    void place(const CardEvent& e);
    CardsSlot& slot(HandId h) {
        return h == HandId::Banker ? *bankerSlot : (h == HandId::Second ? *playerSlot2 : *playerSlot);
    }
    void fade(platform::FadingPanel* p, float to);
    /// The round's score of hand `h`, the hand's card objects scored alongside.
    int score(HandId h);
    /// Ends the player's turn in the round: the scores are frozen.
    void freeze();

    /// The rules of the round on the dealer's generator; made at the start-up hook.
    std::optional<Round<platform::Random>> round_;
    static inline platform::LiveRef<Game> live_;
};

inline Game::Shared Game::shared{};

}  // namespace casino::blackjack
