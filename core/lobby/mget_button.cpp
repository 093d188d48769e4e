/*
 * Tints the button while it is held, restores its colour on release and opens the "GetMoney" scene
 * on a tap.
 */
#include "core/lobby/mget_button.h"

#include "core/kit/kit.h"
#include "platform/engine.h"

namespace casino {

void MGetButton::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void MGetButton::onPress() { kit::tint(Spr, kPressed); }

void MGetButton::onRelease() { kit::tint(Spr, kReleased); }

void MGetButton::onTap() { gts(); }

void MGetButton::gts() { platform::engine().loadScene("GetMoney"); }

}  // namespace casino
