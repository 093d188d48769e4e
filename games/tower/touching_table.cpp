/*
 * Each cell polls shared state in update and changes it in onTap. A tap on the active row draws
 * that row's layout, raises the row's flag and records the pick; the row's cells then see the flag
 * and show bombs or crystals. A bomb ends the round, settles the loss and starts ShowAll, which
 * raises the remaining flags so that the other rows open the same way. A new round reaches the
 * cells through downedplay.
 */
#include "games/tower/touching_table.h"

#include <charconv>

#include <fmt/format.h>

#include "core/rounds/rounds.h"
#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/stake.h"
#include "games/tower/logics_tower.h"
#include "games/tower/names.h"
#include "games/tower/rules.h"
#include "games/tower/play_button_t.h"
#include "games/tower/tower_x.h"
#include "platform/engine.h"

namespace casino::tower {

namespace {

// The whole name must be a number in range: "12" gives 12, while "12a" and "0" give 0, which keeps
// the object out of update and onTap.
int cellNumber(std::string_view name) {
    int n = 0;
    const auto r = std::from_chars(name.data(), name.data() + name.size(), n);
    const bool whole = r.ec == std::errc{} && r.ptr == name.data() + name.size();
    return whole && n >= 1 && n <= kRows * kRowCells ? n : 0;
}

}  // namespace

void keepPicks(std::string_view end) {
    rounds::keepActions(
        fmt::format("v1 bombs={} picks={} end={}", LogicsTower::shared.numofbombs, TouchingTable::shared.picks, end));
}

void TouchingTable::start() {
    hit_ = 0;
    shared.isbomb = false;
    shared.EndLine.fill(false);
    anim = gameObject().get<platform::Animator>();
    sprnd = gameObject().get<platform::SpriteRenderer>();
    number_ = cellNumber(gameObject().name());
    // Rounds up: with five cells a row, 15 gives 19 / 5 = 3 and 16 gives 20 / 5 = 4.
    row_ = number_ == 0 ? 0 : (number_ + kRowCells - 1) / kRowCells;
    sceneEntryAdChance();
}

void TouchingTable::RandGen() {
    auto& t = LogicsTower::shared;
    const RowLayout r = drawRow(platform::engine().random, t.numofbombs);
    t.bomblinecount = r[0];
    t.bomblinecount2 = r[1];
    t.bomblinecount3 = r[2];
    t.bomblinecount4 = r[3];
}

void TouchingTable::update() {
    if (row_ == 0) return;
    if (PlayButtonT::shared.downedplay) {
        if (anim) {
            anim->setBool(kIsCrystal, false);
            anim->setBool(kIsBomb, false);
            anim->play(kDefault, 0, 0);
        }
        // The flag falls only after a delay, so the other cells still see it whatever the order of
        // their updates.
        startRoutine(BackNum());
        if (sprnd) sprnd->setSprite(row_ == 1 ? Up : Down);
    }
    Open();
    if (row_ >= 2 && shared.played(row_ - 1) && !shared.played(row_) && sprnd) sprnd->setSprite(Up);
    if (row_ == kRows && shared.played(kRows) && sprnd) sprnd->setSprite(Down);
    // The bomb that was hit stays marked among those the reveal shows, until the next round;
    // held here, since a press and release on the cell whiten it.
    if (sprnd) {
        const bool hit = hit_ != 0 && hit_ == number_;
        if (hit && sprnd->color() != kit::kLose) sprnd->setColor(kit::kLose);
        else if (!hit && sprnd->color() == kit::kLose) sprnd->setColor(platform::Color::white());
    }
}

void TouchingTable::Open() {
    // Cell 12 is on row 3, so the offset is 10 and OnLine tests position 2.
    if (shared.played(row_)) OnLine(kRowCells * (row_ - 1));
}

void TouchingTable::OnLine(int n) {
    const bool bomb = isBomb(LogicsTower::shared.layout(), number_ - n);
    if (anim) anim->setBool(bomb ? kIsBomb : kIsCrystal, true);
    if (sprnd) sprnd->setSprite(Down);
}

void TouchingTable::onPress() {
    if (sprnd) sprnd->setColor(kPressed);
}

void TouchingTable::onRelease() {
    if (sprnd) sprnd->setColor(platform::Color::white());
}

void TouchingTable::onTap() {
    if (!LogicsTower::shared.isstarting || row_ == 0) return;
    TowerX::shared.mayaudio = true;
    const bool active = row_ == 1 ? !shared.played(1) : shared.played(row_ - 1) && !shared.played(row_);
    if (!active) return;
    // The draw replaces the one layout shared by all rows, so it must come before isBomb reads it
    // below.
    RandGen();
    shared.EndLine[static_cast<size_t>(row_ - 1)] = true;
    const int position = number_ - kRowCells * (row_ - 1);
    shared.picks += static_cast<char>('0' + position);
    const bool bomb = isBomb(LogicsTower::shared.layout(), position);
    // Kept at each pick: a player who leaves from here on has the round settled as lost.
    keepPicks(bomb ? "bomb" : "left");
    if (bomb) {
        platform::engine().log.info("BOMB!");
        shared.isbomb = true;
        // From here further taps return at once, so the rows opened by the reveal cannot be
        // played.
        LogicsTower::shared.isstarting = false;
        settleLoss(tower::kScene, PlayButtonT::shared.TempBet, fmt::format("bomb on row {}", row_));
        hit_ = number_;
        TowerX::shared.mayaudio = true;
        startRoutine(InterAd(interad::kTower));
        startRoutine(ShowAll());
    }
}

platform::Routine TouchingTable::BackNum() {
    co_await platform::wait(0.1);
    PlayButtonT::shared.downedplay = false;
}

platform::Routine TouchingTable::ShowAll() {
    co_await platform::wait(0.05);
    for (int row = 1; row <= kRows; ++row) {
        RandGen();
        // picks is left alone, so it holds only the player's choices. The wait gives update time
        // to show this row before the next draw replaces the layout.
        shared.EndLine[static_cast<size_t>(row - 1)] = true;
        co_await platform::wait(0.05);
    }
    shared.isbomb = false;
}

}  // namespace casino::tower
