#pragma once
// The computer game scene "Computer".

#include "platform/scene.h"

namespace casino::computer {

void buildScene(platform::Scene& s);

}  // namespace casino::computer
