#include "games/coinflip/th_buttons.h"

#include "core/kit/kit.h"
#include "games/coinflip/coin_anim_controller.h"
#include "games/coinflip/names.h"
#include "games/coinflip/rules.h"
#include "games/coinflip/play_button_chests.h"
#include "platform/engine.h"

namespace casino::coinflip {

void THButtons::start() { spr = gameObject().get<platform::SpriteRenderer>(); }

void THButtons::onPress() { kit::holdTint(spr, true); }

void THButtons::onRelease() { kit::holdTint(spr, false); }

void THButtons::onTap() {
    auto& coin = CoinAnimController::shared;
    if (coin.animplays || !PlayButtonChests::shared.GameStart) return;
    if (ASource) ASource->PlayOneShot(tap);
    coin.animplays = true;
    if (ButtonSelect) ButtonSelect->setActive(false);
    shared.side = gameObject().name() == kTailsB ? kTails : kHeads;
    PlayButtonChests::shared.calls += shared.side == kHeads ? 'H' : 'T';
    // Kept at each call: a player who leaves from here on has the round settled as lost.
    keepCalls("left");
    // The two clips turn the coin an odd and an even number of times: choosing between
    // them is the whole randomness of the game.
    const int clip = drawFlipClip(platform::engine().random);
    if (coinANim) coinANim->play(clip == 1 ? kFlipClip : kFlipClip2, 0, 0);
}

}  // namespace casino::coinflip
