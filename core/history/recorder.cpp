#include "core/history/recorder.h"

#include "core/wallet/balance_memory.h"
#include "platform/engine.h"
#include "platform/history.h"

namespace casino::history {

namespace {

struct Table {
    std::function<std::vector<TheoreticalReturn>()> provider;
    std::vector<TheoreticalReturn> rows;
    bool asked = false;
};

Table& state() {
    static Table t;
    return t;
}

std::vector<TheoreticalReturn>& table() {
    Table& t = state();
    if (!t.asked && t.provider) {
        t.rows = t.provider();
        t.asked = true;
    }
    return t.rows;
}

struct OpenPlay {
    std::string scene;
    float stake = 0;
    bool open = false;
};

OpenPlay& openPlay() {
    static OpenPlay p;
    return p;
}

}  // namespace

void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome) {
    recordPlay(scene, stake, win, outcome, BalanceMemory::shared.balance);
}

void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome, float balanceAfter) {
    if (OpenPlay& o = openPlay(); o.open && o.scene == scene) {
        // A hand of a split round settles part of the stake; the other hand's stays open.
        o.stake -= stake;
        if (stake <= 0 || o.stake < 0.005f) o.open = false;
    }
    if (!platform::Engine::exists()) return;
    auto& e = platform::engine();
    // One scratch record: its strings keep their buffers from play to play.
    static platform::PlayRecord play;
    play.time = (e.clock.utc_now() - platform::kUnixEpochTicks) / (platform::kTicksPerSecond / 1000);
    play.scene.assign(scene);
    play.stake = stake;
    play.win = win;
    play.balance = balanceAfter;
    play.outcome.assign(outcome);
    e.history().record(play);
}

void stakeTaken(std::string_view scene, float stake) {
    settleLeftPlay();
    OpenPlay& o = openPlay();
    o.scene.assign(scene);
    o.stake = stake;
    o.open = true;
}

void stakeRaised(std::string_view scene, float extra) {
    if (OpenPlay& o = openPlay(); o.open && o.scene == scene) o.stake += extra;
}

void settleLeftPlay() {
    OpenPlay& o = openPlay();
    if (!o.open) return;
    o.open = false;
    recordPlay(o.scene, o.stake, 0, "left mid-round");
}

void forgetOpenPlay() {
    openPlay().open = false;
}

void setTheoreticalReturns(std::function<std::vector<TheoreticalReturn>()> provider) {
    Table& t = state();
    // The same provider comes with every install of the process: keep what it gave.
    if (t.provider) return;
    t.provider = std::move(provider);
}

const std::vector<TheoreticalReturn>& theoreticalReturns() {
    return table();
}

const TheoreticalReturn* theoreticalReturn(std::string_view scene) {
    for (const TheoreticalReturn& r : table())
        if (r.scene == scene) return &r;
    return nullptr;
}

}  // namespace casino::history
