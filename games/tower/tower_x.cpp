/*
 * Both components work by polling each frame. TowerXText copies the ladder for the chosen bomb
 * count into shared state and shows the preview; TowerX takes the multiplier for the highest
 * played row from that ladder, then updates the win amount, the climbing labels and the owed
 * sounds. The two write labels in turn, divided by whether a running round has a played row.
 */
#include "games/tower/tower_x.h"

#include "core/kit/kit.h"
#include "games/common/ladder_labels.h"
#include "games/tower/logics_tower.h"
#include "games/tower/names.h"
#include "games/tower/rules.h"
#include "games/tower/play_button_t.h"
#include "games/tower/touching_table.h"

namespace casino::tower {

void TowerX::start() {
    spr = gameObject().get<platform::SpriteRenderer>();
    climbing_ = gameObject().name() == kClimbingLabels;
    shared.mayaudio = false;
    shared.currenttx = 0;
    shownRow_ = -1;
    // No row or win amount is negative, so the first comparison in a round differs and the text is
    // written.
    shownWin_ = -1;
}

void TowerX::update() {
    const int k = TouchingTable::shared.highestPlayed();
    if (LogicsTower::shared.isstarting) {
        const float win = k == 0 ? 0.0f : PlayButtonT::shared.TempBet * shared.currenttx;
        if (winText && win != shownWin_) {
            if (k == 0) winText->setText("0.00");
            else kit::setMoneyText(winText, win, scratch_);
            shownWin_ = win;
        }
        if (!climbing_) return;
        if (k < 1) {
            shownRow_ = -1;  // the preview shows; rewrite the climbing labels at the first row
            return;
        }
        if (spr) spr->setColor(kClimbing);
        const auto& x = TowerXText::shared.x;
        // The ladder counts from zero: three played rows take x[2].
        shared.currenttx = x[static_cast<size_t>(k - 1)];
        if (k != shownRow_) {
            grid::writeClimbing({x1text, x2text, x3text, x4text}, x.data(), kRows, k, scratch_);
            shownRow_ = k;
        }
        if (shared.mayaudio) {
            shared.mayaudio = false;
            if (audioSource) {
                audioSource->PlayOneShot(crystalsound);
                audioSource->PlayOneShot(tapsound);
            }
        }
        return;
    }
    // The preview overwrites the labels between rounds, so the last row is forgotten; otherwise a
    // new round reaching the same row would skip the rewrite.
    shownRow_ = -1;
    if (spr) spr->setColor(kIdle);
    // A bomb clears isstarting in the same tap that raises this flag, so its sound is played here
    // and not in the branch above.
    if (shared.mayaudio) {
        shared.mayaudio = false;
        if (audioSource) {
            audioSource->PlayOneShot(bombsound);
            audioSource->PlayOneShot(tapsound);
        }
    }
}

void TowerXText::update() {
    const int bombs = LogicsTower::shared.numofbombs;
    // With a bomb count out of range, the previous ladder and labels stay as they are.
    if (bombs < 1 || bombs > kMaxBombs) return;
    shared.x = ladderFor(bombs);
    // The climbing labels of `TowerX` take precedence while a round has a played row.
    if (LogicsTower::shared.isstarting && TouchingTable::shared.played(1)) return;
    const auto& preview = previewFor(bombs);
    platform::Text* labels[4] = {x1text, x2text, x3text, x4text};
    for (size_t i = 0; i < 4; ++i)
        if (labels[i]) labels[i]->setText(preview[i]);
}

}  // namespace casino::tower
