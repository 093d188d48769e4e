/*
 * Copies the round flag of the current game into an animator bool every frame; the animator's two
 * states then hold the take button still or make it pulse.
 */
#include "games/common/tower_pg_anim.h"

#include <string>
#include <string_view>

#include "core/wallet/balance_memory.h"

namespace casino {

void TowerPGAnim::start() { Anim = gameObject().get<platform::Animator>(); }

void TowerPGAnim::update() {
    if (!Anim) return;
    const int lvl = BalanceMemory::shared.lvl;
    // A flag left null is skipped, so a scene wires only its own game's flag.
    if (lvl == kMinesLvl && minesRunning) Anim->setBool("GameStart", *minesRunning);
    if (lvl == kTowerLvl && towerRunning) Anim->setBool("GameStart", *towerRunning);
}

namespace {

platform::AnimClip panelClip(std::string_view name, bool running) {
    platform::AnimClip clip;
    clip.name = std::string(name);
    clip.length = 0.8f;
    clip.loop = running;
    using platform::AnimProperty;
    // Starts and ends at scale 1, so the loop repeats without a jump.
    if (running) clip.tracks.push_back({"take", AnimProperty::Scale, {{0, 1}, {0.4f, 1.04f}, {0.8f, 1}}});
    else clip.tracks.push_back({"take", AnimProperty::Scale, {{0, 1}}});
    return clip;
}

}  // namespace

platform::Animator& addPlayPanelAnimator(platform::GameObject& playPanel) {
    auto& anim = playPanel.add<platform::Animator>();
    anim.addState(panelClip("Idle", false));
    anim.addState(panelClip("Game", true));
    // The bool's name must match the one update() sets.
    anim.addTransition({"Idle", "Game", "GameStart", true});
    anim.addTransition({"Game", "Idle", "GameStart", false});
    return anim;
}

}  // namespace casino
