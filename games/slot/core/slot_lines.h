#pragma once
// `SlotLines`: the pay lines as polylines across the reels, each drawn both ways with an
// optional outline, shown and hidden by the listeners and the lines buttons.

#include <vector>

#include "games/slot/config/slot_records.h"
#include "platform/scene.h"

namespace casino::slot {

class Slot;

class SlotLines final : public platform::Component, public SlotLinesSettings {
public:
    Slot* slot = nullptr;
    /// One holder per pay line ("Line" + i under "Lines"), index = line index.
    std::vector<platform::GameObject*> lineRenderers;
    platform::GameObject* lineContainer = nullptr;  ///< declared; never assigned

    void start() override;

    /// Builds the lines (run by start-up; the slot calls it once its reels are laid out).
    void buildLines();
    /// Line i shown exactly when i < upTo.
    void displayLines(int upTo);
    /// Shows one line; any number that names no line changes nothing.
    void ShowOneLine(int lineNumber);
    void hideLines();

private:
    bool built_ = false;
};

}  // namespace casino::slot
