#pragma once
// The tower scene "Tower".

#include "platform/scene.h"

namespace casino::tower {

void buildScene(platform::Scene& s);

}  // namespace casino::tower
