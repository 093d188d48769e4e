// The money soak's watch and driver.
//
// The watch keeps a ledger of its own: every movement of the balance must be explained by one
// entry whose amount comes from what the player saw or from the round's own outcome, not
// from the balance itself. The rules are tried in this order; the first that books the change
// or rejects it decides:
//   unchanged   no change beyond a few float steps;
//   rounding    the lobby's rounding of the balance to whole cents (under half a cent);
//   grant       the lobby's first-run 1000, once;
//   table       the blackjack table: stakes are chips (powers of ten) or a hand's stake again
//               (double, split); each credit is a hand's stake once, twice or two and a half
//               times, and a round pays at most two and a half times what it took;
//   free spin   in a scene with a slot machine, a win after a spin that took a free spin: at
//               most what a spin at the stake that won the run pays on that machine (its best
//               line and scatter pays per unit staked), or a jackpot on offer; free spins are
//               shared by every machine, so any may spend them, but never at its own bet;
//   meter       in a scene with a meter of its own instead of the bet field (the slots), a
//               stake or a win equal to an amount a label shows;
//   unshown     the example machines show no meter: any stake, and a win of at most a
//               thousand stakes;
//   stake       a debit equal to the last bet the bet field held that reads as a bet;
//   bonus       a bonus amount (the daily ladder, the wheel, the rewarded videos) in a scene
//               without a bet field;
//   net win     a game that takes no stake on a win (the dice) credits what its win label
//               showed less the bet;
//   open stake  any other credit needs a stake open;
//   stake back  taking before the first step pays the stake back;
//   outcome     in a game that says what its round's outcome pays (the picked card, the crash
//               point reached, the ladder step of the crystals found), the open stake times
//               that multiplier and nothing else;
//   shown       elsewhere, the open stake times a multiplier an active label shows ("x1.94")
//               on that frame or the one before, within that label's rounding;
//   chance      what a slider's chance implies (at most 100 / chance);
// and a change that none explains is a fault. The balance must stay finite, never below
// zero, and equal to the start plus the ledger within the rounding the entries allowed.
// After each episode the process ends and a new one starts on its files: the stored balance
// must be the ledger's, and the play history's stakes and wins must add up to the ledger's.
// Every eighth episode checks that no routine or tween outlives its scene; every episode
// that each game scene can be left.
//
// Sections: outcomes, the watch, the rules, the soak.

#include "support/money_soak.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <typeinfo>

#include "app/round_rules.h"
#include "core/kit/auto_play.h"
#include "core/limits/settings_page.h"
#include "core/rounds/check.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/inp_filed_contr.h"
#include "games/blackjack/game.h"
#include "games/cannon/anim_cannon_events.h"
#include "games/coinflip/coin_anim_controller.h"
#include "games/crash/crash_logic.h"
#include "games/crash/odds.h"
#include "games/luckycards/cards_control.h"
#include "games/luckycards/cards_logic.h"
#include "games/mines/bomb_generator.h"
#include "games/mines/mines_button.h"
#include "games/mines/odds.h"
#include "games/sevendice/odds.h"
#include "games/sevendice/seven_dice.h"
#include "games/sevens/sevens_logic.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/scatters.h"
#include "games/tower/logics_tower.h"
#include "games/tower/odds.h"
#include "games/wheel/odds.h"
#include "games/wheel/wheel.h"
#include "platform/history.h"
#include "platform/locale.h"

namespace casino::testing {

// ---------------------------------------------------------------- outcomes

namespace {

/// Writes the multipliers that the round now showing in `scene` may pay, read from the
/// game's own state of that round; false for a game that gives none.
bool outcomeOf(std::string_view scene, std::vector<float>& out) {
    out.clear();
    if (scene == "LuckyCards") {
        // The picked card's own multiplier, not any of the six on the table.
        const float x = luckycards::CardsLogic::shared.multiplier(luckycards::CardsControl::shared.cardtap);
        if (x > 0) out.push_back(x);
        return true;
    }
    if (scene == "Crash") {
        // The multiplier reached, and only while it lies within the crash point drawn.
        const auto& c = crash::CrashLogic::shared;
        if (crash::cashOutAllowed(c.visiblex) && c.visiblex <= c.x + 1e-4f) out.push_back(c.visiblex);
        return true;
    }
    if (scene == "Mines") {
        // The step of the crystals found, on the ladder of the bomb count chosen.
        const auto& round = mines::BombGenerator::shared;
        const float x = mines::cashOut(1.0f, mines::ladderFor(round.bombcount), mines::MinesButton::shared.matches);
        if (x > 0) out.push_back(x);
        return true;
    }
    if (scene == "Tower") {
        // A step of the ladder of the bombs per row (1 when taken before the first row).
        out.push_back(1.0f);
        for (float x : tower::ladderFor(tower::LogicsTower::shared.numofbombs)) out.push_back(x);
        return true;
    }
    if (scene == "Wheel") {
        // The colour under the pointer, against the colour of the spin.
        const int bet = wheel::ButtonWheel::shared.localwheelcolor;
        if (wheel::betWins(bet, wheel::Triangle::shared.color)) out.push_back(wheel::payoutMultiplier(bet));
        return true;
    }
    if (scene == "SevenDice") {
        // The sum rolled, against the side chosen.
        const int side = sevendice::StartAnim::shared.but;
        if (sevendice::wins(side, sevendice::RandSevenDice::shared.itog)) out.push_back(sevendice::multiplier(side));
        return true;
    }
    // The multiplier of the reels' line once they have stopped on one; the step the coin's
    // calls or the cannon's safe shots have reached (0 for none yet: nothing to pay).
    const float* reached = scene == "Sevens"   ? &sevens::SevensLogic::shared.sevenx
                           : scene == "Chests" ? &coinflip::CoinAnimController::shared.currentX
                           : scene == "Cannon" ? &cannon::AnimCannonEvents::shared.cannonx
                                               : nullptr;
    if (reached) {
        if (*reached > 0) out.push_back(*reached);
        return true;
    }
    return false;
}

/// The state an outcome was read from, for a fault's report.
std::string outcomeState(std::string_view scene) {
    if (scene == "LuckyCards")
        return fmt::format("card {} of x{} x{} x{} x{} x{} x{}", luckycards::CardsControl::shared.cardtap,
                           luckycards::CardsLogic::shared.cx1, luckycards::CardsLogic::shared.cx2,
                           luckycards::CardsLogic::shared.cx3, luckycards::CardsLogic::shared.cx4,
                           luckycards::CardsLogic::shared.cx5, luckycards::CardsLogic::shared.cx6);
    if (scene == "Crash")
        return fmt::format("reached x{}, crash point x{} (drawn {}), climbing {}", crash::CrashLogic::shared.visiblex,
                           crash::CrashLogic::shared.x, crash::CrashLogic::shared.myx, crash::CrashLogic::shared.play);
    if (scene == "Mines")
        return fmt::format("{} crystals among {} bombs", mines::MinesButton::shared.matches,
                           mines::BombGenerator::shared.bombcount);
    if (scene == "Tower") return fmt::format("{} bombs a row", tower::LogicsTower::shared.numofbombs);
    if (scene == "Wheel")
        return fmt::format("bet on {}, pointer on {}", wheel::ButtonWheel::shared.localwheelcolor,
                           wheel::Triangle::shared.color);
    if (scene == "SevenDice")
        return fmt::format("side {}, rolled {}", sevendice::StartAnim::shared.but,
                           sevendice::RandSevenDice::shared.itog);
    return {};
}

/// What the watch reads from a component, by its dynamic type. Looked up by the type's name
/// (one per type in the program) and found once by casting: casting every component of the
/// scene on every frame was most of the soak's time.
enum class Kind : uint8_t { other, slider, text, credits, machine, jackpots };

Kind kindOf(platform::Component* c) {
    static std::unordered_map<const char*, Kind> known;
    const char* type = typeid(*c).name();
    if (const auto it = known.find(type); it != known.end()) return it->second;
    Kind k = Kind::other;
    if (dynamic_cast<platform::Slider*>(c)) k = Kind::slider;
    else if (dynamic_cast<platform::Text*>(c)) k = Kind::text;
    else if (dynamic_cast<slot::SlotCredits*>(c)) k = Kind::credits;
    else if (dynamic_cast<slot::Slot*>(c)) k = Kind::machine;
    else if (dynamic_cast<slot::Scatters*>(c)) k = Kind::jackpots;
    known.emplace(type, k);
    return k;
}

/// The most one spin of machine `s` pays per unit staked: its best line pay on every line
/// played, and the best pay of each scatter set at the bet per line (never above the stake).
double unitPayOf(const slot::Slot& s) {
    double line = 0, scatter = 0;
    for (size_t i = 0; i < s.setPays.size() && i < s.symbolSets.size(); ++i) {
        const auto& pays = s.setPays[i].pays;
        const double best = pays.empty() ? 0 : *std::max_element(pays.begin(), pays.end());
        if (s.symbolSets[i].typeofSet == slot::SetsType::normal) line = std::max(line, best);
        else scatter += best;
    }
    return line + scatter;
}

}  // namespace

// ---------------------------------------------------------------- the watch

const MoneyWatch::NamedRule MoneyWatch::kRules[] = {
    {"unchanged", &MoneyWatch::unchanged},
    {"rounding", &MoneyWatch::lobbyRounding},
    {"grant", &MoneyWatch::firstRunGrant},
    {"table", &MoneyWatch::table},
    {"free spin", &MoneyWatch::freeSpin},
    {"meter", &MoneyWatch::meter},
    {"unshown", &MoneyWatch::unshownMachine},
    {"stake", &MoneyWatch::fieldStake},
    {"bonus", &MoneyWatch::bonus},
    {"net win", &MoneyWatch::netWin},
    {"open stake", &MoneyWatch::openStakeNeeded},
    {"stake back", &MoneyWatch::stakeBack},
    {"outcome", &MoneyWatch::outcome},
    {"shown", &MoneyWatch::shownMultiplier},
    {"chance", &MoneyWatch::sliderChance},
    {"unexplained", &MoneyWatch::unexplained},
};

MoneyWatch::MoneyWatch(platform::Engine& e, SoakReport& report) : engine_(&e), report_(report) {
    start_ = BalanceMemory::shared.balance;
    freeSpins_ = slot::Slot::shared.FSCount;
    prev_ = BalanceMemory::shared.balance;
    shown_.reserve(32);
    amounts_.reserve(64);
    prevAmounts_.reserve(64);
    prevShown_.reserve(32);
    outcome_.reserve(16);
    prevOutcome_.reserve(16);
}

double MoneyWatch::slack(double a, double b) {
    const double m = std::max({std::fabs(a), std::fabs(b), 1.0});
    return 4 * m * 6e-8 + 1e-6;  // a few float steps of the larger amount
}

void MoneyWatch::observe() {
    ++report_.frames;
    platform::Scene* s = engine_->scene();
    const uint32_t serial = s ? s->serial() : 0;
    const bool switched = serial != serial_;
    const float b = BalanceMemory::shared.balance;
    if (!std::isfinite(b)) fault(fmt::format("balance is {}", b));
    else if (b < 0) fault(fmt::format("balance {} is below zero", b));

    watchFreeSpins(s);
    // The profile's button empties the play history: it is compared from there on.
    if (const uint64_t plays = engine_->history().count(); plays < plays_) {
        gameNet_ = gameTolerance_ = 0;
        sceneNet_.clear();
        historyNet_.clear();
        plays_ = plays;
    } else {
        plays_ = plays;
    }

    std::string why;
    if (switched) {
        // A switch happens at the end of a frame that ran in the scene before it, so the
        // old scene may explain the change (its last stake, its rounding, the win a machine
        // paid as it went); else the new one.
        // The lobby opening may round the balance to cents in that same frame.
        switchSlack_ = 0;
        if (s)
            for (platform::Component* c : s->components())
                if (dynamic_cast<BalanceMemory*>(c)) switchSlack_ = 0.0051;
        if (std::isfinite(b)) why = explain(b);
        switchSlack_ = 0;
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
    prevOutcome_.swap(outcome_);
    prevJackpots_.swap(jackpots_);
    prevChips_ = blackjack::Game::shared.chips;
    prevChips2_ = blackjack::Game::shared.chips2;
}

void MoneyWatch::watchFreeSpins(platform::Scene* s) {
    const int freeSpins = slot::Slot::shared.FSCount;
    if (freeSpins > freeSpins_) {
        // Won by the spin that just ended. A run already going (its last spin turns with the
        // count at 0, its win still to come) keeps the stake it was won at.
        if (freeSpins_ == 0 && pendingFreeSpins_ == 0) {
            runStake_ = openStake_;
            runWins_ = 0;
            runSetAside_ = false;
            if (runStake_ <= 0) fault(fmt::format("{} free spins were won with no stake open", freeSpins));
        }
    } else if (freeSpins < freeSpins_) {
        pendingFreeSpins_ += freeSpins_ - freeSpins;
        // Read now: the machine may be gone by the time its win is paid (leaving it
        // completes the count).
        double unit = 0;
        if (s)
            for (platform::Component* c : s->components())
                if (kindOf(c) == Kind::machine) unit = std::max(unit, unitPayOf(*static_cast<slot::Slot*>(c)));
        // A machine whose pays cannot be read (none in the scene) is held to a thousand.
        freeSpinBound_ = runStake_ * (unit > 0 ? unit : 1000);
    }
    freeSpins_ = freeSpins;
}

void MoneyWatch::topUp(float amount) {
    BalanceMemory::shared.balance += amount;
    // Stored too, as the game would: the lobby reads the balance back from the store.
    engine_->prefs().setFloat("Balance", BalanceMemory::shared.balance);
    entry(BalanceMemory::shared.balance - prev_, slack(prev_, BalanceMemory::shared.balance), false);
    prev_ = BalanceMemory::shared.balance;
}

// The rounds played since the last restart, checked again from their seeds by the same code
// and the games' rules as `casino verify`: the latest ones the history keeps in memory, which is all of them
// unless an episode played more than that.
void MoneyWatch::verifyRounds(platform::Engine& e) {
    const platform::History& h = e.history();
    if (h.count() < playsVerified_) playsVerified_ = 0;  // cleared from the profile tab
    const uint64_t fresh = std::min<uint64_t>(h.count() - playsVerified_, h.recentCount());
    for (size_t i = h.recentCount() - static_cast<size_t>(fresh); i < h.recentCount(); ++i) {
        const platform::PlayRecord& p = h.recent(i);
        if (p.round < 0) {
            // Only a play that drew nothing of its own may lack its round: a round left open
            // (lost), a run of free spins cut off before its first spin, or one cut off
            // before it spun again after another game's stake set its round aside.
            const bool cutOffUnspun = (p.win == 0 || runSetAside_) && p.outcome.ends_with(", cut off");
            if (p.outcome != "left mid-round" && !cutOffUnspun)
                fault(fmt::format("{} recorded a play ('{}') with no round", p.scene, p.outcome));
            continue;
        }
        const rounds::Check c = app::checkRound(p, rounds::secretFor(p.serverHash));
        if (c.result == rounds::CheckResult::fails)
            fault(fmt::format("{} round {} ('{}') does not verify: {}", p.scene, p.round, p.outcome, c.line));
        else if (c.result == rounds::CheckResult::matches) ++report_.roundsVerified;
    }
    playsVerified_ = h.count();
}

void MoneyWatch::restarted(platform::Engine& e, float stored) {
    engine_ = &e;
    // The new process starts with no free spins, and a spin cut off by the end pays nothing.
    const long runLeft = freeSpins_ + pendingFreeSpins_;
    freeSpins_ = slot::Slot::shared.FSCount;
    pendingFreeSpins_ = 0;
    runStake_ = 0;
    const float b = BalanceMemory::shared.balance;
    // The lobby may have rounded what it read to whole cents.
    const double tol = tolerance_ + 0.0051;
    if (!(std::fabs(stored - expected()) <= tol))
        fault(fmt::format("after a restart the stored balance is {} but the start and the ledger make {}", stored,
                          expected()));
    else if (!(std::fabs(b - expected()) <= tol))
        fault(fmt::format("after a restart the balance is {} but the start and the ledger make {}", b, expected()));
    plays_ = e.history().count();
    double net = 0;
    std::string scenes;  // where the two part, for the report
    for (const auto& [scene, t] : e.history().totals()) {
        net += t.won - t.staked;
        const auto seen = historyNet_.find(scene);
        const double change = t.won - t.staked - (seen == historyNet_.end() ? 0.0 : seen->second);
        const auto booked = sceneNet_.find(scene);
        const double ledger = booked == sceneNet_.end() ? 0.0 : booked->second;
        if (std::fabs(change - ledger) > 1e-2) {
            scenes += fmt::format(" {} {:+} in the history, {:+} booked; its last plays:", scene, change, ledger);
            int shown = 0;
            for (size_t i = e.history().recentCount(); i-- > 0 && shown < 6;)
                if (const platform::PlayRecord& p = e.history().recent(i); p.scene == scene) {
                    scenes += fmt::format(" [{} {} '{}']", p.stake, p.win, p.outcome);
                    ++shown;
                }
        }
        historyNet_[scene] = t.won - t.staked;
    }
    verifyRounds(e);
    runSetAside_ = false;
    for (const auto& [scene, booked] : sceneNet_)
        if (!e.history().totals().contains(scene) && std::fabs(booked) > 1e-2)
            scenes += fmt::format(" {} not in the history, {:+} booked;", scene, booked);
    sceneNet_.clear();
    // A run of free spins is one play, recorded when its last spin ends or, when the end of
    // the process cuts it off (the count is the process's), at exit with what it paid: the
    // history holds its wins either way, so the check below takes no excuse for it.
    if (runWins_ > 0 && runLeft > 0) ++report_.openRuns;
    runWins_ = 0;
    if (!(std::fabs(net - gameNet_) <= gameTolerance_ + 1e-2))
        fault(fmt::format("after a restart the play history's wins less stakes make {} but the ledger's {}:{}", net,
                          gameNet_, scenes));
    // Each process is compared on its own from here.
    resync(b);
    gameNet_ = net;
    gameTolerance_ = 0;
    enterScene(e.scene());
    collectShown(e.scene());
    prev_ = b;
}

void MoneyWatch::enterScene(platform::Scene* s) {
    serial_ = s ? s->serial() : 0;
    scene_ = s ? s->name() : std::string();
    // Leaving forfeits: a stake does not travel to the next scene, nor a free spin's win
    // (a machine left mid-count has paid it in the frame of the switch).
    openStake_ = 0;
    pendingFreeSpins_ = 0;
    lastBet_ = *platform::Locale::parseEnUs(kDefaultBetText);
    prevShown_.clear();
    prevAmounts_.clear();
    prevOutcome_.clear();
    prevJackpots_.clear();
    parsed_.clear();
    field_ = nullptr;
    rounds_ = false;
    table_ = scene_ == "GameScene";
    // Once seen, for the rest of the visit: a machine taken away mid-count pays as it goes.
    machines_ = false;
    tableStake_ = tablePaid_ = 0;
    if (!s) return;
    if (platform::GameObject* f = s->find("InpField")) field_ = f->get<platform::InputField>();
    for (platform::Component* c : s->components())
        if (dynamic_cast<BalanceMemory*>(c)) rounds_ = true;
}

std::string MoneyWatch::explain(float b) {
    Change c{static_cast<double>(b) - static_cast<double>(prev_), slack(prev_, b) + switchSlack_, {}};
    for (const NamedRule& r : kRules) {
        switch ((this->*r.rule)(c)) {
            case Verdict::next:
                continue;
            case Verdict::booked:
                return {};
            case Verdict::fault:
                return c.fault.empty() ? fmt::format("the {} rule refused {}", r.name, c.delta) : c.fault;
        }
    }
    return fmt::format("nothing explains a change of {}", c.delta);
}

void MoneyWatch::entry(double amount, double tol, bool game) {
    ledger_ += amount;
    tolerance_ += tol;
    if (game) {
        sceneNet_[scene_] += amount;
        gameNet_ += amount;
        gameTolerance_ += tol;
    }
    if (booked_.size() == 6) booked_.pop_front();
    booked_.push_back(fmt::format("{:+} at frame {} in {}", amount, report_.frames, scene_));
    const float b = BalanceMemory::shared.balance;
    if (std::fabs(b - expected()) > tolerance_ + 1e-3) {
        fault(fmt::format("balance {} but the start and the ledger make {}", b, expected()));
        resync(b);
    }
}

void MoneyWatch::stake(double amount, double tol) {
    ++report_.rounds;
    report_.staked += amount;
    // A round settles by a credit or by nothing at all (a loss): a new stake means the
    // round before it was lost, and a free spin taken before it has paid what it would.
    openStake_ = amount;
    pendingFreeSpins_ = 0;
    if (freeSpins_ > 0) runSetAside_ = true;
    entry(-amount, tol);
}

void MoneyWatch::win(double amount, double tol) {
    ++report_.wins;
    report_.paid += amount;
    entry(amount, tol);
}

/// After a fault, the ledger starts again from the balance so that one fault is reported once.
void MoneyWatch::resync(float b) {
    ledger_ = static_cast<double>(b) - start_;
    tolerance_ = 0;
    openStake_ = 0;
}

void MoneyWatch::fault(std::string what) {
    ++report_.faultCount;
    if (report_.faults.size() < 20) {
        report_.faults.push_back(fmt::format("scene {} frame {}: {}", scene_, report_.frames, what));
        for (const std::string& b : booked_) report_.faults.back() += "\n      booked " + b;
        if (trail) report_.faults.back() += trail();
    }
}

namespace {

/// The last number in a label ("19.40", "WIN 22", "BET: 5"), if any.
std::optional<float> lastNumber(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(text[end - 1])) == 0) --end;
    if (end == 0) return std::nullopt;
    size_t begin = end;
    while (begin > 0 && (std::isdigit(static_cast<unsigned char>(text[begin - 1])) != 0 || text[begin - 1] == '.'))
        --begin;
    return platform::Locale::parseEnUs(text.substr(begin, end - begin));
}

bool underBetPanel(const platform::GameObject& o) {
    for (const platform::GameObject* p = &o; p; p = p->parent())
        if (p->name() == "BetPanel") return true;
    return false;
}

}  // namespace

/// Multipliers on active labels ("x1.94"), outside the bet panel whose "x2" is a button;
/// plain amounts; slider chances; the machines and their jackpots; the round's outcome.
void MoneyWatch::collectShown(platform::Scene* s) {
    shown_.clear();
    amounts_.clear();
    chances_.clear();
    jackpots_.clear();
    hasOutcome_ = outcomeOf(scene_, outcome_);
    if (!s) return;
    for (platform::Component* c : s->components()) {
        const Kind kind = kindOf(c);
        if (kind == Kind::slider) {
            if (auto* sl = static_cast<platform::Slider*>(c); sl->value() > 0) chances_.push_back(sl->value());
            continue;
        }
        if (kind == Kind::credits) {
            machines_ = true;
            continue;
        }
        if (kind == Kind::jackpots) {
            const auto& j = static_cast<slot::Scatters*>(c)->scatters;
            jackpots_.insert(jackpots_.end(), j.begin(), j.end());
            continue;
        }
        if (kind != Kind::text) continue;
        auto* t = static_cast<platform::Text*>(c);
        if (!c->gameObject().activeInHierarchy()) continue;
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

// ---------------------------------------------------------------- the rules

MoneyWatch::Verdict MoneyWatch::unchanged(Change& c) {
    // Not with the slack of a lobby opening: what it rounds is booked as rounding.
    return std::fabs(c.delta) <= c.tol - switchSlack_ ? Verdict::booked : Verdict::next;
}

MoneyWatch::Verdict MoneyWatch::lobbyRounding(Change& c) {
    if (!inLobby() || std::fabs(c.delta) > 0.005 + c.tol) return Verdict::next;
    entry(c.delta, c.tol, false);
    return Verdict::booked;
}

MoneyWatch::Verdict MoneyWatch::firstRunGrant(Change& c) {
    if (!inLobby() || granted_ || std::fabs(c.delta - 1000) > c.tol) return Verdict::next;
    granted_ = true;
    entry(1000, c.tol, false);
    return Verdict::booked;
}

MoneyWatch::Verdict MoneyWatch::table(Change& c) {
    if (!table_) return Verdict::next;
    const auto& t = blackjack::Game::shared;
    const double hands[] = {static_cast<double>(prevChips_), static_cast<double>(prevChips2_),
                            static_cast<double>(t.chips), static_cast<double>(t.chips2)};
    if (c.delta < 0) {
        bool ok = false;
        for (double chip = 1; chip <= 1e9 && !ok; chip *= 10) ok = std::fabs(-c.delta - chip) <= c.tol;
        for (double h : hands) ok = ok || (h > 0 && std::fabs(-c.delta - h) <= c.tol);
        if (!ok) {
            c.fault = fmt::format("a table stake of {} is neither a chip nor a hand's stake", -c.delta);
            return Verdict::fault;
        }
        if (tablePaid_ > 0) tableStake_ = tablePaid_ = 0;  // a new round
        tableStake_ += -c.delta;
        stake(-c.delta, c.tol);
        return Verdict::booked;
    }
    // A doubled hand pays on twice its stake, and its stake may be cleared in that frame.
    for (double h : hands)
        for (double k : {1.0, 2.0, 2.5, 4.0})
            if (h > 0 && std::fabs(c.delta - h * k) <= c.tol) {
                if (tablePaid_ + c.delta > 2.5 * tableStake_ + c.tol) {
                    c.fault = fmt::format("the table paid {} on {} staked", tablePaid_ + c.delta, tableStake_);
                    return Verdict::fault;
                }
                tablePaid_ += c.delta;
                win(c.delta, c.tol);
                return Verdict::booked;
            }
    c.fault = fmt::format("a table credit of {} is no multiple of a hand's stake {} / {}", c.delta, hands[0], hands[1]);
    return Verdict::fault;
}

MoneyWatch::Verdict MoneyWatch::freeSpin(Change& c) {
    if (!machines_ || c.delta <= 0 || pendingFreeSpins_ <= 0) return Verdict::next;
    const auto jackpot = [&](const std::vector<int>& list) {
        return std::any_of(list.begin(), list.end(), [&](int j) { return j > 0 && std::fabs(c.delta - j) <= c.tol; });
    };
    if (c.delta > freeSpinBound_ + c.tol && !jackpot(prevJackpots_) && !jackpot(jackpots_)) {
        c.fault = fmt::format("a free spin paid {}, but one won at a stake of {} pays at most {} here", c.delta,
                              runStake_, freeSpinBound_);
        return Verdict::fault;
    }
    --pendingFreeSpins_;
    ++report_.freeSpinWins;
    runWins_ += c.delta;
    win(c.delta, c.tol);
    return Verdict::booked;
}

MoneyWatch::Verdict MoneyWatch::meter(Change& c) {
    if (field_ || !machines_) return Verdict::next;
    // A scene with a meter of its own (the slots: lines times the bet per line, the win
    // meter): a stake or a win is an amount a label shows, on that frame or the one before.
    const double amount = std::fabs(c.delta);
    for (const std::vector<float>* list : {&prevAmounts_, &amounts_})
        for (float shownAmount : *list)
            if (std::fabs(amount - shownAmount) <= 0.011 + c.tol) {
                if (c.delta < 0) stake(amount, 0.011 + c.tol);
                else win(amount, 0.011 + c.tol);
                return Verdict::booked;
            }
    return Verdict::next;
}

MoneyWatch::Verdict MoneyWatch::unshownMachine(Change& c) {
    if (field_ || !machines_) return Verdict::next;
    // The example machines show no meter at all: their stakes are taken as they come
    // (counted apart) and their wins bounded by a thousand times the last stake.
    const double amount = std::fabs(c.delta);
    if (c.delta < 0) {
        ++report_.unshown;
        stake(amount, c.tol);
        return Verdict::booked;
    }
    if (openStake_ > 0 && c.delta <= 1000 * openStake_) {
        ++report_.unshown;
        win(amount, c.tol);
        return Verdict::booked;
    }
    return Verdict::next;
}

MoneyWatch::Verdict MoneyWatch::fieldStake(Change& c) {
    if (c.delta >= 0) return Verdict::next;
    if (std::fabs(-c.delta - lastBet_) <= c.tol) {
        stake(lastBet_, c.tol);
        return Verdict::booked;
    }
    c.fault = fmt::format("a debit of {} is not the bet {} the field showed", -c.delta, lastBet_);
    return Verdict::fault;
}

MoneyWatch::Verdict MoneyWatch::bonus(Change& c) {
    if (field_) return Verdict::next;
    for (float amount : kBonusAmounts)
        if (std::fabs(c.delta - amount) <= c.tol) {
            ++report_.bonuses;
            entry(amount, c.tol, false);
            return Verdict::booked;
        }
    c.fault = fmt::format("a credit of {} in a scene without a bet is no bonus amount", c.delta);
    return Verdict::fault;
}

MoneyWatch::Verdict MoneyWatch::netWin(Change& c) {
    // The dice's "Less" and "More" credit the net of a win and take nothing: the win label
    // showed the gross.
    for (float shownAmount : amounts_) {
        const double net = static_cast<double>(shownAmount) - lastBet_;
        // The label shows one decimal ("#.#"): the gross is within 0.05 of it.
        if (net > 0 && std::fabs(c.delta - net) <= 0.051 + c.tol) {
            ++report_.rounds;
            ++report_.wins;
            report_.staked += lastBet_;
            report_.paid += shownAmount;
            entry(net, 0.051 + c.tol);
            return Verdict::booked;
        }
    }
    return Verdict::next;
}

MoneyWatch::Verdict MoneyWatch::openStakeNeeded(Change& c) {
    if (openStake_ > 0) return Verdict::next;
    c.fault = fmt::format("a credit of {} with no stake open", c.delta);
    return Verdict::fault;
}

MoneyWatch::Verdict MoneyWatch::stakeBack(Change& c) {
    if (std::fabs(c.delta - openStake_) > c.tol) return Verdict::next;
    win(openStake_, c.tol);
    openStake_ = 0;
    return Verdict::booked;
}

MoneyWatch::Verdict MoneyWatch::outcome(Change& c) {
    if (!hasOutcome_) return Verdict::next;
    // Read on the frame of the credit or the one before: a round may end (and its state
    // clear) in the frame that pays it. The pay is a float product: a few float steps.
    for (const std::vector<float>* list : {&prevOutcome_, &outcome_})
        for (float m : *list) {
            const double expected = static_cast<double>(static_cast<float>(openStake_) * m);
            if (std::fabs(c.delta - expected) <= c.tol + slack(expected, 0)) {
                win(c.delta, c.tol + slack(expected, 0));
                openStake_ = 0;
                return Verdict::booked;
            }
        }
    std::string own;
    for (float m : prevOutcome_) own += fmt::format(" x{}", m);
    for (float m : outcome_) own += fmt::format(" x{}", m);
    c.fault = fmt::format("a credit of {} on a stake of {} is not what the round's outcome pays:{} ({})", c.delta,
                          openStake_, own.empty() ? " nothing" : own, outcomeState(scene_));
    return Verdict::fault;
}

MoneyWatch::Verdict MoneyWatch::shownMultiplier(Change& c) {
    // The multiplier shown is rounded to cents of a unit: the true one is within 0.005.
    const double allowance = openStake_ * 0.00501 + c.tol;
    for (const std::vector<float>* list : {&prevShown_, &shown_})
        for (float m : *list) {
            const double expected = openStake_ * m;
            if (std::fabs(c.delta - expected) <= allowance) {
                win(expected, allowance);
                openStake_ = 0;
                return Verdict::booked;
            }
        }
    return Verdict::next;
}

MoneyWatch::Verdict MoneyWatch::sliderChance(Change& c) {
    // A chance on a slider prices a win at 100 / chance; the chance may move in the frame of
    // the roll, so the check is the bound the smallest chance gives.
    if (chances_.empty()) return Verdict::next;
    const float least = *std::min_element(chances_.begin(), chances_.end());
    const double bound = openStake_ * 100.0 / std::max(least, 0.01f) + c.tol;
    if (c.delta <= bound) {
        win(c.delta, c.tol);
        openStake_ = 0;
        return Verdict::booked;
    }
    c.fault =
        fmt::format("a credit of {} on a stake of {} is beyond what a chance of {} pays", c.delta, openStake_, least);
    return Verdict::fault;
}

MoneyWatch::Verdict MoneyWatch::unexplained(Change& c) {
    std::string shown;
    for (float m : prevShown_) shown += fmt::format(" x{}", m);
    c.fault = fmt::format("a credit of {} on a stake of {} matches no multiplier shown:{}", c.delta, openStake_, shown);
    return Verdict::fault;
}

// ---------------------------------------------------------------- the soak

namespace {

platform::testing::HarnessOptions soakOptions(uint64_t seed, std::string dataDir) {
    platform::testing::HarnessOptions o = gameOptions(std::move(dataDir), seed);
    auto base = o.install;
    o.install = [base](platform::Engine& e) {
        base(e);
        e.registry().add(std::string(kEmptyScene), 999, [](platform::Scene&) {});
    };
    return o;
}

// Texts a player might leave in a field: good bets, too big, too small, not numbers.
constexpr std::string_view kTexts[] = {
    "10",  "1.00",  "0.5",         "2.25", "100", "25.50",   "0.01", "0",    "-5",    "",    "abc", "1e40",  "nan",
    "inf", "1,000", "99999999999", "5e-3", " 7 ", "3.14159", "-0",   "0x10", "12abc", "1e3", "50",  "0.009",
};

/// The controls that start, play or settle a round in the games.
constexpr std::string_view kPlayControls[] = {
    "PlayBig", "take", "buttonPlay", "spinbut", "btnDeal",   "Less",        "More",
    "Eq",      "OddB", "Even",       "LessB",   "buttonHit", "buttonStand", "buttonDouble",
};

}  // namespace

Soak::Soak(SoakOptions options) : options_(std::move(options)), rng_(options_.seed) {
    if (options_.restartEachEpisode) dir_ = std::make_unique<PersistentDir>();
    harness_ = std::make_unique<Harness>(soakOptions(options_.seed, dir_ ? dir_->str() : std::string()));
    harness_->ads().interstitialLoaded = true;
    watch_ = std::make_unique<MoneyWatch>(harness_->engine(), report_);
    watch_->trail = [this] {
        std::string t;
        for (const std::string& l : recent_) t += "\n      after " + l;
        // What the game itself said last: most faults are read from these.
        const auto& lines = harness_->engine().log.lines();
        for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
            t += "\n      log: " + lines[i].text;
        return t;
    };
    if (options_.scenes.empty()) {
        for (std::string& n : harness_->engine().registry().names())
            if (n != kEmptyScene) options_.scenes.push_back(std::move(n));
    }
}

Soak::~Soak() {
    // The harness goes before the folder it writes to.
    harness_.reset();
    dir_.reset();
}

SoakReport Soak::run() {
    load("Main");
    const long limit = std::max(options_.maxInputs, options_.rounds * 200);
    while (report_.rounds < options_.rounds && report_.inputs < limit) episode();
    return report_;
}

void Soak::note(std::string what) {
    if (recent_.size() == 12) recent_.pop_front();
    recent_.push_back(fmt::format("{} in {} (balance {})", what, sceneName(), BalanceMemory::shared.balance));
}

std::string Soak::sceneName() {
    platform::Scene* s = harness_->engine().scene();
    return s ? s->name() : std::string();
}

void Soak::frame() {
    harness_->frames(1);
    watch_->observe();
}

void Soak::load(std::string_view scene) {
    note(fmt::format("load {}", scene));
    harness_->load(scene);
    watch_->observe();
}

void Soak::episode() {
    ++report_.episodes;
    const std::string& scene = options_.scenes[static_cast<size_t>(pick(static_cast<int>(options_.scenes.size())))];
    fund();
    load(scene);
    const int inputs = 20 + pick(100);
    for (int i = 0; i < inputs && report_.rounds < options_.rounds; ++i) input();
    leave();
    if (report_.episodes % 8 == 0) checkNothingOutlivesItsScene();
    if (options_.restartEachEpisode) restart();
}

/// Money for the next episode: now and then a low balance (a few coins, less than a bet,
/// nothing at all), where refusals and all-in stakes happen, and a low balance is not always
/// topped up.
void Soak::fund() {
    const float b = BalanceMemory::shared.balance;
    if (b < 200) {
        // Mostly a top-up; otherwise the player goes on with what is left, even nothing.
        if (chance(70)) watch_->topUp(1000 - b);
    } else if (chance(15)) {
        constexpr float kLow[] = {0.01f, 0.5f, 1, 2.5f, 9.99f, 10, 25};
        watch_->topUp(kLow[pick(static_cast<int>(std::size(kLow)))] - b);
    }
    if (BalanceMemory::shared.balance < 50) ++report_.lowEpisodes;
}

/// Ends the process (its class-level state gone, its files flushed) and starts a new one on
/// the same folder, which must hold what the ledger says.
void Soak::restart() {
    // The lobby settles a round left open, as a player's next visit would.
    if (sceneName() != "Main") load("Main");
    frame();
    harness_.reset();
    harness_ =
        std::make_unique<Harness>(soakOptions(options_.seed + static_cast<uint64_t>(++report_.restarts), dir_->str()));
    harness_->ads().interstitialLoaded = true;
    const float stored = harness_->prefs().getFloat("Balance", std::nanf(""));
    note("restart");
    harness_->load("Main");
    watch_->restarted(harness_->engine(), stored);
}

/// One random input to whatever scene is showing now.
void Soak::input() {
    ++report_.inputs;
    platform::Scene* s = harness_->engine().scene();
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
            // A limit or a cool-off set on the settings page would refuse every bet for the
            // rest of the soak; the limits have tests of their own.
            if (o->name() == limits::kSettingsButton) return frame();
            // Auto-play's rounds come in the frames between inputs, where the ledger expects
            // none; auto-play has tests of its own, which check its rounds against tapped ones.
            if (o->name() == kit::kAutoButton) return frame();
            const std::string path = o->path();
            const int how = pick(100);
            note(fmt::format("{} {}", how < 90 ? "tap" : how < 95 ? "press" : "release", path));
            if (how < 90) harness_->tap(path);
            else if (how < 95) harness_->press(path);
            else harness_->release(path);
            watch_->observe();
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
            harness_->back();
            watch_->observe();
        } else {
            load(options_.scenes[static_cast<size_t>(pick(static_cast<int>(options_.scenes.size())))]);
        }
    } catch (const platform::testing::HarnessError&) {
        // An input the harness refuses (an object gone mid-frame) is just not sent.
    }
}

void Soak::collectTouchable(platform::Scene& s) {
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

void Soak::collectFields(platform::Scene& s) {
    fields_.clear();
    for (platform::Component* c : s.components())
        if (auto* f = dynamic_cast<platform::InputField*>(c); f && c->gameObject().activeInHierarchy())
            fields_.push_back(f);
}

/// Every scene but the lobby can be left by the back key or its back button within a few
/// seconds, whatever state the inputs left it in.
void Soak::leave() {
    const std::string from = sceneName();
    if (from == "Main" || from == "Start") return;
    const uint32_t serial = harness_->engine().scene()->serial();
    auto left = [&] { return harness_->engine().scene() && harness_->engine().scene()->serial() != serial; };
    harness_->back();
    watch_->observe();
    for (int k = 0; k < 300 && !left(); ++k) frame();
    if (!left()) {
        if (platform::GameObject* b = harness_->tryObject("BackButton"); b && b->activeInHierarchy()) {
            try {
                harness_->tap("BackButton");
                watch_->observe();
            } catch (const platform::testing::HarnessError&) {
            }
            for (int k = 0; k < 300 && !left(); ++k) frame();
        }
    }
    if (!left()) stuck(fmt::format("scene {} cannot be left by the back key or its back button", from));
}

void Soak::checkNothingOutlivesItsScene() {
    load(kEmptyScene);
    frame();
    auto& e = harness_->engine();
    if (e.routines.size() != 0 || e.tweens.active() != 0)
        stuck(fmt::format("{} routines and {} tweens run on in an empty scene", e.routines.size(), e.tweens.active()));
}

void Soak::stuck(std::string what) {
    ++report_.faultCount;
    if (report_.faults.size() < 20) report_.faults.push_back(std::move(what));
}

}  // namespace casino::testing
