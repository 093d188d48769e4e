#include "games/common/tower_pg_anim.h"

#include "core/wallet/balance_memory.h"

namespace casino {

void TowerPGAnim::start() { Anim = gameObject().get<platform::Animator>(); }

void TowerPGAnim::update() {
    if (!Anim) return;
    const int lvl = BalanceMemory::shared.lvl;
    if (lvl == kMinesLvl && minesRunning) Anim->setBool("GameStart", *minesRunning);
    if (lvl == kTowerLvl && towerRunning) Anim->setBool("GameStart", *towerRunning);
}

}  // namespace casino
