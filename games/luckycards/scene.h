#pragma once
// The lucky cards scene "LuckyCards".

#include "platform/scene.h"

namespace casino::luckycards {

void buildScene(platform::Scene& s);

}  // namespace casino::luckycards
