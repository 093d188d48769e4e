#pragma once
// One hand of the table: its cards laid out as a fan, its score, and the stages that move it
// and its score panel between the table's spots.

#include <span>
#include <vector>

#include "games/blackjack/card.h"
#include "games/blackjack/rules.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace casino::blackjack {

class CardsSlot final : public platform::Component {
public:
    std::vector<Card*> cards;  ///< the hand, in the order dealt
    std::vector<Card*> aList;  ///< its aces, in the order dealt

    // Scene data: the score panel and the markers (only their local positions are used).
    platform::GameObject* scorepanel = nullptr;
    platform::GameObject* scorepanelmove = nullptr;   ///< score panel spot of the first and sixth stages
    platform::GameObject* scorepanelmove3 = nullptr;  ///< score panel spot of the fourth stage
    platform::GameObject* stage1 = nullptr;           ///< slot spot of the first and sixth stages
    platform::GameObject* stage23 = nullptr;          ///< slot spot of the third and fifth stages
    platform::GameObject* LowPosition = nullptr;      ///< slot spot while the hand is shown small

    static constexpr float kMove = 0.5f;        ///< seconds of every slot and card motion
    static constexpr float kFlipDelay = 0.25f;  ///< a dealt card turns this long after it set off
    static constexpr float kSmall = 2.5f;       ///< the small fan's shrink factor
    /// Where a card of a cleared hand flies before it goes back to the deck (table pixels
    /// from the bottom-left corner of the screen: off its right edge).
    static constexpr platform::Vec2 kAway{800, 1000};

    CardsSlot() {
        cards.reserve(16);
        aList.reserve(8);
    }

    /// Fan position of card `i`.
    static platform::Vec2 fanPosition(int i);
    static platform::Vec2 smallFanPosition(int i);

    void AddCard(Card& card, bool flip);
    void RemoveCard(Card& card, bool flip);
    int Point() { return GetPoint(); }
    int GetPoint() { return getPoint<Card*>(std::span<Card* const>(cards), std::span<Card* const>(aList)); }
    int CalcPoint() const { return calcPoint<Card*>(std::span<Card* const>(cards)); }
    void FlipAll();
    void RemoveAll();

    void FirstStage();
    void ThreeStage();
    void FourStage();
    void FiveStage();
    void SixStage();
    void SetCardSmall();

private:
    void moveTo(platform::GameObject& o, const platform::GameObject* marker);
};

}  // namespace casino::blackjack
