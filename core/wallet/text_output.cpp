#include "core/wallet/text_output.h"

#include <bit>
#include <cstdint>

#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "core/store_keys.h"
#include "platform/engine.h"

namespace casino {

void TextOutput::onLoad() {
    platform::engine().screen.targetFrameRate = 300;
    held_ = false;
    gain_ = 0;
    gainStarted_ = false;
    text_.reserve(48);
}

void TextOutput::countUp(float amount) {
    if (!(amount > 0)) return;
    gain_ = amount;
    gainClock_ = 0;
    gainStarted_ = true;
}

void TextOutput::update() {
    const float balance = BalanceMemory::shared.balance;
    // Formatting into the reused buffer keeps this per-frame path free of allocations; the
    // store only marks the key dirty when the value changed and flushes on its own.
    float shown = held_ ? heldBalance_ : balance;
    bool gainText = false;
    if (gain_ > 0 && balancetext) {
        if (gainStarted_) {
            if (!counting_) color_ = balancetext->color();
            counting_ = true;
            gainStarted_ = false;
            balancetext->setColor(kit::kWin);
        } else {
            gainClock_ += platform::engine().time.deltaTime;
        }
        if (gainClock_ < kGainSeconds) {
            gainText = true;
        } else if (gainClock_ < kGainSeconds + kCountSeconds) {
            const float left = 1 - (gainClock_ - kGainSeconds) / kCountSeconds;
            shown = balance - gain_ * left;
        } else {
            gain_ = 0;
        }
    }
    if (gain_ <= 0 && counting_) {
        counting_ = false;
        if (balancetext) balancetext->setColor(color_);
    }
    if (gainText) {
        platform::Locale::formatF2(gain_, text_);
        text_.insert(text_.begin(), '+');
    } else {
        platform::Locale::formatF2(shown, text_);
    }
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
