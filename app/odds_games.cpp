/*
 * Flattens the game list into one table of odds entries and derives from it the default return of
 * each entry that has a scene. Both results are built on first use and then shared as static
 * vectors, so references to their elements stay valid.
 */
#include "app/odds_games.h"

#include <string_view>

#include "app/game_list.h"

namespace casino::app {

const std::vector<odds::Game>& oddsGames() {
    static const std::vector<odds::Game> table = [] {
        std::vector<odds::Game> t;
        for (const GameEntry& g : gameList())
            for (const OddsEntry& o : g.odds) t.push_back(o.make());
        return t;
    }();
    return table;
}

const std::vector<history::TheoreticalReturn>& theoreticalReturns() {
    static const std::vector<history::TheoreticalReturn> returns = [] {
        std::vector<history::TheoreticalReturn> out;
        // The odds table runs in the list's order, so its entries line up with the list's.
        size_t i = 0;
        for (const GameEntry& entry : gameList()) {
            for (const OddsEntry& o : entry.odds) {
                const odds::Game& g = oddsGames()[i++];
                // An entry without a scene is left out, but only after the index has advanced,
                // which keeps later entries aligned.
                if (o.scene.empty()) continue;
                history::TheoreticalReturn r;
                r.scene = std::string(o.scene);
                r.title = g.title;
                const odds::Options options = odds::resolveOptions(g, {});
                if (g.exact) r.rtp = g.exact(options);
                // Reached both when the entry has no exact function and when that function yields
                // no figure; only then is the simulation run.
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
