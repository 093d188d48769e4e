#include "core/wallet/text_output.h"

#include <bit>
#include <cstdint>

#include "core/wallet/balance_memory.h"
#include "core/store_keys.h"
#include "platform/engine.h"

namespace casino {

void TextOutput::onLoad() {
    platform::engine().screen.targetFrameRate = 300;
    text_.reserve(48);
}

void TextOutput::update() {
    const float balance = BalanceMemory::shared.balance;
    // Formatting into the reused buffer keeps this per-frame path free of allocations; the
    // store only marks the key dirty when the value changed and flushes on its own.
    platform::Locale::formatF2(balance, text_);
    if (balancetext) balancetext->setText(text_);
    platform::engine().prefs().setFloat(keys::kBalance, balance);
    stored_ = balance;
}

void TextOutput::onDestroy() {
    // Only a change since the last update: what this label stored may since have been replaced
    // in the store on purpose, and must not be written back over.
    const float balance = BalanceMemory::shared.balance;
    if (platform::Engine::exists() && std::bit_cast<uint32_t>(balance) != std::bit_cast<uint32_t>(stored_))
        platform::engine().prefs().setFloat(keys::kBalance, balance);
}

}  // namespace casino
