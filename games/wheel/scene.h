#pragma once
// The colour wheel scene "Wheel".

#include "platform/scene.h"

namespace casino::wheel {

void buildScene(platform::Scene& s);

}  // namespace casino::wheel
