// Money conservation: random play in every scene keeps the wallet explained by the ledger,
// and the ledger's watch does catch the faults it is there for. The short run here takes a
// few seconds; `scripts/soak.sh` runs the long one (CASINO_SOAK_ROUNDS, CASINO_SOAK_SEED).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "games/luckycards/cards_control.h"
#include "games/luckycards/cards_logic.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "support/money_soak.h"

namespace casino::testing {
namespace {

long envLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string describe(const SoakReport& r) {
    std::string s = fmt::format(
        "{} rounds, {} wins, {} inputs, {} frames, {} episodes, staked {:.2f}, paid {:.2f}, "
        "{} faults, {} bonuses, {} unshown, {} free-spin wins, {} restarts, {} low episodes, {} runs cut off, "
        "{} rounds verified",
        r.rounds, r.wins, r.inputs, r.frames, r.episodes, r.staked, r.paid, r.faultCount, r.bonuses, r.unshown,
        r.freeSpinWins, r.restarts, r.lowEpisodes, r.openRuns, r.roundsVerified);
    for (const std::string& f : r.faults) s += "\n  " + f;
    return s;
}

TEST(MoneySoak, RandomPlayInEverySceneKeepsTheBalanceEqualToTheLedger) {
    SoakOptions o;
    o.seed = static_cast<uint64_t>(envLong("CASINO_SOAK_SEED", 20261223));
    o.rounds = envLong("CASINO_SOAK_ROUNDS", 150);
    // CASINO_SOAK_SCENES=A,B plays only those scenes, to run down a fault seen in them.
    if (const char* only = std::getenv("CASINO_SOAK_SCENES"); only && *only) {
        std::string_view rest = only;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            o.scenes.emplace_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    Soak soak(o);
    const SoakReport r = soak.run();
    // Printed so that the long run's figures can be read from its log.
    std::printf("soak seed %llu: %s\n", static_cast<unsigned long long>(o.seed), describe(r).c_str());
    EXPECT_EQ(r.faultCount, 0) << describe(r);
    EXPECT_GE(r.rounds, o.rounds) << "the inputs ran out before the rounds: " << describe(r);
    EXPECT_GT(r.wins, 0) << "no round was ever won, so credits went unchecked: " << describe(r);
    EXPECT_GT(r.roundsVerified, 0) << "no recorded round was checked from its seeds: " << describe(r);
}

TEST(MoneySoak, SameSeedPlaysTheSameGame) {
    SoakOptions o;
    o.seed = 7;
    o.rounds = 20;
    // The slot machines draw from a generator of their own (a cryptographic one, or one that
    // lives for the whole process), which no seed replays.
    {
        Harness h(gameOptions());
        for (const std::string& n : h.engine().registry().names())
            if (n != "Slot" && n != "SlotChooser" && n != "RidedEzar") o.scenes.push_back(n);
    }
    const SoakReport a = Soak(o).run();
    const SoakReport b = Soak(o).run();
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.inputs, b.inputs);
    EXPECT_DOUBLE_EQ(a.paid, b.paid);
}

// The watch on a bare scene with a bet field and one multiplier label, the wallet moved by
// hand: each case is a way a game could mishandle money, and each must be reported.
class MoneyWatchTest : public ::testing::Test {
public:  // the cases' lambdas play through these
    void SetUp() override {
        platform::testing::HarnessOptions o = gameOptions();
        auto base = o.install;
        o.install = [base](platform::Engine& e) {
            base(e);
            e.registry().add("Ledger", 998, [](platform::Scene& s) {
                kit::buildBetPanel(s, nullptr, {0, -3});
                kit::label(s, {.name = "currentxtext", .pos = {0, 2}, .text = "x2.00", .px = 40, .color = kit::kText});
            });
            // A machine with no meter on screen: 5 lines of 2, whose best pay is 10 for each
            // unit of the bet per line on a line (its reels are never built: it does not spin).
            e.registry().add("Machine", 997, [](platform::Scene& s) {
                platform::GameObject& obj = s.create("Machine");
                auto& machine = obj.add<slot::Slot>();
                machine.symbolSets = {slot::SetsWrapper{}};
                machine.setPays = {slot::PaysWrapper{{0, 2, 10}, {}, {}, {}}};
                machine.setEnabled(false);
                auto& credits = obj.add<slot::SlotCredits>();
                credits.linesPlayed = 5;
                credits.betPerLine = 2;
            });
        };
        watch_.reset();
        h_.reset();  // one engine at a time
        h_ = std::make_unique<Harness>(o);
        BalanceMemory::shared.balance = 100;
        watch_ = std::make_unique<MoneyWatch>(h_->engine(), report_);
        h_->load("Ledger");
        watch_->observe();
    }
    void step(float change) {
        BalanceMemory::shared.balance += change;
        h_->frames(1);
        watch_->observe();
    }
    std::unique_ptr<Harness> h_;
    SoakReport report_;
    std::unique_ptr<MoneyWatch> watch_;
};

TEST_F(MoneyWatchTest, StakeAndWinAtTheShownMultiplierAreExplained) {
    step(-10);
    step(+20);
    h_->text("InpField", "2.50");
    step(0);
    step(-2.5f);
    step(+5);
    EXPECT_EQ(report_.faultCount, 0) << describe(report_);
    EXPECT_EQ(report_.rounds, 2);
    EXPECT_EQ(report_.wins, 2);
}

TEST_F(MoneyWatchTest, EveryKindOfMishandledMoneyIsReported) {
    struct Case {
        const char* what;
        std::function<void(MoneyWatchTest&)> play;
        const char* reported;
    };
    const Case cases[] = {
        {"a stake other than the bet shown", [](MoneyWatchTest& t) { t.step(-7); }, "not the bet"},
        {"a win with no stake", [](MoneyWatchTest& t) { t.step(+20); }, "no stake open"},
        {"a win off the multiplier shown",
         [](MoneyWatchTest& t) {
             t.step(-10);
             t.step(+21);
         },
         "matches no multiplier"},
        {"a stake paid twice",
         [](MoneyWatchTest& t) {
             t.step(-10);
             t.step(+20);
             t.step(+20);
         },
         "no stake open"},
        {"a balance that is not a number", [](MoneyWatchTest& t) { t.step(std::numeric_limits<float>::quiet_NaN()); },
         "balance is nan"},
        {"a balance below zero",
         [](MoneyWatchTest& t) {
             t.h_->text("InpField", "100");
             t.step(0);
             t.step(-100);
             t.step(-100);
         },
         "below zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.play(*this);
        ASSERT_GE(report_.faultCount, 1) << describe(report_);
        EXPECT_NE(report_.faults[0].find(c.reported), std::string::npos) << report_.faults[0];
        report_ = {};
    }
}

TEST_F(MoneyWatchTest, AFreeSpinPaysWhatASpinAtTheStakeThatWonItCanPayOnAnyMachine) {
    // Won by a paid spin at a stake of 1, spent by whichever machine spins next, whatever its
    // own bet: each win is at most 10 there, even once the machine is gone (leaving it pays
    // the win still counting).
    h_->load("Machine");
    step(0);
    step(-1);
    slot::Slot::shared.FSCount = 15;
    step(0);
    slot::Slot::shared.FSCount = 14;  // a spin took a free spin
    step(+10);
    slot::Slot::shared.FSCount = 13;
    step(0);
    h_->engine().scene()->destroy(h_->object("Machine"));
    step(+4);
    EXPECT_EQ(report_.faultCount, 0) << describe(report_);
    EXPECT_EQ(report_.freeSpinWins, 2);
    slot::Slot::shared.FSCount = 0;
}

TEST_F(MoneyWatchTest, FreeSpinsThatPayMoreThanTheyWereWonAtAreReported) {
    struct Case {
        const char* what;
        std::function<void(MoneyWatchTest&)> play;
        const char* reported;
    };
    const Case cases[] = {
        // Won on the fruit slot at 1 and paid at a machine's own total bet of 125.
        {"a free spin paid at another machine's bet",
         [](MoneyWatchTest& t) {
             t.step(-1);
             slot::Slot::shared.FSCount = 15;
             t.step(0);
             slot::Slot::shared.FSCount = 14;
             t.step(+875);
         },
         "pays at most 10"},
        {"free spins that no paid spin won",
         [](MoneyWatchTest& t) {
             slot::Slot::shared.FSCount = 15;
             t.step(0);
         },
         "with no stake open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        h_->load("Machine");
        step(0);
        c.play(*this);
        ASSERT_GE(report_.faultCount, 1) << describe(report_);
        EXPECT_NE(report_.faults[0].find(c.reported), std::string::npos) << report_.faults[0];
        report_ = {};
        slot::Slot::shared.FSCount = 0;
    }
}

TEST_F(MoneyWatchTest, AWinIsWhatThePickedCardPaysNotAnotherOnTheTable) {
    h_->load("LuckyCards");
    step(0);
    step(-10);
    // Card 2 was picked and pays x1.50; card 3's x3.00 is on the table too.
    luckycards::CardsLogic::shared.setMultiplier(2, 1.5f);
    luckycards::CardsLogic::shared.setMultiplier(3, 3.0f);
    h_->object("xtext3").get<platform::Text>()->setText("x3.00");
    luckycards::CardsControl::shared.cardtap = 2;
    step(+30);
    ASSERT_EQ(report_.faultCount, 1) << describe(report_);
    EXPECT_NE(report_.faults[0].find("not what the round's outcome pays: x1.5"), std::string::npos)
        << report_.faults[0];
    step(-10);
    step(+15);
    EXPECT_EQ(report_.faultCount, 1) << describe(report_);
}

TEST(MoneyWatchRestart, WhatTheFilesDidNotKeepIsReported) {
    // The bare scene has no wallet to store the balance, and no game records its plays:
    // a stake taken there is in memory only.
    PersistentDir dir;
    platform::testing::HarnessOptions o = gameOptions(dir.str());
    auto base = o.install;
    o.install = [base](platform::Engine& e) {
        base(e);
        e.registry().add("Ledger", 998, [](platform::Scene& s) { kit::buildBetPanel(s, nullptr, {0, -3}); });
    };
    SoakReport report;
    auto h = std::make_unique<Harness>(o);
    BalanceMemory::shared.balance = 100;
    h->prefs().setFloat("Balance", 100);
    MoneyWatch watch(h->engine(), report);
    h->load("Ledger");
    watch.observe();
    BalanceMemory::shared.balance -= 10;
    h->frames(1);
    watch.observe();
    ASSERT_EQ(report.faultCount, 0);
    h.reset();
    h = std::make_unique<Harness>(o);
    const float stored = h->prefs().getFloat("Balance", 0);
    h->load("Main");
    watch.restarted(h->engine(), stored);
    ASSERT_EQ(report.faultCount, 2);
    EXPECT_NE(report.faults[0].find("the stored balance is 100 but the start and the ledger make 90"),
              std::string::npos)
        << report.faults[0];
    EXPECT_NE(report.faults[1].find("the play history's wins less stakes make 0 but the ledger's -10"),
              std::string::npos)
        << report.faults[1];
}

}  // namespace
}  // namespace casino::testing
