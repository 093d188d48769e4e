#include "core/history/recorder.h"

#include "core/wallet/balance_memory.h"
#include "platform/engine.h"
#include "platform/history.h"

namespace casino::history {

namespace {

std::vector<TheoreticalReturn>& table() {
    static std::vector<TheoreticalReturn> t;
    return t;
}

}  // namespace

void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome) {
    if (!platform::Engine::exists()) return;
    auto& e = platform::engine();
    // One scratch record: its strings keep their buffers from play to play.
    static platform::PlayRecord play;
    play.time = (e.clock.utc_now() - platform::kUnixEpochTicks) / (platform::kTicksPerSecond / 1000);
    play.scene.assign(scene);
    play.stake = stake;
    play.win = win;
    play.balance = BalanceMemory::shared.balance;
    play.outcome.assign(outcome);
    e.history().record(play);
}

void setTheoreticalReturns(std::vector<TheoreticalReturn> t) { table() = std::move(t); }

const std::vector<TheoreticalReturn>& theoreticalReturns() { return table(); }

const TheoreticalReturn* theoreticalReturn(std::string_view scene) {
    for (const TheoreticalReturn& r : table())
        if (r.scene == scene) return &r;
    return nullptr;
}

}  // namespace casino::history
