#pragma once
// The blackjack scene "GameScene".

#include "platform/scene.h"

namespace casino::blackjack {

void buildScene(platform::Scene& s);

}  // namespace casino::blackjack
