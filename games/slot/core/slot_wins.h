#pragma once
// `SlotWins`: shows the wins of a spin one after another, for ever, until the next spin:
// each with win boxes on its matching symbols and line boxes on the other cells of its line,
// then a pause, then the next; after the last it starts again with the first.

#include <vector>

#include "games/slot/config/slot_records.h"
#include "games/slot/core/slot_types.h"
#include "platform/scene.h"

namespace casino::slot {

class Slot;

class SlotWins final : public platform::Component, public SlotWinsSettings {
public:
    SlotWinData* currentWin = nullptr;  ///< the win shown now (or last shown); not owned
    PlayingWinsState playingstate = PlayingWinsState::starting;
    std::vector<platform::GameObject*> winboxes;
    std::vector<platform::GameObject*> lineboxes;
    float winTimeout = 0;    ///< seconds in the current phase
    int winLineOffset = -1;  ///< position of currentWin in the computation's list
    int winDisplayCount = 0;
    bool cycled = false;
    bool pause = false;
    Slot* slot = nullptr;

    void start() override;
    void update() override;

    void reset();
    void pauseWins() { pause = true; }
    void resumeWins() { pause = false; }
    bool isBetweenWins() const { return playingstate == PlayingWinsState::between; }

private:
    void showNextWin();
    void releaseBoxes();
};

}  // namespace casino::slot
