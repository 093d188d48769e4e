#pragma once
// The mines scene "Mines".

#include "platform/scene.h"

namespace casino::mines {

void buildScene(platform::Scene& s);

}  // namespace casino::mines
