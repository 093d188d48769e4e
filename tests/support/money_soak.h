#pragma once
// A seeded soak of the whole game through the headless harness: random legal and illegal
// inputs in every scene (taps on anything touchable, bet texts, the back key, waits, scene
// switches mid-round), watched frame by frame by a `MoneyWatch`, with a restart on the same
// files after each episode. The rules by which the watch explains a change of the balance
// are listed, in the order they are tried, at the top of money_soak.cpp.
//
// Sections: options and report, the watch, the soak.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "support/casino_harness.h"

namespace casino::testing {

// ---------------------------------------------------------------- options and report

struct SoakOptions {
    uint64_t seed = 1;
    /// Stop once this many stakes were taken (a stake is a round begun).
    long rounds = 1000;
    /// ...or after this many inputs (at least 200 a round), whichever comes first: a guard
    /// against a soak that never manages to start a round.
    long maxInputs = 200'000;
    /// Scenes to play; empty = every registered scene.
    std::vector<std::string> scenes;
    /// End the process after each episode and start again from its files, comparing what they
    /// kept with the ledger. Off for a caller that holds on to the first harness.
    bool restartEachEpisode = true;
};

struct SoakReport {
    long rounds = 0;        ///< stakes taken
    long wins = 0;          ///< credits paid against a stake
    long bonuses = 0;       ///< bonus amounts paid
    long unshown = 0;       ///< stakes and wins of machines that show no meter (checked only for bounds)
    long freeSpinWins = 0;  ///< wins of spins that took a free spin
    long inputs = 0;        ///< random inputs sent
    long frames = 0;
    long episodes = 0;
    long restarts = 0;        ///< restarts from the files, each compared with the ledger
    long lowEpisodes = 0;     ///< episodes begun on a low balance
    long openRuns = 0;        ///< runs of free spins cut off by a restart, recorded at exit with what they paid
    long roundsVerified = 0;  ///< recorded rounds checked again from their seeds after a restart
    double staked = 0;
    double paid = 0;
    std::vector<std::string> faults;  ///< the first few, each with its scene and frame
    long faultCount = 0;
};

// ---------------------------------------------------------------- the watch

/// What the bonus scenes pay: the daily ladder, the bonus wheel, the rewarded videos.
inline constexpr float kBonusAmounts[] = {10, 25, 50, 100, 250, 500, 1000, 1500, 2500, 5000};

/// Explains each frame's change of the balance by one ledger entry (see money_soak.cpp).
class MoneyWatch {
public:
    MoneyWatch(platform::Engine& e, SoakReport& report);

    /// Checks the frame that just ran. Call after every frame.
    void observe();

    /// Money the soak adds (or, below zero, takes away) itself, outside any game.
    void topUp(float amount);

    /// The process ended and a new one started on its files: `e` is the new engine, which
    /// has just opened the lobby, `stored` the balance its store held before. Compares both,
    /// and the play history's totals, with the ledger.
    void restarted(platform::Engine& e, float stored);
    /// Checks the rounds recorded since the last call from their seeds; a mismatch is a fault.
    void verifyRounds(platform::Engine& e);

    /// The balance the start and the ledger make.
    double expected() const { return start_ + ledger_; }

    /// What led to a fault (the soak's last inputs), appended to its report line.
    std::function<std::string()> trail;

private:
    /// One change of the balance being explained.
    struct Change {
        double delta = 0;
        double tol = 0;
        std::string fault;  ///< set by the rule that rejects the change
    };
    enum class Verdict { next, booked, fault };
    using Rule = Verdict (MoneyWatch::*)(Change&);
    struct NamedRule {
        std::string_view name;
        Rule rule;
    };
    static const NamedRule kRules[];

    // The rules, in the order of kRules.
    Verdict unchanged(Change& c);
    Verdict lobbyRounding(Change& c);
    Verdict firstRunGrant(Change& c);
    Verdict table(Change& c);
    Verdict freeSpin(Change& c);
    Verdict meter(Change& c);
    Verdict unshownMachine(Change& c);
    Verdict fieldStake(Change& c);
    Verdict bonus(Change& c);
    Verdict netWin(Change& c);
    Verdict openStakeNeeded(Change& c);
    Verdict stakeBack(Change& c);
    Verdict outcome(Change& c);
    Verdict shownMultiplier(Change& c);
    Verdict sliderChance(Change& c);
    Verdict unexplained(Change& c);

    static double slack(double a, double b);
    /// The wallet component keeps the balance at whole cents and grants the first run; any
    /// scene that has one may do both.
    bool inLobby() const { return rounds_; }
    void enterScene(platform::Scene* s);
    /// Runs the rules; the reason when none explains the change (nothing booked).
    std::string explain(float b);
    void watchFreeSpins(platform::Scene* s);
    /// Books `amount`; `game` = a stake or a win, which the play history must hold too.
    void entry(double amount, double tol, bool game = true);
    void stake(double amount, double tol);
    void win(double amount, double tol);
    void resync(float b);
    void fault(std::string what);

    /// What a label's text last parsed as, by label (texts change rarely, and parsing every
    /// label every frame would make the soak slow). The text is kept to compare: a label
    /// made later at a freed label's address must not inherit its value.
    struct Parsed {
        std::string text;
        char kind = 0;  ///< 'x' a multiplier, 'n' a plain amount, 0 neither
        float value = 0;
    };
    void collectShown(platform::Scene* s);

    platform::Engine* engine_;
    SoakReport& report_;
    uint32_t serial_ = 0;
    std::string scene_;
    platform::InputField* field_ = nullptr;
    float prev_ = 0;
    double start_ = 0;
    double ledger_ = 0;
    double tolerance_ = 0;
    double gameNet_ = 0;  ///< stakes and wins booked: what the play history must add up to
    double gameTolerance_ = 0;
    uint64_t plays_ = 0;          ///< plays in the history on the frame before
    uint64_t playsVerified_ = 0;  ///< plays of the history whose rounds were checked from their seeds
    std::unordered_map<std::string, double> sceneNet_;    ///< stakes and wins booked by scene since the last restart
    std::unordered_map<std::string, double> historyNet_;  ///< the history's wins less stakes by scene at the last
    double openStake_ = 0;
    double switchSlack_ = 0;  ///< what the scene being opened may round, while the one left explains
    float lastBet_ = 10;
    bool granted_ = false;
    bool rounds_ = false;    ///< the scene has the wallet component
    bool table_ = false;     ///< the blackjack table
    bool machines_ = false;  ///< the scene holds a slot machine (or its cash desk)
    double tableStake_ = 0, tablePaid_ = 0;
    int32_t prevChips_ = 0, prevChips2_ = 0;

    // Free spins: won by a paid spin at its stake, spent by any machine, each win bounded by
    // what a spin at that stake can pay on the machine that spends it.
    int freeSpins_ = 0;          ///< the shared free-spin count on the frame before
    double runStake_ = 0;        ///< the stake of the paid spin that won the running run
    long pendingFreeSpins_ = 0;  ///< free spins taken whose win (if any) is still to come
    double freeSpinBound_ = 0;   ///< the most one of them may pay
    double runWins_ = 0;         ///< what the free spins of the latest run paid
    /// Another game took a stake while the run waited: that set the run's round aside, so a
    /// run cut off by the end of the process before it spun again has no round to verify.
    bool runSetAside_ = false;
    double unitPay_ = 0;                        ///< the most a machine in the scene pays per unit staked (0: none seen)
    std::vector<int> jackpots_, prevJackpots_;  ///< jackpots on offer, which pay at any bet

    std::deque<std::string> booked_;  ///< the last entries, for a fault's report
    std::vector<float> amounts_;      ///< plain amounts on active labels this frame ("19.40", "WIN 22")
    std::vector<float> prevAmounts_;
    std::vector<float> chances_;  ///< slider values this frame
    std::unordered_map<const platform::Text*, Parsed> parsed_;
    std::vector<float> shown_, prevShown_;
    std::vector<float> outcome_, prevOutcome_;  ///< multipliers the round's own outcome pays
    bool hasOutcome_ = false;                   ///< the scene's game says what its outcome pays
};

// ---------------------------------------------------------------- the soak

/// A scene with nothing in it: a routine or tween still counted there outlived its scene.
inline constexpr std::string_view kEmptyScene = "SoakEmpty";

class Soak {
public:
    explicit Soak(SoakOptions options);
    ~Soak();

    /// The harness of the running process (a new one after each restart).
    Harness& harness() { return *harness_; }
    MoneyWatch& watch() { return *watch_; }

    SoakReport run();

private:
    void note(std::string what);
    int pick(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(int percent) { return pick(100) < percent; }
    std::string sceneName();
    void frame();
    void load(std::string_view scene);
    void episode();
    void fund();
    void restart();
    void input();
    void collectTouchable(platform::Scene& s);
    void collectFields(platform::Scene& s);
    void leave();
    void checkNothingOutlivesItsScene();
    void stuck(std::string what);

    SoakOptions options_;
    SoakReport report_;
    std::mt19937_64 rng_;
    std::unique_ptr<PersistentDir> dir_;  ///< the files that outlive each process
    std::unique_ptr<Harness> harness_;
    std::unique_ptr<MoneyWatch> watch_;
    std::vector<platform::GameObject*> touchable_;
    std::vector<platform::InputField*> fields_;
    std::vector<platform::GameObject*> playing_;
    std::deque<std::string> recent_;  ///< the last inputs, for a fault's report
};

}  // namespace casino::testing
