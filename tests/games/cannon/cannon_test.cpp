// Pirate cannon: the ladders of the three bomb counts on the labels, the bomb draw behind
// each shot, a bomb ending the game, the take, and taps refused while a shot is under way.
// A shot draws its bombs from the shared generator during the shot animation, so each
// test queues the bomb targets before it taps a target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/cannon/anim_cannon_events.h"
#include "games/cannon/cannon_bombs.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/odds.h"
#include "games/cannon/targets.h"
#include "support/casino_harness.h"

namespace casino::cannon {
namespace {

// Drives the cannon scene through a test harness and checks what a player would see next to what
// the game's shared objects hold. The fixture loads the scene with a balance of 100, and with the
// usual stake of 10 a started game leaves 90. A test then queues draw values, taps, lets the clip
// run out and only then reads labels, balance and sounds, because a shot is judged while time
// passes and not at the tap. Game state sits in static shared objects, so tests reload the scene
// when they need a fresh round. The last test needs no scene and compares the odds model with
// hand-worked returns.
constexpr double kShot = 1.05;  ///< a shot clip and a frame to spare

class Cannon : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        // With no ad loaded, the chance draws that follow a loss or a take can show nothing. The
        // one test about ads switches this back on.
        h().ads().interstitialLoaded = false;
        h().load("Cannon");
        // Throws away the sounds recorded while the scene loaded, so the first takeSounds() in a
        // test returns only what that test caused.
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    bool running() const { return CanonLogic::shared.GameStartedCannon; }
    // The order matters to the comparisons: multiplier reached, the one after the next safe shot,
    // and the one after that.
    std::vector<std::string> labels() {
        return {h().textOf("xtext"), h().textOf("nextxtext"), h().textOf("nextxtext3")};
    }
    /// Fires at `target` with the bombs of the shot queued (as many values as bombs).
    void fire(const char* target, std::initializer_list<double> bombs) {
        h().rng(bombs);
        h().tap(target);
        h().wait(kShot);
    }
    /// A safe shot at "Target" (target 1) for any bomb count.
    void safeShot() {
        // The values queued never include 1, the target fired at, and never repeat. A repeat would
        // be rejected and cost one more draw than was queued.
        switch (CannonBombs::shared.cbombs) {
            case 1:
                fire("Target", {4});
                break;
            case 2:
                fire("Target", {3, 4});
                break;
            default:
                fire("Target", {2, 3, 4});
                break;
        }
    }
};

// The win column is the stake of 10 times the unrounded multiplier. With one bomb each step adds
// 33.3 percent: 1.29, 1.71957, 2.29219, shown as x1.29, x1.72, x2.29. With two bombs a step
// doubles the multiplier, and with three it grows fourfold, 3.88 to 15.52 to 62.08.
TEST_F(Cannon, EachBombCountClimbsItsLadderOnTheLabels) {
    struct Step {
        const char* current;
        const char* next;
        const char* afterNext;
        const char* win;
    };
    struct Case {
        const char* selector;
        std::vector<std::string> start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"SelectBombs1",
         {"x0.00", "x1.29", "x1.72"},
         {{"x1.29", "x1.72", "x2.29", "12.90"}, {"x1.72", "x2.29", "x3.06", "17.20"}}},
        {"SelectBombs2",
         {"x0.00", "x1.94", "x3.88"},
         {{"x1.94", "x3.88", "x7.76", "19.40"}, {"x3.88", "x7.76", "x15.52", "38.80"}}},
        {"SelectBombs3",
         {"x0.00", "x3.88", "x15.52"},
         {{"x3.88", "x15.52", "x62.08", "38.80"},
          {"x15.52", "x62.08", "x248.32", "155.20"},
          {"x62.08", "x248.32", "x993.28", "620.80"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // Reloading drops the game still running from the previous case, since these games are
        // never taken or lost.
        h().load("Cannon");
        h().press(c.selector);
        h().release(c.selector);
        EXPECT_EQ(labels(), c.start);
        h().tap("PlayBig");
        // Starting a game must not move the ladder; only a safe shot does.
        EXPECT_EQ(labels(), c.start);
        EXPECT_EQ(h().textOf("curwintext"), "0.00");
        for (const Step& st : c.steps) {
            SCOPED_TRACE(st.current);
            safeShot();
            EXPECT_EQ(labels(), (std::vector<std::string>{st.current, st.next, st.afterNext}));
            EXPECT_EQ(h().textOf("curwintext"), st.win);
            EXPECT_TRUE(running());
        }
    }
}

// The steps are computed from the unrounded float, not from the two decimals on the label, and
// this test pins that down.
TEST_F(Cannon, OneBombLadderKeepsSinglePrecisionSteps) {
    h().press("SelectBombs1");
    h().tap("PlayBig");
    safeShot();
    safeShot();
    EXPECT_FLOAT_EQ(AnimCannonEvents::shared.cannonx, 1.29f + 1.29f / 100.0f * 33.3f);  // 1.7196
    safeShot();
    // The third step is 1.71957 times 1.333, about 2.2922, which the label cuts to two decimals.
    EXPECT_EQ(h().textOf("xtext"), "x2.29");
}

TEST_F(Cannon, TwoSafeShotsThenTakePaysThirtyEightEighty) {
    h().tap("PlayBig");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_TRUE(h().active("TextEffectLoose"));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});
    // The number in an object's name is one behind its target number, so this is target 3, and the
    // next shot goes at target 4. Bombs on 1 and 2 miss both.
    fire("Target (2)", {1, 2});
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"tap", "flip", "coin"}));
    fire("Target (3)", {1, 2});
    takeSounds();
    h().tap("take");
    EXPECT_FALSE(running());
    // Two safe shots against two bombs reach 3.88, so the take adds 38.80 to the 90 left after the
    // stake.
    EXPECT_FLOAT_EQ(balance(), 128.8f);
    EXPECT_FLOAT_EQ(BalanceMemory::shared.effectval, 38.8f);
    EXPECT_EQ(labels(), (std::vector<std::string>{"x0.00", "x1.94", "x3.88"}));
    EXPECT_FALSE(h().active("markers"));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"take"});
    // The rising text gets its amount on a later frame than the tap, so one frame must pass before
    // it is read.
    h().frames(1);
    EXPECT_EQ(h().textOf("TextEffectWin"), "+38.80");
    // Nothing is left to take.
    h().tap("take");
    EXPECT_FLOAT_EQ(balance(), 128.8f);
}

// Before the first safe shot the multiplier is 0, so a take pays 10 times 0 and the stake is gone.
TEST_F(Cannon, TakeAtOncePaysZero) {
    h().tap("PlayBig");
    h().tap("take");
    EXPECT_FALSE(running());
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(BalanceMemory::shared.effectval, 0.0f);
    h().frames(1);
    EXPECT_EQ(h().textOf("TextEffectWin"), "+0.00");
}

TEST_F(Cannon, ABombLosesTheStakeAndResetsTheLabels) {
    h().press("SelectBombs3");
    h().tap("PlayBig");
    // One safe shot first moves the labels off their start values; otherwise the reset checked
    // below would prove nothing.
    safeShot();
    takeSounds();
    fire("Target (1)", {2, 3, 4});  // target 2 holds a bomb
    EXPECT_FALSE(running());
    EXPECT_TRUE(AnimCannonEvents::shared.isloose);
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(labels(), (std::vector<std::string>{"x0.00", "x3.88", "x15.52"}));
    EXPECT_EQ(h().textOf("curwintext"), "0.00");  // no amount to take is left on show
    EXPECT_EQ(h().textOf("PlayNotice"), "LOST \u221210.00");
    EXPECT_EQ(h().object("Gr1").get<platform::Shape>()->color, (platform::Color{0, 0, 0, 1}));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"tap", "flip", "lose"}));
    // The draw stays on show: the markers do not come back after a lost shot.
    EXPECT_FALSE(h().active("markers"));
    // Tapping is open again after the loss, so what refuses the next two taps is that no game is
    // running.
    EXPECT_TRUE(Targets::shared.mayTap);
    h().tap("take");
    h().tap("Target");
    EXPECT_EQ(balance(), 90.0f);
    // Still 2 from the losing shot. An accepted tap on "Target" would have made it 1.
    EXPECT_EQ(Targets::shared.tapnumb, 2);
    // A new game shows the markers again and starts the ladder from its first step.
    h().wait(0.4);
    h().tap("PlayBig");
    EXPECT_TRUE(h().active("markers"));
    EXPECT_FALSE(AnimCannonEvents::shared.isloose);
    EXPECT_EQ(AnimCannonEvents::shared.cannonx, 0.0f);
    // The choice of three bombs outlives the loss, so the first step offered is 3.88 and not the
    // 1.94 of two bombs.
    EXPECT_EQ(AnimCannonEvents::shared.nextcannonx, 3.88f);
}

TEST_F(Cannon, TheDrawRejectsRepeatsAndShowsBombsAndCoins) {
    h().press("SelectBombs3");
    h().tap("PlayBig");
    fire("Target", {3, 3, 2, 3, 2, 4});  // 3; 3 again, then 2; 3, 2 again, then 4
    const auto& s = AnimCannonEvents::shared;
    EXPECT_EQ(s.cbomb1, 3);
    EXPECT_EQ(s.cbomb2, 2);
    EXPECT_EQ(s.cbomb3, 4);
    // An empty queue shows that the draw used six values for three bombs: three kept and three
    // rejected as repeats.
    EXPECT_EQ(engine().random.queued(), 0u);
    const char* expected[] = {"emoji:🪙", "emoji:💣", "emoji:💣", "emoji:💣"};
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(h().object("SprT" + std::to_string(t)).get<platform::SpriteRenderer>()->sprite(), expected[t - 1]);
    EXPECT_TRUE(running());  // target 1 was safe
    EXPECT_TRUE(h().active("markers"));
}

TEST_F(Cannon, TapsDuringAShotAreIgnored) {
    h().tap("PlayBig");
    h().rng({3, 4});
    h().tap("Target");
    h().wait(0.2);
    EXPECT_FALSE(Targets::shared.mayTap);
    // Taken in mid-shot and compared after the two refused taps, to show that neither of them drew
    // a number.
    const uint64_t draws = engine().random.draws();
    h().tap("Target (3)");
    h().tap("take");
    EXPECT_EQ(Targets::shared.tapnumb, 1);
    EXPECT_EQ(h().object("CannonAnimator").get<platform::Animator>()->currentState(), "CannonShootAnim1");
    EXPECT_TRUE(running());
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(engine().random.draws(), draws);
    h().wait(kShot);
    // The first shot still ends normally: bombs on 3 and 4 miss target 1, and the ladder moves one
    // step, not two.
    EXPECT_EQ(AnimCannonEvents::shared.cannonx, 1.94f);
    EXPECT_TRUE(Targets::shared.mayTap);
}

TEST_F(Cannon, LeavingMidShotForfeitsTheStakeAndTheNextVisitStartsIdle) {
    h().press("SelectBombs1");
    h().tap("PlayBig");
    // The bomb on 2 misses target 1, so this shot would have won had the player stayed.
    h().rng({2});
    h().tap("Target");
    h().wait(0.2);
    h().load("Cannon");
    // Waits a full shot length in the new visit, so that a late ending of the abandoned shot would
    // show up in the checks below.
    h().wait(kShot);
    EXPECT_FALSE(running());
    EXPECT_TRUE(Targets::shared.mayTap);
    EXPECT_EQ(CannonBombs::shared.cbombs, 2);
    EXPECT_EQ(balance(), 90.0f);
    h().tap("take");
    EXPECT_EQ(balance(), 90.0f);
    h().tap("PlayBig");
    EXPECT_TRUE(running());
    // The new game takes its own stake, 90 to 80; the forfeited one is not paid back.
    EXPECT_EQ(balance(), 80.0f);
}

TEST_F(Cannon, EachTargetFiresItsOwnShot) {
    // Listed in target order. Target 4 uses the clip without a number, so the name cannot be built
    // from the index.
    const char* shots[] = {"CannonShootAnim1", "CannonShootAnim2", "CannonShootAnim3", "CannonShootAnim"};
    const char* targets[] = {"Target", "Target (1)", "Target (2)", "Target (3)"};
    h().press("SelectBombs1");
    h().tap("PlayBig");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(targets[i]);
        // The single bomb goes on target 1, except when target 1 is the one fired at; then it goes
        // on 2. The same game therefore survives four shots.
        h().rng({static_cast<double>(i == 0 ? 2 : 1)});
        h().tap(targets[i]);
        EXPECT_EQ(Targets::shared.tapnumb, i + 1);
        // Read straight after the tap, while the clips are still the current states.
        EXPECT_EQ(h().object("CannonAnimator").get<platform::Animator>()->currentState(), shots[i]);
        EXPECT_EQ(h().object(targets[i]).get<platform::Animator>()->currentState(), "TargetsAnim");
        h().wait(kShot);
        EXPECT_TRUE(running());
    }
}

TEST_F(Cannon, ARefusedBetStartsNothingButPlaysTheSound) {
    struct Case {
        const char* bet;
        float balance;
    };
    // The two ways to be refused: a stake of zero with money at hand, and a stake one cent above
    // the balance.
    const Case cases[] = {{"0", 100}, {"10.01", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bet);
        BalanceMemory::shared.balance = c.balance;
        h().load("Cannon");
        h().text("InpField", c.bet);
        h().frames(1);
        // The bet reader ignores texts below 0.01; a zero bet comes from the back key.
        if (std::string_view(c.bet) == "0") BetTower::shared.betTower = 0;
        takeSounds();
        h().tap("PlayBig");
        EXPECT_FALSE(running());
        EXPECT_EQ(balance(), c.balance);
        EXPECT_FALSE(h().active("TextEffectLoose"));
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});
        h().tap("Target");
        // Without a running game a tap on a target is not even recorded.
        EXPECT_EQ(Targets::shared.tapnumb, 0);
    }
}

TEST_F(Cannon, SelectorsReactOnPressAndTheSceneStartsOnTwoBombs) {
    EXPECT_EQ(CannonBombs::shared.cbombs, 2);
    EXPECT_EQ(h().object("SelectBombs2").get<platform::SpriteRenderer>()->sprite(), "cannon_select");
    // Pressed and never released: the choice must take effect on the press alone.
    h().press("SelectBombs3");
    EXPECT_EQ(CannonBombs::shared.cbombs, 3);
    EXPECT_EQ(AnimCannonEvents::shared.nextcannonx, 3.88f);
    EXPECT_EQ(h().object("SelectBombs3").get<platform::SpriteRenderer>()->sprite(), "cannon_select");
    EXPECT_EQ(h().object("SelectBombs2").get<platform::SpriteRenderer>()->sprite(), "cannon_unselect");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
    // A new visit starts on two bombs again.
    h().load("Cannon");
    EXPECT_EQ(CannonBombs::shared.cbombs, 2);
    EXPECT_EQ(labels(), (std::vector<std::string>{"x0.00", "x1.94", "x3.88"}));
}

TEST_F(Cannon, LossAndTakeStartTheAfterPlayChance) {
    h().ads().interstitialLoaded = true;
    h().tap("PlayBig");
    fire("Target", {1, 2});  // a bomb
    // Queued only after the shot has used its own two values. The 3 makes the ad appear, while the
    // 4 after the take does not.
    h().rng({3});
    h().wait(1.0);
    EXPECT_EQ(h().ads().interstitialsShown, 1);
    h().tap("PlayBig");
    h().tap("take");
    h().rng({4});
    h().wait(1.1);
    EXPECT_EQ(h().ads().interstitialsShown, 1);
    // Both chance values were used, so the second ad stayed away because of its draw and not
    // because no draw was made.
    EXPECT_EQ(engine().random.queued(), 0u);
}

TEST_F(Cannon, DumpShowsTheClassLevelFields) {
    h().tap("PlayBig");
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["CanonLogic.GameStartedCannon"], true);
    EXPECT_EQ(j["state"]["PlayButtonCann.localPGBet"], 10);
    EXPECT_EQ(j["state"]["CannonBombs.cbombs"], 2);
    // Only the presence of these fields is checked, not their values.
    for (const char* k : {"AnimCannonEvents.cannonx", "AnimCannonEvents.nextcannonx", "AnimCannonEvents.cbomb1",
                          "AnimCannonEvents.cbomb2", "AnimCannonEvents.cbomb3", "AnimCannonEvents.isloose",
                          "Targets.mayTap", "Targets.tapnumb"})
        EXPECT_TRUE(j["state"].contains(k)) << k;
}

TEST(CannonOdds, ExactReturnIsTheLadderTimesTheSurvivalChance) {
    const odds::Game g = cannon::oddsGame();
    struct Case {
        const char* bombs;
        const char* shots;
        double exact;
    };
    const Case cases[] = {{"2", "1", 0.97}, {"3", "2", 15.52 / 16}, {"1", "2", 1.71957 * 0.5625}, {"2", "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bombs) + " bombs, " + c.shots + " shots");
        const odds::Options o = odds::resolveOptions(g, {{"bombs", c.bombs}, {"shots", c.shots}});
        // The exact return is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(g.exact(o));
        EXPECT_NEAR(*g.exact(o), c.exact, 1e-5);
        odds::RunConfig rc;
        rc.rounds = 100'000;
        rc.threads = 2;
        const odds::Result r = odds::run(g, o, rc);
        // The case of no shots returns exactly 0 and is excused from the interval check.
        EXPECT_TRUE(r.exactInside() || c.exact == 0) << r.ciLow << " .. " << r.ciHigh;
    }
    // Four bombs would leave no safe target. The throw may come from either call in the
    // expression.
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"bombs", "4"}})), std::invalid_argument);
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"shots", "-1"}})), std::invalid_argument);
}

}  // namespace
}  // namespace casino::cannon
