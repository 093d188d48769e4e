#include "games/slot/scene/scatters.h"

#include <string>

#include "core/store_keys.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/names.h"
#include "platform/engine.h"

namespace casino::slot {

namespace {
constexpr std::array<int, 3> kStart{1000, 10000, 100000};

bool valid(int i) { return i >= 0 && i < 3; }
}  // namespace

void Scatters::start() {
    auto& e = platform::engine();
    auto it = e.generators.find(kTickerGenerator);
    if (it == e.generators.end()) it = e.generators.emplace(std::string(kTickerGenerator), platform::Random{}).first;
    ticker = &it->second;
    // How many frames pass, and so how many ticks, depends on the player's pace and on quick
    // play: a round's record keeps none of them, and values a script queued stay queued.
    ticker->keepOutOfRounds();
    ticker->seed(e.clockSeed());
    if (platform::GameObject* o = scene().find(kThemedSlot)) slot = o->get<Slot>();
    auto& prefs = e.prefs();
    const bool persistant = slot && slot->refs.credits && slot->refs.credits->persistant;
    for (size_t i = 0; i < 3; ++i) {
        scatters[i] = persistant ? prefs.getInt(keys::kScatters[i], kStart[i]) : kStart[i];
        scatterResets[i] = kStart[i];
    }
}

void Scatters::update() {
    if (!ticker) return;
    if (ticker->range(1, 10000) > 9950) ++scatters[static_cast<size_t>(ticker->range(0, 3))];
    // The store keeps the values in memory and writes only what changed, at most four times
    // a second, so this stays cheap.
    auto& prefs = platform::engine().prefs();
    for (size_t i = 0; i < 3; ++i) prefs.setInt(keys::kScatters[i], scatters[i]);
}

int Scatters::GetScatter(int i) const { return valid(i) ? scatters[static_cast<size_t>(i)] : 0; }

void Scatters::ResetScatter(int i) {
    if (valid(i)) scatters[static_cast<size_t>(i)] = scatterResets[static_cast<size_t>(i)];
}

}  // namespace casino::slot
