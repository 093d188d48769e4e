#include "core/wallet/text_effect_logic.h"

#include "core/wallet/balance_memory.h"
#include "platform/engine.h"

namespace casino {

void TextEffectLogic::OnStart() {
    if (TextEffect) TextEffect->setText(platform::engine().locale().format00(BalanceMemory::shared.effectval));
}

void TextEffectLogic::OnEnd() { gameObject().setActive(false); }

}  // namespace casino
