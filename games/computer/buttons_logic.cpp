/*
 * Turns a tap into the round's choice: the button's name selects an entry of kChoices, and the
 * shared flags hand it to CompLogic, which rolls the second number on its update.
 */
#include "games/computer/buttons_logic.h"

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "games/computer/comp_logic.h"
#include "games/computer/container_anim.h"
#include "games/computer/names.h"

namespace casino::computer {

void ButtonsLogic::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
}

void ButtonsLogic::onPress() { kit::holdTint(Spr, true); }

void ButtonsLogic::onRelease() { kit::holdTint(Spr, false); }

void ButtonsLogic::onTap() {
    if (audioSource) {
        audioSource->PlayOneShot(tapsound);
        audioSource->PlayOneShot(gensound);
    }
    ContainerAnim::shared.animback = true;
    const std::string_view name = gameObject().name();
    auto& logic = CompLogic::shared;
    for (const Choice& c : kChoices) {
        if (name != c.name) continue;
        // Clearing `isstart` below makes later taps fail this test, so the first choice stands.
        if (logic.isstart && !logic.gen2) {
            // Reveals the second number's label in place of "?".
            logic.q = false;
            logic.butt = c.butt;
            logic.gen2 = true;
            logic.isstart = false;
        }
    }
    startRoutine(InterAd(interad::kComputer));
}

}  // namespace casino::computer
