#pragma once
// The sevens scene "Sevens".

#include "platform/scene.h"

namespace casino::sevens {

void buildScene(platform::Scene& s);

}  // namespace casino::sevens
