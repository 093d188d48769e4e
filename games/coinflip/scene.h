#pragma once
// The coin-flip scene "Chests".

#include "platform/scene.h"

namespace casino::coinflip {

void buildScene(platform::Scene& s);

}  // namespace casino::coinflip
