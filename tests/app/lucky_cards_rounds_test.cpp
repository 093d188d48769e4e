// Lucky cards' six multipliers are drawn before the stake: the deal opens the round the first
// stake joins, a later game of the visit names the deal's round, and casino verify draws the
// six again from the seeds. An edited or damaged row, resealed by someone holding the secret,
// fails on the rules with a line of its own.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/round_rules.h"
#include "core/rounds/rounds.h"
#include "games/luckycards/cards_logic.h"
#include "platform/history.h"
#include "platform/round_stream.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"
#include "support/played_rounds.h"

namespace casino {
namespace {

// Three games on one deal, a deal left without a stake, a fresh deal with one game, and a
// stake left before the pick (settled when the lobby opens).
constexpr std::string_view kVisits =
    "scene Main\nframes 10\nads none\n"
    "scene LuckyCards\nwait 1\ntap playbut\nwait 2\ntap Card2\nwait 2\n"
    "tap playbut\nwait 2\ntap Card3\nwait 2\ntap playbut\nwait 2\ntap Card6\nwait 2\n"
    "scene Main\nframes 5\nscene LuckyCards\nwait 1\nscene Main\nframes 5\n"
    "# the deal left without a stake\n"
    "scene LuckyCards\nwait 1\ntap playbut\nwait 2\ntap Card1\nwait 2\ntap playbut\nwait 1\n"
    "scene Main\nframes 5\n";

std::optional<int64_t> dealOf(const platform::PlayRecord& p) {
    const size_t at = p.actions.find(" deal=");
    if (at == std::string::npos) return std::nullopt;
    int64_t n = 0;
    const char* from = p.actions.data() + at + 6;
    if (std::from_chars(from, p.actions.data() + p.actions.size(), n).ec != std::errc{}) return std::nullopt;
    return n;
}

class LuckyCardsRounds : public testing::PlayedRounds {
protected:
    /// `p` sealed again with its secret after an edit, as only the house could.
    static void reseal(platform::PlayRecord& p) {
        platform::ServerSeed secret{};
        ASSERT_TRUE(platform::fromHex(rounds::secretFor(p.serverHash), secret.data(), secret.size()));
        const std::string drawsText = p.draws.substr(0, p.draws.rfind('|'));
        p.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(p, drawsText));
    }
};

TEST_F(LuckyCardsRounds, EveryGameOfAVisitSettlesOnTheSixItsDealDrew) {
    const std::string_view visits = kVisits;
    const size_t cut = visits.find("# the deal left");
    play(visits.substr(0, cut));
    // A deal left without a stake leaves no round open: the profile tab may change the seeds.
    EXPECT_FALSE(rounds::open());
    EXPECT_TRUE(rounds::setClientSeed(rounds::clientSeed()));
    play(visits.substr(cut));
    EXPECT_FALSE(rounds::open());
    const std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 5u);
    for (const platform::PlayRecord& p : all) {
        SCOPED_TRACE(p.actions);
        ASSERT_EQ(p.scene, "LuckyCards");
        EXPECT_TRUE(p.checkable);
        const rounds::Check c = check(p);
        EXPECT_EQ(c.result, rounds::CheckResult::matches) << c.line;
        EXPECT_NE(c.line.find("; the rules pay "), std::string::npos) << c.line;
    }
    // The first game's round is its deal's; the next two name it.
    const auto deal = dealOf(all[0]);
    ASSERT_TRUE(deal);
    EXPECT_EQ(*deal, all[0].round);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(dealOf(all[i]), deal);
        EXPECT_GT(all[i].round, all[i - 1].round);
        EXPECT_NE(check(all[i]).line.find(fmt::format("dealt in round {})", *deal)), std::string::npos);
    }
    // Replayed step by step, a later game prints the deal's draws worked out from the seeds.
    std::ostringstream steps;
    app::checkRound(all[1], rounds::secretFor(all[1].serverHash), &steps);
    EXPECT_NE(steps.str().find(fmt::format("deal draw 1 (round {}): [1, 5) -> ", *deal)), std::string::npos)
        << steps.str();
    EXPECT_NE(steps.str().find(fmt::format(" (dealt in round {})\n", *deal)), std::string::npos) << steps.str();
    // The deal left without a stake took a round of its own, set aside with no record; the
    // next visit's deal is a fresh round that its stake joined.
    EXPECT_EQ(all[3].round, all[2].round + 2);
    EXPECT_EQ(dealOf(all[3]), all[3].round);
    EXPECT_EQ(dealOf(all[4]), all[3].round);
    EXPECT_EQ(all[4].outcome, "left mid-round");
    EXPECT_NE(all[3].actions.find("card=1 "), std::string::npos) << all[3].actions;
}

TEST_F(LuckyCardsRounds, AResealedEditFailsOnTheRulesWithItsOwnLine) {
    play(kVisits);
    const std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 5u);
    auto replace = [](std::string& text, std::string_view from, std::string_view to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, from.size(), to);
    };
    // The first shown multiplier, and another the table can give.
    auto firstShown = [](const platform::PlayRecord& p) {
        const size_t at = p.actions.find("cards=") + 6;
        return p.actions.substr(at, p.actions.find(',', at) - at);
    };
    struct Edit {
        size_t play;  ///< index into the history
        std::function<void(platform::PlayRecord&)> change;
        std::string_view line;
    };
    const Edit edits[] = {
        {0, [](platform::PlayRecord& p) { p.win += 10; }, "fails: the rules pay "},
        {2, [](platform::PlayRecord& p) { p.win += 10; }, "fails: the rules pay "},
        // A card shown otherwise than dealt, in the deal's own round and in a later one.
        {0, [&](platform::PlayRecord& p) { replace(p.actions, "cards=" + firstShown(p), "cards=21"); },
         "fails: card 1 showed x21.00, the deal's draws give x"},
        {1, [&](platform::PlayRecord& p) { replace(p.actions, "cards=" + firstShown(p), "cards=21"); },
         "fails: card 1 showed x21.00, the deal's draws give x"},
        // A later game that names another round as its deal, or one after itself.
        {2,
         [&](platform::PlayRecord& p) {
             replace(p.actions, fmt::format("deal={}", all[0].round), fmt::format("deal={}", all[1].round));
         },
         "fails: card "},
        {1,
         [&](platform::PlayRecord& p) {
             replace(p.actions, fmt::format("deal={}", all[0].round), fmt::format("deal={}", p.round + 1));
         },
         "fails: the six cannot have been dealt in round"},
        // The first game's six claimed to come from a deal before it: they were drawn in it.
        {3,
         [&](platform::PlayRecord& p) {
             replace(p.actions, fmt::format("deal={}", p.round), fmt::format("deal={}", all[0].round));
         },
         "fails: card "},
        // A picked round called left: the pick's pay is gone.
        {0, [](platform::PlayRecord& p) { p.outcome = "left mid-round"; }, "fails: the rules"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.line);
        platform::PlayRecord p = all[e.play];
        ASSERT_EQ(check(p).result, rounds::CheckResult::matches);
        e.change(p);
        reseal(p);
        const rounds::Check c = check(p);
        EXPECT_EQ(c.result, rounds::CheckResult::fails) << p.actions;
        EXPECT_NE(c.line.find(e.line), std::string::npos) << c.line << "\n" << p.actions;
    }

    // A card picked on another multiplier than the one paid.
    platform::PlayRecord p = all[0];
    std::array<float, 6> six{};
    {
        const size_t at = p.actions.find("cards=") + 6;
        std::string_view list = std::string_view(p.actions).substr(at);
        for (float& x : six) {
            const auto [end, ec] = std::from_chars(list.data(), list.data() + list.size(), x);
            ASSERT_EQ(ec, std::errc{});
            list.remove_prefix(static_cast<size_t>(end - list.data()) + (end == list.data() + list.size() ? 0 : 1));
        }
    }
    int other = 0;
    for (int i = 1; i <= 6 && other == 0; ++i)
        if (six[static_cast<size_t>(i - 1)] != six[1]) other = i;
    ASSERT_NE(other, 0) << "every card carries the same";
    replace(p.actions, "card=2", fmt::format("card={}", other));
    reseal(p);
    const rounds::Check c = check(p);
    EXPECT_EQ(c.result, rounds::CheckResult::fails);
    EXPECT_NE(c.line.find("fails: the rules pay "), std::string::npos) << c.line;
}

TEST_F(LuckyCardsRounds, ADamagedActionsTextFailsCleanly) {
    play(kVisits);
    const std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 5u);
    const std::string six = all[1].actions.substr(all[1].actions.find("cards="));
    const std::string deal = fmt::format("deal={}", all[0].round);
    const std::string texts[] = {
        "v1",
        "v1 card=2",
        "v1 card=2 " + deal,
        "v1 card=9 " + deal + " " + six,
        "v1 card=x " + deal + " " + six,
        "v1 card=2 deal=x " + six,
        "v1 card=2 deal=99999999999999999999999 " + six,
        "v1 card=2 deal=-3 " + six,
        "v1 " + deal + " " + six,  // no card, yet the round was not left
        "v1 card=2 " + deal + " cards=1,2,3",
        "v1 card=2 " + deal + " cards=,,,,,",
        "v1 card=2 " + deal + " " + six + ",7",
        "v1 card=2 " + deal + " cards=1;2;3;4;5;6",
        "v2 card=2 " + deal + " " + six,
        std::string("v1 card=2 ") + deal + " " + six + std::string("\x01\xff", 2),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        platform::PlayRecord p = all[1];
        p.actions = text;
        reseal(p);
        const rounds::Check c = check(p);
        EXPECT_EQ(c.result, rounds::CheckResult::fails);
        EXPECT_EQ(c.line.rfind("fails: ", 0), 0u) << c.line;
    }
    // Without the seed pair a later game's six cannot be drawn again.
    std::vector<platform::Random::Draw> draws;
    ASSERT_TRUE(rounds::parseDraws(all[1].draws.substr(0, all[1].draws.rfind('|')), draws));
    const app::RulesCheck r = app::settleAgain(all[1], draws);
    EXPECT_EQ(r.result, app::RulesResult::differs);
    EXPECT_NE(r.line.find("without its server seed"), std::string::npos) << r.line;
}

TEST_F(LuckyCardsRounds, ARowKeptBeforeTheDealWasInTheRoundKeepsTheTableCheckWordedSo) {
    play(kVisits);
    platform::PlayRecord p = plays().at(1);
    const size_t at = p.actions.find(" deal=");
    p.actions.erase(at, p.actions.find(' ', at + 1) - at);
    reseal(p);
    rounds::Check c = check(p);
    EXPECT_EQ(c.result, rounds::CheckResult::matches) << c.line;
    EXPECT_NE(c.line.find("six as shown: drawn outside the round, the seeds do not vouch for them"), std::string::npos)
        << c.line;
    const size_t list = p.actions.find("cards=");
    p.actions.replace(list, 6, "cards=2.5,");
    p.actions.erase(p.actions.rfind(','));
    reseal(p);
    c = check(p);
    EXPECT_EQ(c.result, rounds::CheckResult::fails);
    EXPECT_NE(c.line.find("fails: no card of the table carries x2.5"), std::string::npos) << c.line;
}

// A queued value set one of the six: no game on that deal can be vouched for by the seeds,
// the later ones included (they would fail, drawn again from seeds that did not set them).
TEST_F(LuckyCardsRounds, SixSetByAQueuedValueLeaveEveryGameOfTheDealNotCheckable) {
    play("scene Main\nframes 10\nads none\nrng 1 20 7\nscene LuckyCards\nwait 1\n");
    ASSERT_EQ(luckycards::CardsLogic::shared.cx1, 7.0f);
    play("tap playbut\nwait 2\ntap Card2\nwait 2\ntap playbut\nwait 2\ntap Card1\nwait 2\nscene Main\nframes 5\n");
    const std::vector<platform::PlayRecord> all = plays();
    ASSERT_EQ(all.size(), 2u);
    for (const platform::PlayRecord& p : all) {
        EXPECT_FALSE(p.checkable) << p.actions;
        EXPECT_EQ(check(p).result, rounds::CheckResult::notCheckable);
    }
    // The next visit's deal is the seeds' own again.
    play("scene LuckyCards\nwait 1\ntap playbut\nwait 2\ntap Card2\nwait 2\nscene Main\nframes 5\n");
    EXPECT_EQ(check(plays().at(2)).result, rounds::CheckResult::matches);
}

}  // namespace
}  // namespace casino
