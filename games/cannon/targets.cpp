/*
 * Turns a tap on one of four named targets into a cannon shot. The tap lowers mayTap, which blocks
 * further shots and the take button, then stores the target number and starts the matching cannon
 * animation. In this code only start() raises mayTap again.
 */
#include "games/cannon/targets.h"

#include "core/kit/kit.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/names.h"

namespace casino::cannon {

void Targets::start() {
    shared.mayTap = true;
    Spr = gameObject().get<platform::SpriteRenderer>();
}

void Targets::onPress() { kit::holdTint(Spr, true, kPressGrey); }

void Targets::onRelease() { kit::holdTint(Spr, false); }

void Targets::onTap() {
    if (!shared.mayTap || !CanonLogic::shared.GameStartedCannon) return;
    const std::string_view name = gameObject().name();
    int32_t number = 0;
    // Numbers are one-based so that 0 can mean no match; a match at index 2 gives 3, which plays
    // kShotStates[2].
    for (size_t i = 0; i < kTargets.size(); ++i)
        if (name == kTargets[i]) number = static_cast<int32_t>(i + 1);
    if (number == 0) return;  // not one of the four: no shot, nothing blocked
    shared.mayTap = false;
    if (thisAnimator) thisAnimator->play(kTargetState, 0, 0);
    shared.tapnumb = number;
    if (CannonAnimator) CannonAnimator->play(kShotStates[static_cast<size_t>(number - 1)], 0, 0);
    startRoutine(Taps());
}

platform::Routine Targets::Taps() {
    if (audioSource) audioSource->PlayOneShot(tapsound);
    // The pause keeps the tap sound and the shot sound apart.
    co_await platform::wait(0.1);
    if (audioSource) audioSource->PlayOneShot(shootsound);
}

}  // namespace casino::cannon
