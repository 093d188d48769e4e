#pragma once
// The container of the choice buttons: open while a game waits for a choice, closed a
// moment after a choice.

#include "platform/anim.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace casino::computer {

class ContainerAnim final : public platform::Component {
public:
    struct Shared {
        bool animback = false;  ///< bool, the container must close; initial false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    platform::Animator* anim = nullptr;  ///< taken at start-up from the own object

    void start() override;
    void update() override;

private:
    platform::Routine AnimBack();
};

inline ContainerAnim::Shared ContainerAnim::shared{};

}  // namespace casino::computer
