#pragma once
// The more-or-less dice scene "SevenDice".

#include "platform/scene.h"

namespace casino::sevendice {

void buildScene(platform::Scene& s);

}  // namespace casino::sevendice
