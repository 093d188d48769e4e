#pragma once
// The crash scene "Crash".

#include "platform/scene.h"

namespace casino::crash {

void buildScene(platform::Scene& s);

}  // namespace casino::crash
