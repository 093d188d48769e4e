/*
 * Applies a bomb count to the selector sprites and the multiplier labels, and stores the first
 * step of that count as the multiplier which the first safe shot will reach.
 */
#include "games/cannon/cannon_bombs.h"

#include "games/cannon/anim_cannon_events.h"
#include "games/cannon/names.h"
#include "games/cannon/rules.h"

namespace casino::cannon {

void CannonBombs::start() { select(2); }

void CannonBombs::onPress() {
    if (audioSource) audioSource->PlayOneShot(checksound);
    const std::string_view name = gameObject().name();
    // A name's index plus one is its bomb count.
    for (size_t i = 0; i < kSelectors.size(); ++i)
        if (name == kSelectors[i]) select(static_cast<int32_t>(i + 1));
}

void CannonBombs::select(int32_t bombs) {
    shared.cbombs = bombs;
    platform::SpriteRenderer* sprites[] = {b1, b2, b3};
    for (int32_t i = 0; i < 3; ++i)
        if (sprites[i]) sprites[i]->setSprite(i + 1 == bombs ? Select : Unselect);
    AnimCannonEvents::shared.nextcannonx = firstStep(bombs);
    labels.showStart(bombs);
}

}  // namespace casino::cannon
