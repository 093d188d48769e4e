#include "app/odds_games.h"

#include <string_view>

#include "games/blackjack/names.h"
#include "games/blackjack/odds.h"
#include "games/cannon/names.h"
#include "games/cannon/odds.h"
#include "games/coinflip/names.h"
#include "games/coinflip/odds.h"
#include "games/crash/names.h"
#include "games/slot/scene/free_spins.h"
#include "games/crash/odds.h"
#include "games/mines/names.h"
#include "games/mines/odds.h"
#include "games/tower/names.h"
#include "games/tower/odds.h"
#include "games/computer/names.h"
#include "games/computer/odds.h"
#include "games/luckycards/names.h"
#include "games/luckycards/odds.h"
#include "games/dice/names.h"
#include "games/dice/odds.h"
#include "games/sevens/names.h"
#include "games/sevens/odds.h"
#include "games/sevendice/names.h"
#include "games/sevendice/odds.h"
#include "games/wheel/names.h"
#include "games/wheel/odds.h"
#include "games/slot/odds.h"
#include "games/slot/scene/names.h"

namespace casino::app {

const std::vector<odds::Game>& oddsGames() {
    // One line per game.
    static const std::vector<odds::Game> table = {
        coinflip::oddsGame(),
        blackjack::oddsGame(),
        crash::oddsGame(),
        mines::oddsGame(),
        tower::oddsGame(),
        cannon::oddsGame(),
        computer::oddsGame(),
        luckycards::oddsGame(),
        dice::oddsGame(),
        dice::oddsSliderGame(),
        dice::oddsLessMoreGame(),
        sevens::oddsGame(),
        sevendice::oddsGame(),
        wheel::oddsGame(),
        slot::oddsGameWithFreeSpins(),
    };
    return table;
}

const std::vector<history::TheoreticalReturn>& theoreticalReturns() {
    // The scene each odds entry is played in, one line per game.
    struct SceneOf {
        std::string_view odds, scene;
    };
    static constexpr SceneOf kScenes[] = {
        {"coinflip", coinflip::kScene},
        {"crash", crash::kScene},
        {"mines", mines::kScene},
        {"tower", tower::kScene},
        {"cannon", cannon::kScene},
        {"computer", computer::kScene},
        {"luckycards", luckycards::kScene},
        {"blackjack", blackjack::kScene},
        {"dice", dice::kScene},  // both modes, as the scene opens; "dice-slider" and "dice-lessmore" split them
        {"sevens", sevens::kScene},
        {"sevendice", sevendice::kScene},
        {"wheel", wheel::kScene},
        {"slot", slot::kFruitScene},
    };
    static const std::vector<history::TheoreticalReturn> returns = [] {
        std::vector<history::TheoreticalReturn> out;
        for (const odds::Game& g : oddsGames()) {
            for (const SceneOf& s : kScenes) {
                if (s.odds != g.name) continue;
                history::TheoreticalReturn r;
                r.scene = std::string(s.scene);
                r.title = g.title;
                const odds::Options options = odds::resolveOptions(g, {});
                if (g.exact) r.rtp = g.exact(options);
                if (!r.rtp) {
                    odds::RunConfig config;
                    config.rounds = kSimulatedRounds;
                    config.threads = 1;
                    config.seed = 1;
                    r.rtp = odds::run(g, options, config).rtp;
                    r.simulated = true;
                }
                out.push_back(std::move(r));
            }
        }
        return out;
    }();
    return returns;
}

}  // namespace casino::app
