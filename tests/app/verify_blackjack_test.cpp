// Blackjack rounds settled again under `casino verify`: the seeded table's rounds (stand, hit,
// double, split, a round left while it ran) follow from the dealer's draws and the player's
// moves; a resealed row whose payout, outcome, stake or moves were edited fails on the rules,
// each with its own line; a damaged actions text fails cleanly.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/round_rules.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "platform/history.h"
#include "platform/round_stream.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

constexpr std::string_view kTable = "GameScene";

class VerifyBlackjack : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
        BalanceMemory::shared.balance = 1000;
        h().load(kTable);
        h().wait(1);
        h().tap("chips1");
    }

    bool seen(char move) const { return moves_.find(move) != std::string::npos; }
    void tapIf(std::string_view button, double after) {
        if (h().active(button)) h().tap(button);
        h().wait(after);
    }

    /// Seeded rounds until the table has split, doubled, hit and been left mid-round once,
    /// each move chosen from what the table offers, as a player would.
    void playSession() {
        bool left = false;
        for (int round = 0; round < 150 && !(seen('p') && seen('d') && seen('h') && left); ++round) {
            ASSERT_TRUE(h().active("btnDeal")) << "round " << round;
            h().tap("btnDeal");
            h().wait(3.2);
            if (!h().active("buttonStand")) {  // the deal decided the round
                h().wait(6);
                continue;
            }
            if (!left && seen('h')) {
                // Leaves after a hit, while the round runs: its stake is lost.
                h().tap("buttonHit");
                h().wait(0.2);
                h().tap("BackButton");
                h().wait(1);
                h().load(kTable);
                h().wait(1);
                h().tap("chips1");
                left = true;
                continue;
            }
            if (h().active("buttonSplit") && !seen('p')) {
                moves_ += 'p';
                h().tap("buttonSplit");
                h().wait(3);
                tapIf("buttonHit", 1.5);  // the second hand
                tapIf("buttonStand", 1.5);
                tapIf(h().active("buttonDouble") ? "buttonDouble" : "buttonStand", 10);
            } else if (h().active("buttonDouble") && !seen('d')) {
                moves_ += 'd';
                h().tap("buttonDouble");
                h().wait(8);
            } else {
                moves_ += 'h';
                h().tap("buttonHit");
                h().wait(1.5);
                tapIf("buttonStand", 8);
            }
        }
        ASSERT_TRUE(seen('p') && seen('d') && seen('h') && left) << moves_;
        const platform::History& history = engine().history();
        for (size_t i = 0; i < history.recentCount(); ++i)
            if (history.recent(i).scene == kTable) plays_.push_back(history.recent(i));
    }

    /// The first play of the session whose actions hold `text` (and that won, when `won`).
    platform::PlayRecord playWith(std::string_view text, bool won = false) const {
        for (const platform::PlayRecord& p : plays_)
            if (p.actions.find(text) != std::string::npos && (!won || p.win > 0)) return p;
        ADD_FAILURE() << "no play with " << text;
        return {};
    }

    rounds::Check check(const platform::PlayRecord& p) { return app::checkRound(p, rounds::secretFor(p.serverHash)); }

    std::string moves_;
    std::vector<platform::PlayRecord> plays_;
};

TEST_F(VerifyBlackjack, EverySeededRoundSettlesAgainThroughTheTablesRules) {
    playSession();
    int split = 0, left = 0;
    for (const platform::PlayRecord& p : plays_) {
        SCOPED_TRACE(fmt::format("{} / {} / {}", p.actions, p.stake, p.outcome));
        ASSERT_TRUE(p.checkable);
        const rounds::Check c = check(p);
        EXPECT_EQ(c.result, rounds::CheckResult::matches) << c.line;
        EXPECT_NE(c.line.find(fmt::format("; the rules pay {}", p.win)), std::string::npos) << c.line;
        split += p.outcome.rfind("hand ", 0) == 0 ? 1 : 0;
        left += p.outcome == "left mid-round" ? 1 : 0;
    }
    EXPECT_EQ(split, 2) << "a split round records each hand";
    EXPECT_EQ(left, 1);
    // The raised stake of a double is the row's, and the rules agree with it.
    const platform::PlayRecord doubled = playWith("moves=d ");
    EXPECT_EQ(doubled.stake, 20);

    // `casino replay` prints the table's steps: the split, each hand's moves, both judgements.
    const platform::PlayRecord second = playWith("hand=2");
    std::ostringstream steps;
    EXPECT_EQ(app::checkRound(second, rounds::secretFor(second.serverHash), &steps).result,
              rounds::CheckResult::matches);
    for (const std::string_view line : {"\ndeal: player ", "\nsplit: hand 2 ", "\nhand 2 hit: ", "\nhand 1 stand on ",
                                        "\nbanker ", "\njudged: hand 1: ", "\njudged: hand 2: "})
        EXPECT_NE(steps.str().find(line), std::string::npos) << line << "\n" << steps.str();
}

TEST_F(VerifyBlackjack, ARoundWithQueuedDealerCardsStaysNotCheckable) {
    for (const int id : {5, 6, 9, 7, 10}) h().queue("dealer", id);
    h().tap("btnDeal");
    h().wait(3.2);
    h().tap("buttonDouble");
    h().wait(8);
    const platform::PlayRecord& p = engine().history().recent(0);
    EXPECT_FALSE(p.checkable);
    EXPECT_EQ(check(p).result, rounds::CheckResult::notCheckable);
}

// The table's turn rules on queued cards (such rounds are not checkable, but their draws are
// recorded all the same): what the rules deal again must be what the table paid, hand by hand.
TEST_F(VerifyBlackjack, TheRulesDealEveryTurnAgainAsTheTablePlayedIt) {
    constexpr int kH = 13, kS = 26, kC = 39;  // a suit's first identity less one
    struct Case {
        const char* name;
        std::vector<int> cards;  ///< player, player, banker, hole card, then the draws
        std::vector<std::string_view> taps;
        std::string_view actions;  ///< of the round's last row
        size_t rows;
    };
    const Case cases[] = {
        {"split, both hands doubled",
         {8, kH + 8, kS + 10, kS + 6, 3, 2, 10, 9, kC + 7},
         {"buttonSplit", "buttonDouble", "buttonDouble"},
         "moves=pdd hand=2",
         2},
        {"split, the second hand stands at 21, the first busts",
         {8, kH + 8, kS + 10, kS + 7, 3, 5, 13, 9},
         {"buttonSplit", "buttonHit", "buttonHit"},
         "moves=phh hand=2",
         2},
        {"a natural at the deal", {1, 13, kS + 9, kS + 7}, {}, "moves=- hand=0", 1},
        {"a hit to 21 brings the banker", {6, 4, kS + 10, kS + 7, 1}, {"buttonHit"}, "moves=h hand=0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = engine().history().count();
        for (const int id : c.cards) h().queue("dealer", id);
        h().tap("btnDeal");
        h().wait(3.2);
        for (const std::string_view tap : c.taps) {
            ASSERT_TRUE(h().active(tap)) << tap;
            h().tap(tap);
            h().wait(3.2);
        }
        h().wait(8);
        const platform::History& history = engine().history();
        ASSERT_EQ(history.count(), before + c.rows);
        const size_t newest = history.recentCount() - 1;
        EXPECT_NE(history.recent(newest).actions.find(c.actions), std::string::npos) << history.recent(newest).actions;
        for (size_t i = 0; i < c.rows; ++i) {
            const platform::PlayRecord& p = history.recent(newest - i);
            std::vector<platform::Random::Draw> draws;
            ASSERT_TRUE(rounds::parseDraws(p.draws.substr(0, p.draws.rfind('|')), draws));
            const app::RulesCheck r = app::settleAgain(p, draws);
            EXPECT_EQ(r.result, app::RulesResult::matches) << p.actions << ": " << r.line;
            EXPECT_EQ(r.line, fmt::format("the rules pay {}", p.win)) << p.outcome;
        }
    }
}

// Edited by someone who holds the secret and sealed again: the seeds and the seal agree with
// the row, so only the table's rules can tell.
TEST_F(VerifyBlackjack, AResealedRowWithAnEditedPayoutOutcomeStakeOrMoveFailsOnTheRules) {
    playSession();
    auto replace = [](std::string& text, std::string_view from, std::string_view to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, from.size(), to);
    };
    struct Edit {
        std::string_view row;  ///< a text of the row's actions
        bool won;
        std::function<void(platform::PlayRecord&)> change;
        std::string_view line;
    };
    const Edit edits[] = {
        {"hand=0", true, [](platform::PlayRecord& p) { p.win += 15; }, "fails: the rules pay "},
        {"hand=0", true, [&](platform::PlayRecord& p) { replace(p.outcome, "player", "banker"); },
         "fails: the rules give \"player wins"},
        {"moves=d ", false, [](platform::PlayRecord& p) { p.stake = 10; },
         "fails: the rules stake 20 on this hand, the row says 10"},
        {"moves=d ", false, [&](platform::PlayRecord& p) { replace(p.actions, "moves=d ", "moves=s "); },
         "fails: the rules stake 10 on this hand, the row says 20"},
        {"moves=hs ", false, [&](platform::PlayRecord& p) { replace(p.actions, "moves=hs ", "moves=hsh "); },
         "fails: move 3 (h) comes after the player's turn ended"},
        {"moves=hs ", false, [&](platform::PlayRecord& p) { replace(p.actions, "moves=hs ", "moves=ps "); },
         "fails: move 1 splits a hand that is not a pair"},
        {"hand=1", false, [&](platform::PlayRecord& p) { replace(p.actions, "hand=1", "hand=0"); },
         "fails: the moves split the hand, yet the row is the round's only hand"},
        {"hand=left", false, [](platform::PlayRecord& p) { p.stake = 20; },
         "fails: the rules stake 10 on this hand, the row says 20"},
        {"hand=left", false, [&](platform::PlayRecord& p) { replace(p.actions, "hand=left", "hand=left2"); },
         "fails: the first of two hands was paid, yet the moves split no hand"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.line);
        platform::PlayRecord p = playWith(e.row, e.won);
        ASSERT_EQ(check(p).result, rounds::CheckResult::matches) << p.actions;
        platform::ServerSeed secret{};
        ASSERT_TRUE(platform::fromHex(rounds::secretFor(p.serverHash), secret.data(), secret.size()));
        const std::string drawsText = p.draws.substr(0, p.draws.rfind('|'));
        e.change(p);
        p.draws = drawsText + "|" + platform::seal(secret, rounds::sealedText(p, drawsText));
        const rounds::Check c = check(p);
        EXPECT_EQ(c.result, rounds::CheckResult::fails) << c.line;
        EXPECT_NE(c.line.find(e.line), std::string::npos) << c.line;
    }
}

TEST_F(VerifyBlackjack, ADamagedActionsTextFailsWithALineAndNeverHangs) {
    h().tap("btnDeal");
    h().wait(3.2);
    if (h().active("buttonStand")) h().tap("buttonStand");
    h().wait(8);
    const platform::PlayRecord played = engine().history().recent(0);
    std::vector<platform::Random::Draw> draws;
    ASSERT_TRUE(rounds::parseDraws(played.draws.substr(0, played.draws.rfind('|')), draws));
    struct Case {
        std::string actions;
        std::string_view line;
    };
    const Case cases[] = {
        {"v1", "the blackjack round's actions cannot be read"},
        {"v1 chips=ten moves=s hand=0", "the blackjack round's actions cannot be read"},
        {"v1 chips=10 moves=s hand=3", "the blackjack round's actions cannot be read"},
        {"v1 chips=0 moves=s hand=0", "the blackjack round's actions cannot be read"},
        {"v1 chips=2000000000 moves=d hand=0", "the blackjack round's actions cannot be read"},
        {"v1 chips=10 moves=x hand=0", "move 1 ('x') is none of hit, stand, double and split"},
        // Hits past the record's cards: the deal runs dry and still ends.
        {"v1 chips=10 moves=" + std::string(40, 'h') + " hand=0", "fails"},
        {"v1 chips=10 moves=" + std::string(40, 'p') + " hand=1", "fails"},
        {"v1 chips=10 moves=pdpdpdhshs hand=2", "fails"},
        {"v1 chips=10 moves=- hand=left2", "the first of two hands was paid, yet the moves split no hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        platform::PlayRecord p = played;
        p.actions = c.actions;
        const app::RulesCheck r = app::settleAgain(p, draws);
        EXPECT_EQ(r.result, app::RulesResult::differs) << r.line;
        if (c.line != "fails") {
            EXPECT_NE(r.line.find(c.line), std::string::npos) << r.line;
        }
        EXPECT_FALSE(r.line.empty());
    }
    // A deal on no draws at all, as a broken record might give, ends too.
    platform::PlayRecord p = played;
    EXPECT_EQ(app::settleAgain(p, {}).result, app::RulesResult::differs);
}

}  // namespace
}  // namespace casino
