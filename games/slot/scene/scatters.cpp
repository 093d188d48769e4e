#include "games/slot/scene/scatters.h"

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
    // The jackpots grow by a draw of the shared generator every frame, between the reels' own
    // draws: sped up, the same taps would find other values for the reels. This machine plays
    // at its own pace with quick play on.
    scene().holdQuickPlay = true;
    if (platform::GameObject* o = scene().find(kThemedSlot)) slot = o->get<Slot>();
    auto& prefs = platform::engine().prefs();
    const bool persistant = slot && slot->refs.credits && slot->refs.credits->persistant;
    for (size_t i = 0; i < 3; ++i) {
        scatters[i] = persistant ? prefs.getInt(keys::kScatters[i], kStart[i]) : kStart[i];
        scatterResets[i] = kStart[i];
    }
}

void Scatters::update() {
    auto& e = platform::engine();
    if (e.random.range(1, 10000) > 9950) ++scatters[static_cast<size_t>(e.random.range(0, 3))];
    // The store keeps the values in memory and writes only what changed, at most four times
    // a second, so this stays cheap.
    for (size_t i = 0; i < 3; ++i) e.prefs().setInt(keys::kScatters[i], scatters[i]);
}

int Scatters::GetScatter(int i) const { return valid(i) ? scatters[static_cast<size_t>(i)] : 0; }

void Scatters::ResetScatter(int i) {
    if (valid(i)) scatters[static_cast<size_t>(i)] = scatterResets[static_cast<size_t>(i)];
}

}  // namespace casino::slot
