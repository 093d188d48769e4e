#include "core/wallet/inp_filed_contr.h"

#include <cmath>

#include "core/kit/kit.h"
#include "platform/engine.h"

namespace casino {

void InpFiledContr::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    if (InpField) InpField->setText(kDefaultBetText);
}

void InpFiledContr::onPress() { kit::holdTint(Spr, true); }

void InpFiledContr::onRelease() { kit::holdTint(Spr, false); }

void InpFiledContr::onTap() {
    const std::string_view name = gameObject().name();
    if (!InpField || (name != kDoubleBet && name != kHalveBet)) return;
    const auto value = platform::Locale::parseInvariant(InpField->text());
    if (!value) {
        platform::engine().log.warningf("Bet field text '{}' is not a number; '{}' leaves it",
                                        std::string_view(InpField->text()).substr(0, 40), name);
        return;
    }
    if (name == kDoubleBet) {
        // A negative text has no lower limit; its double may leave the float range, and the
        // field would then show a text that reads as no number.
        if (*value <= kDoubleLimit && std::isfinite(*value * 2)) InpField->setText(platform::Locale::f2(*value * 2));
    } else {
        if (*value >= kHalveLimit) InpField->setText(platform::Locale::f2(*value * 0.5f));
    }
}

}  // namespace casino
