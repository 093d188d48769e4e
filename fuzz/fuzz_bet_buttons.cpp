// The bet field's "x2" and "x]2" buttons on whatever text the field holds, pressed in any
// order: the field only ever holds a text the bet reader accepts again, the bet it yields is
// finite and at least the smallest bet (or the last good one), and what doubling writes stays bounded.
// Input: the first byte picks up to eight presses (bit = double or halve, low three bits of the
// second byte = how many), the rest is the field's text.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/inp_filed_contr.h"
#include "platform/engine.h"
#include "platform/testing/harness.h"

namespace {

struct Bench {
    std::unique_ptr<platform::testing::Harness> harness;
    platform::InputField* field = nullptr;
    casino::InpFiledContr* twice = nullptr;
    casino::InpFiledContr* halve = nullptr;
    casino::BetTower* reader = nullptr;
    Bench() {
        platform::testing::HarnessOptions o;
        o.install = [](platform::Engine& e) {
            e.registry().add("Bet", 0, [](platform::Scene& s) { casino::kit::buildBetPanel(s, nullptr, {0, 0}); });
        };
        harness = std::make_unique<platform::testing::Harness>(std::move(o));
        harness->engine().log.echo = false;
        harness->load("Bet");
        field = harness->object("InpField").get<platform::InputField>();
        reader = harness->object("InpField").get<casino::BetTower>();
        twice = harness->object(casino::kDoubleBet).get<casino::InpFiledContr>();
        halve = harness->object(casino::kHalveBet).get<casino::InpFiledContr>();
        if (!field || !reader || !twice || !halve) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 256) return 0;
    static Bench b;
    const uint8_t presses = data[0];
    const int count = data[1] & 7;
    b.harness->engine().log.clear();
    b.field->setText(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    casino::BetTower::shared.betTower = 10;
    b.reader->update();
    const float start = casino::BetTower::shared.betTower;
    if (!(std::isfinite(start) && start >= casino::BetTower::kMinBet)) std::abort();

    for (int i = 0; i < count; ++i) {
        const bool doubling = (presses >> i) & 1;
        const std::string before = b.field->text();
        const auto was = platform::Locale::parseInvariant(before);
        (doubling ? b.twice : b.halve)->onTap();
        const std::string& after = b.field->text();
        const auto now = platform::Locale::parseInvariant(after);
        // An unreadable text stays as it was; a readable one stays readable.
        if (!was && after != before) std::abort();
        if (was && !now) std::abort();
        if (now && !std::isfinite(*now)) std::abort();
        // Doubling leaves a bet above its limit as typed, and never writes one beyond twice it
        // (a negative text, never a bet, doubles on but must stay readable).
        if (now && doubling && after != before && *now > 2 * casino::InpFiledContr::kDoubleLimit + 1) std::abort();
        b.reader->update();
        const float bet = casino::BetTower::shared.betTower;
        if (!(std::isfinite(bet) && bet >= casino::BetTower::kMinBet)) std::abort();
    }
    return 0;
}
