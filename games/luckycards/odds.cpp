/*
 * Models a game for the odds runner through the rules' own draw, with no scene.
 */
#include "games/luckycards/odds.h"

#include "games/luckycards/rules.h"

namespace casino::luckycards {

odds::Game oddsGame() {
    odds::Game g;
    g.name = "luckycards";
    g.title = "Lucky cards";
    g.makeRound = [](const odds::Options&) -> odds::RoundFn {
        return [](odds::FastRng& rng) {
            const auto cards = drawCards(rng);
            const int pick = rng.range(0, 6);
            return odds::Round{1, cards[static_cast<size_t>(pick)]};
        };
    };
    // The pick ignores the values, so one card's expectation, 1.035, stands for the game.
    g.exact = [](const odds::Options&) -> std::optional<double> { return expectedMultiplier(); };
    return g;
}

}  // namespace casino::luckycards
