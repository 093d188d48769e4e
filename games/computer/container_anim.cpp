/*
 * Opens the container while a choice is awaited and closes it 0.3 s after a tap, once `isstart`
 * has dropped.
 */
#include "games/computer/container_anim.h"

#include "games/computer/comp_logic.h"
#include "games/computer/names.h"

namespace casino::computer {

void ContainerAnim::start() {
    anim = gameObject().get<platform::Animator>();
    shared.animback = false;
}

void ContainerAnim::update() {
    if (CompLogic::shared.isstart) {
        if (anim) anim->setBool(kGameStartParam, true);
    } else if (shared.animback) {
        // Cleared first, so one request starts one closing routine, not one per frame.
        shared.animback = false;
        startRoutine(AnimBack());
    }
}

platform::Routine ContainerAnim::AnimBack() {
    co_await platform::wait(0.3);
    if (anim) anim->setBool(kGameStartParam, false);
}

}  // namespace casino::computer
