#include "core/history/recorder.h"

#include <fmt/format.h>

#include "core/history/play_stats.h"
#include "core/limits/limits.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "platform/engine.h"
#include "platform/history.h"

namespace casino::history {

Recorder::Shared Recorder::shared{};

void Recorder::Shared::reset() {
    openScene.clear();
    openStake = 0;
    open = false;
    scratch = platform::PlayRecord{};
}

namespace {

std::vector<TheoreticalReturn>& table() {
    Recorder::Shared& t = Recorder::shared;
    if (!t.returnsAsked && t.returnsProvider) {
        t.returns = t.returnsProvider();
        t.returnsAsked = true;
    }
    return t.returns;
}

}  // namespace

void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome) {
    recordPlay(scene, stake, win, outcome, BalanceMemory::shared.balance);
}

void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome, float balanceAfter) {
    bool roundEnds = true;
    if (Recorder::Shared& o = Recorder::shared; o.open && o.openScene == scene) {
        // A hand of a split round settles part of the stake; the other hand's stays open.
        o.openStake -= stake;
        if (stake <= 0 || o.openStake < 0.005f) o.open = false;
        roundEnds = !o.open;
    }
    if (!platform::Engine::exists()) return;
    limits::notePlay(stake, win);
    auto& e = platform::engine();
    platform::PlayRecord& play = Recorder::shared.scratch;
    play.time = (e.clock.utcNow() - platform::kUnixEpochTicks) / (platform::kTicksPerSecond / 1000);
    play.scene.assign(scene);
    play.stake = stake;
    play.win = win;
    play.balance = balanceAfter;
    play.outcome.assign(outcome);
    rounds::note(play, roundEnds);
    e.history().record(play);
    noteRecorded(play);
}

namespace {

// Called with no play left open: a round still open then is a run of free spins waiting in a
// machine the player left, and its draws are not the new play's; or one that `scene`'s own
// game opened for this stake when it drew what the player bets on, which the stake joins.
void beginOwnRound(std::string_view scene) {
    if (rounds::heldFor(scene)) {
        rounds::joinHeld();
        return;
    }
    if (rounds::open()) rounds::setAside();
    rounds::begin();
}

}  // namespace

void stakeTaken(std::string_view scene, float stake) {
    settleLeftPlay();
    Recorder::Shared& o = Recorder::shared;
    o.openScene.assign(scene);
    o.openStake = stake;
    o.open = true;
    // The round's values start with its stake: nothing drawn before it belongs to it, unless
    // the game opened the round for it.
    beginOwnRound(scene);
}

void openRound() {
    settleLeftPlay();
    beginOwnRound({});
}

void stakeRaised(std::string_view scene, float extra) {
    if (Recorder::Shared& o = Recorder::shared; o.open && o.openScene == scene) o.openStake += extra;
}

void settleLeftPlay() {
    Recorder::Shared& o = Recorder::shared;
    if (!o.open) return;
    o.open = false;
    recordPlay(o.openScene, o.openStake, 0, "left mid-round");
}

void forgetOpenPlay() { Recorder::shared.open = false; }

// ---------------------------------------------------------------- an open run of free spins

OpenRun::Shared OpenRun::shared{};

void runGoing(std::string_view scene, float won, float balanceAfter) {
    OpenRun::Shared& r = OpenRun::shared;
    r.scene.assign(scene);
    r.won = won;
    r.balance = balanceAfter;
    r.open = true;
}

void runEnded() { OpenRun::shared.open = false; }

void settleAtExit() {
    settleLeftPlay();
    OpenRun::Shared& r = OpenRun::shared;
    if (!r.open) return;
    r.open = false;
    recordPlay(r.scene, 0, r.won, fmt::format("free spins, won {}, cut off", r.won), r.balance);
}

void setTheoreticalReturns(std::function<std::vector<TheoreticalReturn>()> provider) {
    Recorder::Shared& t = Recorder::shared;
    // The same provider comes with every install of the process: keep what it gave.
    if (t.returnsProvider) return;
    t.returnsProvider = std::move(provider);
}

const std::vector<TheoreticalReturn>& theoreticalReturns() { return table(); }

const TheoreticalReturn* theoreticalReturn(std::string_view scene) {
    for (const TheoreticalReturn& r : table())
        if (r.scene == scene) return &r;
    return nullptr;
}

}  // namespace casino::history
