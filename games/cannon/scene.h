#pragma once
// The pirate cannon scene "Cannon".

#include "platform/scene.h"

namespace casino::cannon {

void buildScene(platform::Scene& s);

}  // namespace casino::cannon
