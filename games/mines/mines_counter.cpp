/*
 * Sets the bomb count from the selector pressed and keeps the shared multiplier ladder in step
 * with it. The selector's object name gives the count, and MinesButton::getx() later reads the
 * loaded slots.
 */
#include "games/mines/mines_counter.h"

#include "games/common/ladder_labels.h"
#include "games/mines/bomb_generator.h"
#include "games/mines/names.h"
#include "games/mines/rules.h"

namespace casino::mines {

// Copies `size` slots and no more: 24 bombs rewrite x1 alone, and an unlisted count writes
// nothing.
void MinesCounter::loadLadder(int bombs) {
    const mines::Ladder l = mines::ladderFor(bombs);
    for (int k = 1; k <= l.size; ++k) shared.at(k) = l.x[k - 1];
}

void MinesCounter::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    // The four selectors all run this and set the same default, 5 bombs with 20 steps.
    loadLadder(5);
    grid::writeIdle({x1Text, x2Text, x3Text, x4Text}, shared.ladder(), 20, scratch_);
    BombGenerator::shared.bombcount = 5;
    BombGenerator::shared.GameStarting = false;
}

void MinesCounter::onPress() {
    auto& round = BombGenerator::shared;
    // A change in mid-round would swap the ladder that getx() pays from.
    if (round.GameStarting) return;
    if (audioSource) audioSource->PlayOneShot(checksound);
    const std::string_view name = gameObject().name();
    int bombs = 0;
    for (int i = 0; i < 4; ++i)
        if (name == mines::kSelectors[i]) bombs = mines::kBombCounts[i];
    if (bombs == 0) return;
    round.bombcount = bombs;
    if (Spr) Spr->setSprite(downed);
    for (platform::SpriteRenderer* other : {b1, b2, b3})
        if (other) other->setSprite(Up);
    loadLadder(bombs);
    grid::writeIdle({x1Text, x2Text, x3Text, x4Text}, shared.ladder(), mines::ladderFor(bombs).size, scratch_);
}

}  // namespace casino::mines
