#pragma once
// A seeded soak of the whole game through the headless harness: random legal and illegal
// inputs in every scene (taps on anything touchable, bet texts, the back key, waits, scene
// switches mid-round), watched frame by frame by a `MoneyWatch`.
//
// The watch keeps a ledger of its own: every movement of the balance must be explained by one
// entry whose amount comes from what the player saw, not from the balance itself:
//   stake     a debit equal to the last bet the bet field held that reads as a bet;
//   win       a credit equal to the open stake times a multiplier an active label shows
//             ("x1.94") on that frame or the one before, within that label's rounding, or
//             that a slider's chance implies (100 / chance);
//   net win   a game that takes no stake on a win (the dice) credits what its win label
//             showed less the bet;
//   table     the blackjack table: stakes are chips (powers of ten) or a hand's stake again
//             (double, split); each credit is a hand's stake once, twice or two and a half
//             times, and a round pays at most two and a half times what it took;
//   bonus     a bonus amount (the daily ladder, the wheel, the rewarded videos) in a scene
//             without a bet field;
//   meter     in a scene with a meter of its own instead of the bet field (the slots), a
//             stake or a win equal to an amount a label shows; where no label shows one (the
//             example machines), any stake, and a win of at most a thousand stakes;
//   free spin a win in a slot scene after a spin that took a free spin (the free spins of
//             the fruit slot are shared by every machine, so any may spend them), of at
//             most a thousand times the machine's total bet;
//   grant     the lobby's first-run 1000, once;
//   rounding  the lobby's rounding of the balance to whole cents (under half a cent);
//   top-up    money the soak itself adds when the balance runs low.
// The balance must stay finite, never below zero, and equal to the start plus the ledger
// within the rounding the entries allowed. Between episodes it checks that no routine or
// tween outlives its scene and that every game scene can be left and a new round started.
//
// Sections: options and report, the watch, the soak.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/inp_filed_contr.h"
#include "games/blackjack/game.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "platform/engine.h"
#include "platform/locale.h"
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
};

struct SoakReport {
    long rounds = 0;      ///< stakes taken
    long wins = 0;        ///< credits paid against a stake
    long bonuses = 0;     ///< bonus amounts paid
    long unshown = 0;     ///< stakes and wins of machines that show no meter (checked only for bounds)
    long freeSpinWins = 0;  ///< wins of spins that took a free spin
    long inputs = 0;      ///< random inputs sent
    long frames = 0;
    long episodes = 0;
    double staked = 0;
    double paid = 0;
    std::vector<std::string> faults;  ///< the first few, each with its scene and frame
    long faultCount = 0;
};

// ---------------------------------------------------------------- the watch

/// What the bonus scenes pay: the daily ladder, the bonus wheel, the rewarded videos.
inline constexpr float kBonusAmounts[] = {10, 25, 50, 100, 250, 500, 1000, 1500, 2500, 5000};

/// Explains each frame's change of the balance by a ledger entry (see the file comment).
class MoneyWatch {
public:
    explicit MoneyWatch(platform::Engine& e, SoakReport& report) : engine_(e), report_(report) {
        start_ = BalanceMemory::shared.balance;
        freeSpins_ = slot::Slot::shared.FSCount;
        prev_ = BalanceMemory::shared.balance;
        shown_.reserve(32);
        amounts_.reserve(64);
        prevAmounts_.reserve(64);
        prevShown_.reserve(32);
    }

    /// Checks the frame that just ran. Call after every frame.
    void observe() {
        ++report_.frames;
        platform::Scene* s = engine_.scene();
        const uint32_t serial = s ? s->serial() : 0;
        const bool switched = serial != serial_;
        const float b = BalanceMemory::shared.balance;
        if (!std::isfinite(b)) fault(fmt::format("balance is {}", b));
        else if (b < 0) fault(fmt::format("balance {} is below zero", b));

        // A spin that takes a free spin takes no stake; the win it may pay is explained by it.
        const int freeSpins = slot::Slot::shared.FSCount;
        if (freeSpins < freeSpins_) {
            freeSpinsTaken_ += freeSpins_ - freeSpins;
            // Read now: the machine may be gone by the time its win is paid (leaving it
            // completes the count).
            freeSpinBet_ = std::max(freeSpinBet_, largestTotalBet(s));
        }
        freeSpins_ = freeSpins;

        std::string why;
        shown_.clear();
        if (switched) {
            // A switch happens at the end of a frame that ran in the scene before it, so the
            // old scene may explain the change (its last stake, its rounding); else the new one.
            if (std::isfinite(b)) why = explain(b);
            enterScene(s);
            collectShown(s);
            if (!why.empty()) why = explain(b);
        } else {
            collectShown(s);
            if (std::isfinite(b)) why = explain(b);
        }
        if (!why.empty()) {
            fault(std::move(why));
            resync(b);
        }
        prev_ = b;

        // The bet a play button may take on the next frame: the last text that reads as a bet.
        if (field_) {
            const auto v = platform::Locale::parseEnUs(field_->text());
            if (v && *v >= BetTower::kMinBet) lastBet_ = *v;
        }
        prevShown_.swap(shown_);
        prevAmounts_.swap(amounts_);
        prevChips_ = blackjack::Game::shared.chips;
        prevChips2_ = blackjack::Game::shared.chips2;
    }

    /// Money the soak adds itself, outside any game.
    void topUp(float amount) {
        BalanceMemory::shared.balance += amount;
        // Stored too, as the game would: the lobby reads the balance back from the store.
        engine_.prefs().setFloat("Balance", BalanceMemory::shared.balance);
        ledger_ += amount;
        tolerance_ += slack(prev_, BalanceMemory::shared.balance);
        prev_ = BalanceMemory::shared.balance;
    }

    /// What led to a fault (the soak's last inputs), appended to its report line.
    std::function<std::string()> trail;

private:
    static double slack(double a, double b) {
        const double m = std::max({std::fabs(a), std::fabs(b), 1.0});
        return 4 * m * 6e-8 + 1e-6;  // a few float steps of the larger amount
    }

    /// The wallet component keeps the balance at whole cents and grants the first run; any
    /// scene that has one may do both.
    bool inLobby() const { return rounds_; }

    void enterScene(platform::Scene* s) {
        serial_ = s ? s->serial() : 0;
        scene_ = s ? s->name() : std::string();
        // Leaving forfeits: a stake does not travel to the next scene.
        openStake_ = 0;
        lastBet_ = *platform::Locale::parseEnUs(kDefaultBetText);
        prevShown_.clear();
        prevAmounts_.clear();
        parsed_.clear();
        field_ = nullptr;
        rounds_ = false;
        table_ = scene_ == "GameScene";
        tableStake_ = tablePaid_ = 0;
        if (!s) return;
        if (platform::GameObject* f = s->find("InpField")) field_ = f->get<platform::InputField>();
        for (platform::Component* c : s->components())
            if (dynamic_cast<BalanceMemory*>(c)) rounds_ = true;
    }

    /// Books the change as one entry; the reason when nothing explains it (nothing booked).
    std::string explain(float b) {
        const double delta = static_cast<double>(b) - static_cast<double>(prev_);
        const double tol = slack(prev_, b);
        if (std::fabs(delta) <= tol) return {};
        if (inLobby() && std::fabs(delta) <= 0.005 + tol) {
            entry(delta, tol);
            return {};
        }
        if (inLobby() && !granted_ && std::fabs(delta - 1000) <= tol) {
            granted_ = true;
            entry(1000, tol);
            return {};
        }
        if (table_) return explainTable(delta, tol);
        if (!field_) {
            // A scene with a meter of its own (the slots: lines times the bet per line, the
            // win meter): a stake or a win is an amount a label shows, on that frame or the one
            // before; with no such amount, a credit must be a bonus amount.
            const double amount = std::fabs(delta);
            for (const std::vector<float>* list : {&prevAmounts_, &amounts_})
                for (float shownAmount : *list)
                    if (std::fabs(amount - shownAmount) <= 0.011 + tol) {
                        if (delta < 0) {
                            ++report_.rounds;
                            report_.staked += amount;
                            openStake_ = amount;
                        } else {
                            ++report_.wins;
                            report_.paid += amount;
                        }
                        entry(delta, 0.011 + tol);
                        return {};
                    }
            // The example machines show no meter at all: their stakes are taken as they come
            // (counted apart) and their wins bounded by a thousand times the last stake.
            if (delta < 0) {
                ++report_.rounds;
                ++report_.unshown;
                report_.staked += amount;
                openStake_ = amount;
                entry(delta, tol);
                return {};
            }
            if (openStake_ > 0 && delta <= 1000 * openStake_) {
                ++report_.wins;
                ++report_.unshown;
                report_.paid += amount;
                entry(delta, tol);
                return {};
            }
            if (delta > 0 && freeSpinsTaken_ > 0 && delta <= 1000 * freeSpinBet_ + tol) {
                if (--freeSpinsTaken_ == 0) freeSpinBet_ = 0;
                ++report_.wins;
                ++report_.freeSpinWins;
                report_.paid += amount;
                entry(delta, tol);
                return {};
            }
        }
        if (delta < 0) {
            const double stake = lastBet_;
            if (std::fabs(-delta - stake) <= tol) {
                ++report_.rounds;
                report_.staked += stake;
                // A round settles by a credit or by nothing at all (a loss): a new stake
                // means the round before it was lost.
                openStake_ = stake;
                entry(-stake, tol);
                return {};
            }
            return fmt::format("a debit of {} is not the bet {} the field showed", -delta, stake);
        }
        if (!field_) {
            for (float amount : kBonusAmounts)
                if (std::fabs(delta - amount) <= tol) {
                    ++report_.bonuses;
                    entry(amount, tol);
                    return {};
                }
            return fmt::format("a credit of {} in a scene without a bet is no bonus amount", delta);
        }
        {
            // The dice's "Less" and "More" credit the net of a win and take nothing: the win
            // label showed the gross.
            for (float shownAmount : amounts_) {
                const double net = static_cast<double>(shownAmount) - lastBet_;
                // The label shows one decimal ("#.#"): the gross is within 0.05 of it.
                if (net > 0 && std::fabs(delta - net) <= 0.051 + tol) {
                    ++report_.rounds;
                    ++report_.wins;
                    report_.staked += lastBet_;
                    report_.paid += shownAmount;
                    entry(net, 0.051 + tol);
                    return {};
                }
            }
        }
        if (openStake_ <= 0) return fmt::format("a credit of {} with no stake open", delta);
        // The multiplier shown is rounded to cents of a unit: the true one is within 0.005.
        const double allowance = openStake_ * 0.00501 + tol;
        // Taking before the first step pays the stake back, whatever the ladder shows next.
        if (std::fabs(delta - openStake_) <= tol) {
            ++report_.wins;
            report_.paid += openStake_;
            entry(openStake_, tol);
            openStake_ = 0;
            return {};
        }
        for (const std::vector<float>* list : {&prevShown_, &shown_}) {
            for (float m : *list) {
                const double expected = openStake_ * m;
                if (std::fabs(delta - expected) <= allowance) {
                    ++report_.wins;
                    report_.paid += expected;
                    openStake_ = 0;
                    entry(expected, allowance);
                    return {};
                }
            }
        }
        // A chance on a slider prices a win at 100 / chance; the chance may move in the frame
        // of the roll, so the check is the bound the smallest chance gives.
        if (!chances_.empty()) {
            const float least = *std::min_element(chances_.begin(), chances_.end());
            const double bound = openStake_ * 100.0 / std::max(least, 0.01f) + tol;
            if (delta <= bound) {
                ++report_.wins;
                report_.paid += delta;
                openStake_ = 0;
                entry(delta, tol);
                return {};
            }
            return fmt::format("a credit of {} on a stake of {} is beyond what a chance of {} pays", delta, openStake_,
                               least);
        }
        std::string shown;
        for (float m : prevShown_) shown += fmt::format(" x{}", m);
        return fmt::format("a credit of {} on a stake of {} matches no multiplier shown:{}", delta, openStake_, shown);
    }

    std::string explainTable(double delta, double tol) {
        const auto& table = blackjack::Game::shared;
        const double hands[] = {static_cast<double>(prevChips_), static_cast<double>(prevChips2_),
                                static_cast<double>(table.chips), static_cast<double>(table.chips2)};
        if (delta < 0) {
            bool ok = false;
            for (double chip = 1; chip <= 1e9 && !ok; chip *= 10) ok = std::fabs(-delta - chip) <= tol;
            for (double h : hands) ok = ok || (h > 0 && std::fabs(-delta - h) <= tol);
            if (!ok) return fmt::format("a table stake of {} is neither a chip nor a hand's stake", -delta);
            if (tablePaid_ > 0) tableStake_ = tablePaid_ = 0;  // a new round
            tableStake_ += -delta;
            ++report_.rounds;
            report_.staked += -delta;
            entry(delta, tol);
            return {};
        }
        // A doubled hand pays on twice its stake, and its stake may be cleared in that frame.
        for (double h : hands)
            for (double k : {1.0, 2.0, 2.5, 4.0})
                if (h > 0 && std::fabs(delta - h * k) <= tol) {
                    if (tablePaid_ + delta > 2.5 * tableStake_ + tol)
                        return fmt::format("the table paid {} on {} staked", tablePaid_ + delta, tableStake_);
                    tablePaid_ += delta;
                    ++report_.wins;
                    report_.paid += delta;
                    entry(delta, tol);
                    return {};
                }
        return fmt::format("a table credit of {} is no multiple of a hand's stake {} / {}", delta, hands[0], hands[1]);
    }

    void entry(double amount, double tol) {
        ledger_ += amount;
        tolerance_ += tol;
        if (booked_.size() == 6) booked_.pop_front();
        booked_.push_back(fmt::format("{:+} at frame {} in {}", amount, report_.frames, scene_));
        const double expected = start_ + ledger_;
        const float b = BalanceMemory::shared.balance;
        if (std::fabs(b - expected) > tolerance_ + 1e-3) {
            fault(fmt::format("balance {} but the start and the ledger make {}", b, expected));
            resync(b);
        }
    }

    /// The largest total bet (lines times the bet per line) of the machines in the scene.
    static double largestTotalBet(platform::Scene* s) {
        double most = 0;
        if (!s) return most;
        for (platform::Component* c : s->components())
            if (auto* credits = dynamic_cast<slot::SlotCredits*>(c)) most = std::max(most, double(credits->totalBet()));
        return most;
    }

    /// After a fault, the ledger starts again from the balance so that one fault is reported once.
    void resync(float b) {
        ledger_ = static_cast<double>(b) - start_;
        tolerance_ = 0;
        openStake_ = 0;
    }

    void fault(std::string what) {
        ++report_.faultCount;
        if (report_.faults.size() < 20) {
            report_.faults.push_back(fmt::format("scene {} frame {}: {}", scene_, report_.frames, what));
            for (const std::string& b : booked_) report_.faults.back() += "\n      booked " + b;
            if (trail) report_.faults.back() += trail();
        }
    }

    /// Multipliers on active labels ("x1.94"), outside the bet panel whose "x2" is a button.
    /// What a label's text last parsed as, by label (texts change rarely, and parsing every
    /// label every frame would make the soak slow). The text is kept to compare: a label
    /// made later at a freed label's address must not inherit its value.
    struct Parsed {
        std::string text;
        char kind = 0;  ///< 'x' a multiplier, 'n' a plain amount, 0 neither
        float value = 0;
    };

    void collectShown(platform::Scene* s) {
        shown_.clear();
        amounts_.clear();
        chances_.clear();
        if (!s) return;
        for (platform::Component* c : s->components()) {
            if (auto* sl = dynamic_cast<platform::Slider*>(c)) {
                if (sl->value() > 0) chances_.push_back(sl->value());
                continue;
            }
            auto* t = dynamic_cast<platform::Text*>(c);
            if (!t || !c->gameObject().activeInHierarchy()) continue;
            const std::string& text = t->text();
            Parsed& p = parsed_[t];
            if (p.text != text) {
                p = {text, 0, 0};
                if (text.size() >= 2 && (text[0] == 'x' || text[0] == 'X') && !underBetPanel(c->gameObject())) {
                    const auto m = platform::Locale::parseEnUs(std::string_view(text).substr(1));
                    if (m && std::isfinite(*m) && *m > 0) p = {text, 'x', *m};
                } else if (const auto v = lastNumber(text); v && *v > 0) {
                    p = {text, 'n', *v};
                }
            }
            if (p.kind != 0) (p.kind == 'x' ? shown_ : amounts_).push_back(p.value);
        }
    }

    /// The last number in a label ("19.40", "WIN 22", "BET: 5"), if any.
    static std::optional<float> lastNumber(std::string_view text) {
        size_t end = text.size();
        while (end > 0 && std::isdigit(static_cast<unsigned char>(text[end - 1])) == 0) --end;
        if (end == 0) return std::nullopt;
        size_t begin = end;
        while (begin > 0 && (std::isdigit(static_cast<unsigned char>(text[begin - 1])) != 0 || text[begin - 1] == '.'))
            --begin;
        return platform::Locale::parseEnUs(text.substr(begin, end - begin));
    }

    static bool underBetPanel(const platform::GameObject& o) {
        for (const platform::GameObject* p = &o; p; p = p->parent())
            if (p->name() == "BetPanel") return true;
        return false;
    }

    platform::Engine& engine_;
    SoakReport& report_;
    uint32_t serial_ = 0;
    std::string scene_;
    platform::InputField* field_ = nullptr;
    float prev_ = 0;
    double start_ = 0;
    double ledger_ = 0;
    int freeSpins_ = 0;       ///< the shared free-spin count on the frame before
    long freeSpinsTaken_ = 0; ///< free spins taken whose win (if any) is still to come
    double freeSpinBet_ = 0;  ///< the largest total bet of a machine when it took one
    std::deque<std::string> booked_;  ///< the last entries, for a fault's report
    double tolerance_ = 0;
    double openStake_ = 0;
    float lastBet_ = 10;
    bool granted_ = false;
    bool rounds_ = false;  ///< the scene has the wallet component
    bool table_ = false;   ///< the blackjack table
    double tableStake_ = 0, tablePaid_ = 0;
    int32_t prevChips_ = 0, prevChips2_ = 0;
    std::vector<float> amounts_;  ///< plain amounts on active labels this frame ("19.40", "WIN 22")
    std::vector<float> prevAmounts_;
    std::vector<float> chances_;  ///< slider values this frame
    std::unordered_map<const platform::Text*, Parsed> parsed_;
    std::vector<float> shown_, prevShown_;
};

// ---------------------------------------------------------------- the soak

/// A scene with nothing in it: a routine or tween still counted there outlived its scene.
inline constexpr std::string_view kEmptyScene = "SoakEmpty";

inline platform::testing::HarnessOptions soakOptions(uint64_t seed) {
    platform::testing::HarnessOptions o = gameOptions({}, seed);
    auto base = o.install;
    o.install = [base](platform::Engine& e) {
        base(e);
        e.registry().add(std::string(kEmptyScene), 999, [](platform::Scene&) {});
    };
    return o;
}

class Soak {
public:
    explicit Soak(SoakOptions options)
        : options_(std::move(options)), rng_(options_.seed), harness_(soakOptions(options_.seed)),
          watch_(harness_.engine(), report_) {
        harness_.ads().interstitialLoaded = true;
        watch_.trail = [this] {
            std::string t;
            for (const std::string& l : recent_) t += "\n      after " + l;
            // What the game itself said last: most faults are read from these.
            const auto& lines = harness_.engine().log.lines();
            for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
                t += "\n      log: " + lines[i].text;
            return t;
        };
        if (options_.scenes.empty()) {
            for (std::string& n : harness_.engine().registry().names())
                if (n != kEmptyScene) options_.scenes.push_back(std::move(n));
        }
    }

    Harness& harness() { return harness_; }
    MoneyWatch& watch() { return watch_; }

    SoakReport run() {
        load("Main");
        const long limit = std::max(options_.maxInputs, options_.rounds * 200);
        while (report_.rounds < options_.rounds && report_.inputs < limit) episode();
        return report_;
    }

private:
    // Texts a player might leave in a field: good bets, too big, too small, not numbers.
    static constexpr std::string_view kTexts[] = {
        "10",  "1.00", "0.5", "2.25", "100", "25.50", "0.01", "0",   "-5",    "",   "abc", "1e40", "nan",
        "inf", "1,000", "99999999999", "5e-3", " 7 ", "3.14159", "-0", "0x10", "12abc", "1e3", "50", "0.009",
    };

    SoakOptions options_;
    SoakReport report_;
    std::mt19937_64 rng_;
    Harness harness_;
    MoneyWatch watch_;
    std::vector<platform::GameObject*> touchable_;
    std::vector<platform::InputField*> fields_;
    std::vector<platform::GameObject*> playing_;
    std::deque<std::string> recent_;  ///< the last inputs, for a fault's report

    /// The controls that start, play or settle a round in the games.
    static constexpr std::string_view kPlayControls[] = {
        "PlayBig", "take",        "buttonPlay",   "spinbut",    "btnDeal", "Less", "More",
        "Eq",      "OddB",        "Even",         "LessB",      "buttonHit", "buttonStand", "buttonDouble",
    };

    void note(std::string what) {
        if (recent_.size() == 12) recent_.pop_front();
        recent_.push_back(fmt::format("{} in {} (balance {})", what, sceneName(), BalanceMemory::shared.balance));
    }

    int pick(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(int percent) { return pick(100) < percent; }

    std::string sceneName() {
        platform::Scene* s = harness_.engine().scene();
        return s ? s->name() : std::string();
    }

    void frame() {
        harness_.frames(1);
        watch_.observe();
    }

    void load(std::string_view scene) {
        note(fmt::format("load {}", scene));
        harness_.load(scene);
        watch_.observe();
    }

    void episode() {
        ++report_.episodes;
        const std::string& scene = options_.scenes[static_cast<size_t>(pick(static_cast<int>(options_.scenes.size())))];
        if (BalanceMemory::shared.balance < 200) watch_.topUp(1000);
        load(scene);
        const int inputs = 20 + pick(100);
        for (int i = 0; i < inputs && report_.rounds < options_.rounds; ++i) input();
        leave();
        if (report_.episodes % 8 == 0) checkNothingOutlivesItsScene();
    }

    /// One random input to whatever scene is showing now.
    void input() {
        ++report_.inputs;
        platform::Scene* s = harness_.engine().scene();
        if (!s) return;
        const int roll = pick(100);
        try {
            if (roll < 55) {
                collectTouchable(*s);
                if (touchable_.empty()) return frame();
                // A third of the taps go to the controls that play, so that rounds come often.
                const auto& from = !playing_.empty() && chance(35) ? playing_ : touchable_;
                platform::GameObject* o = from[static_cast<size_t>(pick(static_cast<int>(from.size())))];
                // The way out is taken rarely, so that rounds get played.
                if (o->name() == "BackButton" && !chance(10)) return frame();
                const std::string path = o->path();
                const int how = pick(100);
                note(fmt::format("{} {}", how < 90 ? "tap" : how < 95 ? "press" : "release", path));
                if (how < 90) harness_.tap(path);
                else if (how < 95) harness_.press(path);
                else harness_.release(path);
                watch_.observe();
            } else if (roll < 70) {
                collectFields(*s);
                if (fields_.empty()) return frame();
                platform::InputField* f = fields_[static_cast<size_t>(pick(static_cast<int>(fields_.size())))];
                const std::string_view text = kTexts[pick(static_cast<int>(std::size(kTexts)))];
                note(fmt::format("text {} '{}'", f->gameObject().name(), text));
                f->setText(text);
                frame();
            } else if (roll < 97) {
                // Mostly short waits, now and then long enough for an animation to finish.
                const int n = chance(70) ? 1 + pick(20) : 30 + pick(200);
                note(fmt::format("{} frames", n));
                for (int k = 0; k < n; ++k) frame();
            } else if (roll < 99) {
                note("back");
                harness_.back();
                watch_.observe();
            } else {
                load(options_.scenes[static_cast<size_t>(pick(static_cast<int>(options_.scenes.size())))]);
            }
        } catch (const platform::testing::HarnessError&) {
            // An input the harness refuses (an object gone mid-frame) is just not sent.
        }
    }

    void collectTouchable(platform::Scene& s) {
        touchable_.clear();
        playing_.clear();
        s.forEach([this](platform::GameObject& o) {
            if (!(o.touchable && o.activeInHierarchy() && o.canBeTouched())) return;
            touchable_.push_back(&o);
            for (std::string_view n : kPlayControls)
                if (o.name() == n || (o.name().starts_with("chips") && o.parent() && o.parent()->name() == "chipsPanel")) {
                    playing_.push_back(&o);
                    break;
                }
        });
    }

    void collectFields(platform::Scene& s) {
        fields_.clear();
        for (platform::Component* c : s.components())
            if (auto* f = dynamic_cast<platform::InputField*>(c); f && c->gameObject().activeInHierarchy())
                fields_.push_back(f);
    }

    /// Every scene but the lobby can be left by the back key or its back button within a few
    /// seconds, whatever state the inputs left it in.
    void leave() {
        const std::string from = sceneName();
        if (from == "Main" || from == "Start") return;
        const uint32_t serial = harness_.engine().scene()->serial();
        auto left = [&] { return harness_.engine().scene() && harness_.engine().scene()->serial() != serial; };
        harness_.back();
        watch_.observe();
        for (int k = 0; k < 300 && !left(); ++k) frame();
        if (!left()) {
            if (platform::GameObject* b = harness_.tryObject("BackButton"); b && b->activeInHierarchy()) {
                try {
                    harness_.tap("BackButton");
                    watch_.observe();
                } catch (const platform::testing::HarnessError&) {
                }
                for (int k = 0; k < 300 && !left(); ++k) frame();
            }
        }
        if (!left()) stuck(fmt::format("scene {} cannot be left by the back key or its back button", from));
    }

    void checkNothingOutlivesItsScene() {
        load(kEmptyScene);
        frame();
        auto& e = harness_.engine();
        if (e.routines.size() != 0 || e.tweens.active() != 0)
            stuck(fmt::format("{} routines and {} tweens run on in an empty scene", e.routines.size(), e.tweens.active()));
    }

    void stuck(std::string what) {
        ++report_.faultCount;
        if (report_.faults.size() < 20) report_.faults.push_back(std::move(what));
    }
};

}  // namespace casino::testing
