#pragma once
// A seeded run written down as text: every draw of the shared generator and of the dealer's,
// then every recorded play. Two runs that should play alike compare their transcripts; the
// pinned replays hash them.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "games/blackjack/card.h"
#include "platform/engine.h"

namespace casino::testing {

/// Writes each draw from now on into `transcript` ("rng [lo, hi] v", "dealer [lo, hi] v").
inline void watchDraws(platform::Engine& e, std::string& transcript) {
    auto watch = [&transcript](platform::Random& r, std::string_view tag) {
        r.onDraw = [&transcript, tag](double lo, double hi, double v) {
            transcript += fmt::format("{} [{}, {}] {}\n", tag, lo, hi, v);
        };
    };
    watch(e.random, "rng");
    // The dealer finds its generator by name and only reseeds it, so the watch stays.
    watch(e.generators.try_emplace(std::string(blackjack::Dealer::kGenerator)).first->second, "dealer");
}

inline void stopWatchingDraws(platform::Engine& e) {
    e.random.onDraw = nullptr;
    e.generators[std::string(blackjack::Dealer::kGenerator)].onDraw = nullptr;
}

/// Adds a line for each play the history keeps in memory, oldest first.
inline void writePlays(const platform::History& history, std::string& transcript) {
    for (size_t i = 0; i < history.recentCount(); ++i) {
        const platform::PlayRecord& p = history.recent(i);
        transcript += fmt::format("play {} {} {} {} {}\n", p.scene, p.stake, p.win, p.balance, p.outcome);
    }
}

}  // namespace casino::testing
