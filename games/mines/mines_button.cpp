/*
 * Runs one cell of the field, from the tap to the crystal or bomb it shows. Taps count only while
 * `GameStarting` is true, and an opened cell goes into the shared `downedlist`, so the 25
 * components work on one round. A crystal raises `matches` and leads to getx() for the multiplier
 * and the win text; a bomb ends the round, settles the loss and leads to BombDowned() for the
 * reveal. `checklist` records the cells that already carry a copy.
 */
#include "games/mines/mines_button.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/stake.h"
#include "games/common/ladder_labels.h"
#include "games/mines/bomb_generator.h"
#include "games/mines/mines_counter.h"
#include "games/mines/names.h"
#include "games/mines/rules.h"

namespace casino::mines {

namespace {

bool holds(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

// The whole name must parse: "12" gives 12, while "12a" or "Field" gives 0, which onTap() refuses
// as no cell.
int cellNumber(std::string_view name) {
    int n = 0;
    const auto r = std::from_chars(name.data(), name.data() + name.size(), n);
    return r.ec == std::errc{} && r.ptr == name.data() + name.size() ? n : 0;
}

}  // namespace

void MinesButton::start() {
    spr = gameObject().get<platform::SpriteRenderer>();
    number_ = cellNumber(gameObject().name());
    shared.downedlist.clear();
    if (currentWinText) currentWinText->setText("0.00");
    sceneEntryAdChance();
}

void MinesButton::onPress() {
    if (!holds(shared.downedlist, number_) && spr) spr->setColor(kGrey);
}

void MinesButton::onRelease() {
    if (!holds(shared.downedlist, number_) && BombGenerator::shared.GameStarting && spr)
        spr->setColor(platform::Color::white());
}

void MinesButton::onTap() {
    auto& round = BombGenerator::shared;
    if (!round.GameStarting || number_ == 0 || holds(shared.downedlist, number_)) return;
    // Recorded before the outcome is looked up, so a second tap on this cell stops at the check
    // above.
    shared.downedlist.push_back(number_);
    if (spr) spr->setSprite(downspr);
    if (holds(round.bomblist, number_)) {
        placeCopy(bomb, gameObject());
        if (currentWinText) currentWinText->setText("0.00");
        // Closes the field to further taps and lets the bomb-count selectors respond again.
        round.GameStarting = false;
        keepPicks("bomb");
        settleLoss(kScene, round.localxMines, fmt::format("bomb after {}", shared.matches));
        MinesCounter::shared.currentX = 0;
        grid::writeIdle({x1Text, x2Text, x3Text, x4Text}, MinesCounter::shared.ladder(),
                        ladderFor(round.bombcount).size, scratch_);
        if (audioSource) audioSource->PlayOneShot(minesound);
        // Must come before BombDowned(), which would otherwise place a second bomb copy on this
        // cell.
        round.checklist.push_back(number_);
        BombDowned();
        // The cell that was hit, told apart from the bombs the reveal shows; the next round's
        // clearing of the field whitens it again.
        if (spr) spr->setColor(kit::kLose);
        startRoutine(InterAd(interad::kMines));
        return;
    }
    placeCopy(crystal, gameObject());
    shared.matches += 1;
    // Kept at each crystal: a player who leaves from here on has the round settled as lost.
    keepPicks("left");
    if (audioSource) audioSource->PlayOneShot(crystsound);
    round.checklist.push_back(number_);
    getx();
}

void MinesButton::getx() {
    auto& counter = MinesCounter::shared;
    const auto& round = BombGenerator::shared;
    const Ladder l = ladderFor(round.bombcount);
    const int m = shared.matches;
    const grid::LadderLabels labels{x1Text, x2Text, x3Text, x4Text};
    // With 24 bombs there is one safe cell, so slot 1 is the whole ladder.
    if (round.bombcount == 24) {
        counter.currentX = counter.at(1);
        grid::writeClimbing(labels, counter.ladder(), 1, 1, scratch_);
    } else if (m >= 1 && m <= kLongestLadder) {
        // Slot m belongs to the m-th crystal: the third one among 5 bombs gives 1.96, and a stake
        // of 10 then shows a win of 19.6.
        counter.currentX = counter.at(m);
        grid::writeClimbing(labels, counter.ladder(), l.size, m, scratch_);
    }
    kit::setMoneyText(currentWinText, round.localxMines * counter.currentX, scratch_);
}

void MinesButton::SetText(platform::Text* txt, float info) { kit::setMultiplierText(txt, info, scratch_); }

void MinesButton::BombDowned() {
    const auto& round = BombGenerator::shared;
    for (int n = 1; n <= kCells; ++n) {
        platform::SpriteRenderer* cell = cells[static_cast<size_t>(n - 1)];
        if (!cell) continue;
        cell->setSprite(downspr);
        cell->setColor(kGrey);
        // Cells in `checklist` got their copy when tapped; the others get a bomb or a crystal
        // here, as `bomblist` says.
        if (!holds(round.checklist, n)) placeCopy(holds(round.bomblist, n) ? bomb : crystal, cell->gameObject());
    }
}

void MinesButton::placeCopy(const std::string& templ, platform::GameObject& cell) {
    platform::GameObject& copy = scene().instantiate(templ, Canvas);
    copy.setWorldPosition(cell.worldPosition());
    copy.localRotation = 0;
}

}  // namespace casino::mines
