#pragma once
// The fruit slot scene "Slot": the machine of assets/slots/fruit.json in landscape, its
// panel, the bonus panel and the anticipation effects.

#include "platform/scene.h"

namespace casino::slot {

void buildFruitScene(platform::Scene& s);

}  // namespace casino::slot
