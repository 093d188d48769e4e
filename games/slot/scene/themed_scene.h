#pragma once
// The themed slot scene "RidedEzar" (build index 2): the machine of
// assets/slots/ridedezar.json with levels, three progressive jackpots and its own buttons.

#include "platform/scene.h"

namespace casino::slot {

void buildThemedScene(platform::Scene& s);

}  // namespace casino::slot
