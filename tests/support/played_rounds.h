#pragma once
// The fixture of the checkable-rounds tests: plays a script in the harness, reads back the
// history's plays and checks one as `casino verify` does.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/round_rules.h"
#include "core/rounds/rounds.h"
#include "platform/history.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"

namespace casino::testing {

class PlayedRounds : public CasinoTest {
protected:
    void play(std::string_view text) {
        std::istringstream script{std::string(text)};
        std::ostringstream out, err;
        ASSERT_EQ(platform::testing::runPlayScript(h(), script, out, err), 0) << text << err.str();
    }
    /// Every play of the history, oldest first.
    std::vector<platform::PlayRecord> plays() {
        std::vector<platform::PlayRecord> all;
        engine().history().forEachPlay([&](const platform::PlayRecord& p) { all.push_back(p); });
        return all;
    }
    /// The whole check of `p`: its seeds and seal, then its payout through its game's rules.
    static rounds::Check check(const platform::PlayRecord& p) {
        return app::checkRound(p, rounds::secretFor(p.serverHash));
    }
};

}  // namespace casino::testing
