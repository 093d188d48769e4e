#pragma once
// The dice scene "Nvuti".

#include "platform/scene.h"

namespace casino::dice {

void buildScene(platform::Scene& s);

}  // namespace casino::dice
