/*
 * Keeps the bombs-per-row count and the look of the four selectors in step: a press finds its own
 * index by object name, stores it plus one, and redraws all four.
 */
#include "games/tower/logics_tower.h"

#include "games/tower/names.h"

namespace casino::tower {

void LogicsTower::start() { shared.isstarting = false; }

void ButtonsBombT::start() {
    LogicsTower::shared.numofbombs = 2;
    if (b2Spr) b2Spr->setSprite(Downed);
    for (platform::SpriteRenderer* s : {b1Spr, b3Spr, b4Spr})
        if (s) s->setSprite(Standart);
}

void ButtonsBombT::onPress() {
    // The count must not move during a round, because `take` reads it again to choose the ladder
    // that pays.
    if (LogicsTower::shared.isstarting) return;
    if (audioSource) audioSource->PlayOneShot(checksound);
    const std::string_view name = gameObject().name();
    platform::SpriteRenderer* all[4] = {b1Spr, b2Spr, b3Spr, b4Spr};
    for (int i = 0; i < 4; ++i) {
        if (name != tower::kSelectors[i]) continue;
        LogicsTower::shared.numofbombs = i + 1;
        for (int j = 0; j < 4; ++j)
            if (all[j]) all[j]->setSprite(j == i ? Downed : Standart);
    }
}

}  // namespace casino::tower
