/*
 * Copies `effectval` into the label once per animation start, so the amount must be set before the
 * object is activated.
 */
#include "core/wallet/text_effect_logic.h"

#include <string>

#include "core/wallet/balance_memory.h"
#include "platform/engine.h"

namespace casino {

void TextEffectLogic::OnStart() {
    // An `other` that points at this very object must not hide it.
    if (other && other != &gameObject()) other->setActive(false);
    if (!TextEffect) return;
    std::string text(sign);
    text += platform::engine().locale().format00(BalanceMemory::shared.effectval);
    TextEffect->setText(text);
}

void TextEffectLogic::OnEnd() { gameObject().setActive(false); }

}  // namespace casino
