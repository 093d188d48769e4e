#pragma once
// `SlotManager`: the slot chooser. While no machine is loaded it offers two rows of buttons,
// one per machine template (and one that opens the themed scene); a loaded machine plays on
// the chooser's money and an "Exit Slot" button puts it away again.

#include <string>
#include <string_view>
#include <vector>

#include "platform/live_ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class Slot;

class SlotManager final : public platform::Component {
public:
    struct Shared {
        platform::LiveRef<SlotManager> s_Instance;  ///< the chooser of the live scene, or null; initial null
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    bool loadCredits = false;  ///< read "Balance" into `credits` on the first frame
    float credits = 0;         ///< the money a loaded machine plays with
    std::string skin;          ///< declared for the scene format; the buttons have one look
    platform::GameObject* title = nullptr;
    Slot* slot = nullptr;  ///< the loaded machine

    /// The chooser of the scene, or a new object "SlotManager" carrying one.
    static SlotManager& instance();

    void start() override;
    void update() override;
    void onDestroy() override;

    void loadSlot(std::string_view slotPrefabName);
    void unloadSlot();
    void saveCredits();

    /// A template the chooser can load: its button caption and the template's name.
    struct Choice {
        std::string_view caption;
        std::string_view prefab;  ///< empty: opens the themed scene instead
    };
    static const std::vector<std::vector<Choice>>& rows();

private:
    void buildButtons();
    platform::GameObject* rowsRoot_ = nullptr;
    platform::GameObject* exit_ = nullptr;
    platform::GameObject* loaded_ = nullptr;  ///< the template instance holding `slot`
};

inline SlotManager::Shared SlotManager::shared{};

/// The line under a chooser machine: what a spin stakes and what the last one won, so that
/// a charged spin is never a silent one. Formats only when a figure changed.
class MachineReadout final : public platform::Component {
public:
    platform::Text* text = nullptr;
    void update() override;

private:
    int bet_ = -1, win_ = -1, stake_ = -1;
};

/// Registers the six machine templates the chooser names ("3ReelSlot2D", ...), each built
/// from its own machine file under assets/slots/.
void registerChooserTemplates(platform::Scene& s);

/// The chooser scene: the rows of machines and a way back to the lobby.
void buildChooserScene(platform::Scene& s);

}  // namespace casino::slot
