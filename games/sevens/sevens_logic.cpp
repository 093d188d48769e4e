#include "games/sevens/sevens_logic.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/rounds/rounds.h"
#include "core/kit/number_text.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/stake.h"
#include "games/sevens/names.h"
#include "games/sevens/rules.h"
#include "platform/engine.h"

namespace casino::sevens {

namespace {

void setSprite(platform::SpriteRenderer* r, const std::string& sprite) {
    if (r) r->setSprite(sprite);
}

void show(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void SevensLogic::start() {
    show(inp, true);
    setSpinEnabled(true);
    anim = gameObject().get<platform::Animator>();
    for (auto& reel : reels) {
        firstset(reel[kCells - 1]);
        if (reel[0] && reel[kCells - 1]) reel[0]->setSprite(reel[kCells - 1]->sprite());
    }
    shared.sevenx = 0;
    sceneEntryAdChance();
}

void SevensLogic::Spin() {
    const float bet = BetTower::shared.betTower;
    if (!takeStake(kScene, bet, TextEffectLoose)) return;
    shared.localminislotbalance = bet;
    if (audioSource) audioSource->PlayOneShot(spinsound);

    SetCombsColor(1, 0, 0.8823528f);
    show(inp, false);
    setSpinEnabled(false);
    shared.sevenx = 0;
    if (textwin) textwin->setText("");
    if (textwindark) textwindark->setText("");

    for (auto& reel : reels)
        if (reel[0] && reel[kCells - 1]) reel[0]->setSprite(reel[kCells - 1]->sprite());

    setSprite(reels[0][kCells - 1], Randsprite());
    shared.f = shared.rand;
    setSprite(reels[1][kCells - 1], Randsprite());
    shared.s = shared.rand;
    setSprite(reels[2][kCells - 1], Randsprite());
    shared.t = shared.rand;

    Findx();

    for (auto& reel : reels)
        for (int c = 1; c < kCells - 1; ++c) setSprite(reel[static_cast<size_t>(c)], Randsprite());

    if (anim) anim->play(kSlotAnim, 0, 0);
}

void SevensLogic::Findx() {
    // The rules keep the highest row; lighting it the way the row walk would leaves exactly
    // that row marked and its reels lit.
    settoback();
    const Evaluation e = evaluate(shared.f, shared.s, shared.t);
    shared.sevenx = e.multiplier;
    if (e.row < 0) return;
    combsbool[static_cast<size_t>(e.row)] = true;
    // Lit once the reels stop: lights during the spin would give the result away.
    highlights_ = e.highlights;
}

void SevensLogic::settextwin() {
    show(green1, highlights_ & kReel1);
    show(green2, highlights_ & kReel2);
    show(green3, highlights_ & kReel3);
    // A spin that won nothing shows no "+0".
    std::string text;
    if (shared.sevenx > 0) {
        const char sep = kit::decimalSeparator(platform::engine().locale());
        text = fmt::format("+{}", kit::formatGeneral(BetTower::shared.betTower * shared.sevenx, sep));
    }
    if (textwin) textwin->setText(text);
    if (textwindark) textwindark->setText(text);
}

void SevensLogic::getmoney() {
    const float win = shared.localminislotbalance * shared.sevenx;
    // The reels are the draws: the spin has no choice of the player's to keep.
    rounds::keepActions("v1 spin");
    // A spin that won nothing is settled as a win of 0, with no floating text.
    payWin(kScene, shared.localminislotbalance, win, fmt::format("x{}", shared.sevenx),
           win > 0 ? TextEffectWin : nullptr);
    if (win > 0) {
        if (audioSource) audioSource->PlayOneShot(winsound);
        startRoutine(InterAd(interad::kSevens));
    }
    // The lights stay on the winning reels until the next spin clears them.
    setSpinEnabled(true);
    show(inp, true);
    setcolorwrite();
}

void SevensLogic::firstset(platform::SpriteRenderer* localspr) { setSprite(localspr, Randsprite()); }

const std::string& SevensLogic::Randsprite() {
    shared.rand = drawSymbol(platform::engine().random);
    return symbols[static_cast<size_t>(shared.rand - 1)];
}

void SevensLogic::SetCombsColor(float r, float g, float b) {
    for (platform::SpriteRenderer* row : rows) kit::tint(row, {r, g, b, 1});
    combsbool.fill(false);
}

void SevensLogic::settoback() {
    combsbool.fill(false);
    highlights_ = 0;
    show(green1, false);
    show(green2, false);
    show(green3, false);
}

void SevensLogic::setcolorwrite() {
    for (size_t i = 0; i < rows.size(); ++i)
        if (combsbool[i]) kit::tint(rows[i], podsv);
}

void SevensLogic::setSpinEnabled(bool on) {
    if (!spinbut) return;
    spinbut->interactable = on;
    kit::holdTint(spinbut->gameObject().get<platform::SpriteRenderer>(), !on);
}

}  // namespace casino::sevens
