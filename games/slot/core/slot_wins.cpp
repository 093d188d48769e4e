// The win show: starting -> playing -> between -> playing ..., with suspended while paused.

#include "games/slot/core/slot_wins.h"

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_compute.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/core/slot_reel.h"
#include "platform/engine.h"

namespace casino::slot {

using platform::GameObject;

void SlotWins::start() {
    if (!slot) slot = gameObject().get<Slot>();
    winboxes.reserve(16);
    lineboxes.reserve(16);
}

// Rewinds the show to before its first win: offset -1 makes the next showNextWin() pick record 0.
// It may run from inside a listener that update() or showNextWin() called, so both look at the
// state again after such calls.
void SlotWins::reset() {
    playingstate = PlayingWinsState::starting;
    releaseBoxes();
    currentWin = nullptr;
    winTimeout = 0;
    winLineOffset = -1;
    winDisplayCount = 0;
    cycled = false;
    if (slot && slot->refs.lines) slot->refs.lines->hideLines();
}

void SlotWins::update() {
    if (!slot) slot = gameObject().get<Slot>();
    // Outside playingwins the show stands still: timers, boxes and state keep their values.
    if (!slot || slot->state != SlotState::playingwins) return;
    const float dt = static_cast<float>(platform::engine().time.deltaTime);
    switch (playingstate) {
        case PlayingWinsState::starting:
            // Set first: a listener of the first showing may spin, which resets to starting.
            playingstate = PlayingWinsState::playing;
            showNextWin();
            break;
        case PlayingWinsState::playing:
            // The limit is tested before the frame's time is added: with showWinTime 1 and frames
            // of 0.5, the fourth playing update ends the showing.
            if (winTimeout > showWinTime) {
                winTimeout = 0;
                releaseBoxes();
                playingstate = PlayingWinsState::between;
                // currentWin is null when the spin recorded no wins.
                if (currentWin) slot->beginDelayOnWin(*currentWin);
            } else {
                winTimeout += dt;
            }
            break;
        case PlayingWinsState::between:
            // Pause is honoured only between wins, so a win on display runs out its time first.
            if (pause) {
                playingstate = PlayingWinsState::suspended;
            } else if (winTimeout > delayBetweenShowingWins) {
                playingstate = PlayingWinsState::playing;
                showNextWin();
                // A listener that spun from inside has reset the show; leave it reset.
                if (playingstate == PlayingWinsState::playing) winTimeout = 0;
            } else {
                winTimeout += dt;
            }
            break;
        case PlayingWinsState::suspended:
            // winTimeout is untouched while suspended, so the gap resumes where it stopped.
            if (!pause) playingstate = PlayingWinsState::between;
            break;
    }
}

void SlotWins::showNextWin() {
    SlotCompute* compute = slot->refs.compute;
    const int count = compute ? static_cast<int>(compute->lineResultData.size()) : 0;
    int next = winLineOffset + 1;
    if (count == 0) {
        next = -1;
    } else if (next >= count) {
        // Past the last record the show wraps: with 3 wins, offset 2 gives next 3, which counts
        // one finished cycle and restarts at 0.
        cycled = true;
        winLineOffset = 0;
        ++winDisplayCount;
        slot->completedWinDisplayCycle(winDisplayCount);
        // Read again: a listener that started a new spin has reset the show (-1).
        next = winLineOffset;
    }
    winLineOffset = next;
    if (next < 0 || !compute || next >= static_cast<int>(compute->lineResultData.size())) return;
    winTimeout = 0;
    // Borrowed from the compute's list, which keeps ownership.
    currentWin = compute->lineResultData[static_cast<size_t>(next)].get();
    // The second argument is true only during the first pass through the wins.
    slot->displayedWinLine(*currentWin, !cycled);
    if (playingstate != PlayingWinsState::playing || currentWin == nullptr) return;  // a listener spun

    SlotWinData& w = *currentWin;
    // Scatter and anywhere wins visit just their matching symbols; a normal line visits every
    // reel. With 5 reels and 3 matches, cells 0-2 get winboxes and 3-4 get lineboxes.
    const int n = (w.setType == SetsType::scatter || w.setType == SetsType::anywhere)
                      ? static_cast<int>(w.symbols.size())
                      : static_cast<int>(slot->reels.size());
    for (int k = 0; k < n; ++k) {
        if (k < w.matches) {
            if (static_cast<size_t>(k) >= w.symbols.size() || !w.symbols[static_cast<size_t>(k)]) continue;
            GameObject* cell = w.symbols[static_cast<size_t>(k)];
            const auto* mk = cell->get<SlotSymbol>();
            if (!mk) continue;
            GameObject* box = slot->usePool ? slot->getWinboxFromPool(mk->symbolIndex)
                                            : slot->instantiateWinbox(mk->symbolIndex, nullptr);
            if (!box) continue;
            // Parented to the symbol instance, the box moves with it.
            box->setParent(cell);
            box->localPosition = {};
            // Remembered so that releaseBoxes() can give it back.
            winboxes.push_back(box);
        } else if (w.lineNumber >= 0) {
            const auto& pos = slot->lines[static_cast<size_t>(w.lineNumber)].positions;
            if (static_cast<size_t>(k) >= pos.size() || static_cast<size_t>(k) >= slot->reels.size()) continue;
            const auto& col = slot->reels[static_cast<size_t>(k)]->symbols;
            const int row = pos[static_cast<size_t>(k)];
            // A negative row turns into a huge unsigned value and is skipped here too.
            if (static_cast<size_t>(row) >= col.size() || !col[static_cast<size_t>(row)]) continue;
            GameObject* box = slot->instantiateLinebox(col[static_cast<size_t>(row)]);
            if (!box) continue;
            box->localPosition = {};
            lineboxes.push_back(box);
        }
    }
}

// Takes down the boxes of the current showing; calling it with none up does nothing.
void SlotWins::releaseBoxes() {
    if (!slot) return;
    for (GameObject* b : winboxes) {
        if (!b || b->destroyed()) continue;
        // Winboxes go back the way they were obtained: to the pool when usePool is set, otherwise
        // destroyed.
        if (slot->usePool) slot->returnWinboxToPool(b, 0);
        else scene().destroy(*b);
    }
    winboxes.clear();
    // Lineboxes are instantiated for each showing, never pooled, so they are destroyed.
    for (GameObject* b : lineboxes)
        if (b && !b->destroyed()) scene().destroy(*b);
    lineboxes.clear();
}

}  // namespace casino::slot
