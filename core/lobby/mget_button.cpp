#include "core/lobby/mget_button.h"

#include "core/kit/kit.h"
#include "platform/engine.h"

namespace casino {

void MGetButton::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void MGetButton::onPress() { kit::tint(Spr, {0.7830189f, 0.3353685f, 0.3438147f, 1}); }

void MGetButton::onRelease() { kit::tint(Spr, {0.9058824f, 0.4901961f, 0.4980392f, 1}); }

void MGetButton::onTap() { gts(); }

void MGetButton::gts() { platform::engine().loadScene("GetMoney"); }

}  // namespace casino
