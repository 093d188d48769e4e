/*
 * Moves the stake chip, the chip picker and the action buttons by tweens, and turns a tap on a
 * picker button into a stake. The tap goes through ChipClick, which starts the chip's flight and
 * then calls Game::AddChips; the amount is written on landing, from Game::shared. Game drives the
 * action buttons, and two flags, process and final_, decide whether a delayed routine may make
 * them tappable again. Each start must run first: it records home positions, wires the taps or
 * fills the button table.
 */
#include "games/blackjack/chips.h"

#include <charconv>

#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/card.h"
#include "games/blackjack/game.h"
#include "platform/engine.h"

namespace casino::blackjack {

namespace {

platform::Button* buttonOf(platform::GameObject* o) { return o ? o->get<platform::Button>() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- Chip

void Chip::start() {
    Clear();
    initPos = gameObject().localPosition;
}

void Chip::show(platform::Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}

void Chip::Clear() {
    // Outdates any flight still in the air, so its arrival cannot show the picture and amount
    // again after the clear.
    ++flights_;
    show(image, false);
    show(flyChip, false);
    show(text, false);
}

void Chip::setAmount(int32_t v) { kit::setNumber(text, v); }

void Chip::ShowChips(const std::string* sprite, platform::Vec2 from) {
    gameObject().localPosition = {0, 0};
    gameObject().setActive(true);
    if (!flyChip || !image) return;
    platform::GameObject& fly = flyChip->gameObject();
    fly.setWorldPosition(from);
    // A null sprite keeps the picture of the last flight, which is how a stake repeated for the
    // next round gets its chip.
    if (sprite) flyChip->setSprite(*sprite);
    show(flyChip, true);
    // The flying picture is the picture's sibling: it lands on it wherever the chip moves.
    const uint32_t flight = ++flights_;
    platform::engine().tweens.moveLocal(fly, image->gameObject().localPosition, kFly).setOnComplete([this, flight] {
        if (flight != flights_) return;  // cleared or shown again meanwhile
        image->setSprite(flyChip->sprite());
        show(image, true);
        show(flyChip, false);
        show(text, true);
        // Read on landing, not at take-off: callers run AddChips after ShowChips, so an earlier
        // read would miss the chip just added.
        setAmount(Game::shared.chips);
    });
}

void Chip::FlyToSide() {
    // The scene name picks the side, so two differently named stake chips end up apart.
    const float x = gameObject().name() == kCurrentChip ? 505.0f : -500.0f;
    platform::engine().tweens.moveLocal(gameObject(), {x, 162}, kFly).setEase(platform::Ease::InSine);
}

void Chip::FlyToBanker() {
    platform::engine().tweens.moveLocal(gameObject(), {0, 500}, kFly).setEase(platform::Ease::InSine);
}

void Chip::FlyToPlayer() {
    platform::engine().tweens.moveLocal(gameObject(), {0, -500}, kFly).setEase(platform::Ease::InSine);
}

void Chip::Doub() { setAmount(Game::shared.twohands ? Game::shared.chips2 : Game::shared.chips); }

// ---------------------------------------------------------------- UIChipsPanel

int32_t UIChipsPanel::chipValue(int i) {
    // Ten multiplied in i times: 0 gives 1, 3 gives 1000. An index above 9 would overflow int32_t.
    int32_t v = 1;
    for (int k = 0; k < i; ++k) v *= 10;
    return v;
}

void UIChipsPanel::start() {
    initPos = gameObject().worldPosition();
    for (size_t i = 0; i < chips.size(); ++i) {
        if (platform::Button* b = buttonOf(chips[i])) {
            const int id = static_cast<int>(i);
            b->onClick.push_back([this, id] { ChipClick(id); });
        }
    }
}

void UIChipsPanel::RefreshChips() {
    const float balance = BalanceMemory::shared.balance;
    int affordable = 0;
    // Runs from the dearest chip down so that the count favours high values: with six chips and a
    // balance of 25000, the 10000, 1000, 100 and 10 show, while the 1 is the fifth affordable and
    // stays hidden.
    for (int i = static_cast<int>(chips.size()) - 1; i >= 0; --i) {
        platform::GameObject* b = chips[static_cast<size_t>(i)];
        const bool can = static_cast<float>(chipValue(i)) <= balance;
        if (can) ++affordable;
        // Only the four most valuable affordable chips show.
        if (b) b->setActive(can && affordable < 5);
    }
    // The row keeps the shown chips together and centred, as a layout group would.
    int shown = 0;
    for (platform::GameObject* b : chips) shown += b && b->activeSelf();
    // Half the row's width left of centre: four shown chips stand at -180, -60, 60 and 180, a
    // single one at 0.
    float x = -kSpacing * static_cast<float>(shown - 1) * 0.5f;
    for (platform::GameObject* b : chips) {
        if (!b || !b->activeSelf()) continue;
        b->localPosition.x = x;
        x += kSpacing;
    }
}

void UIChipsPanel::ChipClick(int id) {
    Game* g = Game::Instance();
    // A chip the balance cannot pay for, or one tapped while a round runs, is refused.
    if (!g || g->roundRunning() || static_cast<float>(chipValue(id)) > BalanceMemory::shared.balance) {
        RefreshChips();
        return;
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayClick();
    platform::GameObject* b = chips[static_cast<size_t>(id)];
    if (chip1 && b) {
        const auto* img = b->get<platform::Image>();
        chip1->ShowChips(img ? &img->sprite() : nullptr, b->worldPosition());
    }
    g->AddChips(chipValue(id));
    RefreshChips();
}

// Measured from the stored start position, not the current one, so repeated hides do not sink the
// panel further.
void UIChipsPanel::HidePanel() { platform::engine().tweens.move(gameObject(), {initPos.x, initPos.y - kDrop}, kSlide); }

void UIChipsPanel::ShowPanel() {
    RefreshChips();
    platform::engine().tweens.move(gameObject(), initPos, kSlide);
}

// ---------------------------------------------------------------- UIButtonsPanel

bool UIButtonsPanel::usable(const platform::GameObject* b) {
    if (!b || !b->activeInHierarchy()) return false;
    const auto* btn = b->get<platform::Button>();
    return btn && btn->interactable && b->localScale.x > 0;
}

void UIButtonsPanel::start() {
    process = false;
    // setInteractable and the scale loops go through all_, so they reach no button until this has
    // run.
    all_[0] = buttonHit;
    all_[1] = buttonStand;
    all_[2] = buttonDouble;
    all_[3] = buttonSplit;
    for (auto* b : all_)
        if (b) b->setActive(false);
}

void UIButtonsPanel::setInteractable(bool on) {
    for (auto* b : all_)
        if (platform::Button* btn = buttonOf(b)) btn->interactable = on;
}

void UIButtonsPanel::ShowButtons(bool showDouble, bool showSplit) {
    // Lifts the lock InterFalseF set in an earlier round; otherwise InterTrue would not enable the
    // buttons again.
    final_ = false;
    for (auto* b : all_)
        if (b) b->localScale = {0, 0};
    if (buttonHit) buttonHit->setActive(true);
    if (buttonStand) buttonStand->setActive(true);
    if (showDouble && buttonDouble) buttonDouble->setActive(true);
    if (showSplit && buttonSplit) buttonSplit->setActive(true);
    platform::engine().tweens.value(0, 1, kPop, [this, showDouble, showSplit](float v) {
        const platform::Vec2 s{v, v};
        if (buttonHit) buttonHit->localScale = s;
        if (buttonStand) buttonStand->localScale = s;
        if (showDouble && buttonDouble) buttonDouble->localScale = s;
        if (showSplit && buttonSplit) buttonSplit->localScale = s;
    });
    // InterTrue does nothing while process is set, so Proc is started ahead of it to clear a flag
    // left by a hide.
    startRoutine(Proc());
    startRoutine(InterTrue());
}

void UIButtonsPanel::HideButtons() {
    // Stops a pending InterTrue from enabling buttons that are on their way out.
    process = true;
    platform::engine()
        .tweens
        .value(1, 0, kPop,
               [this](float v) {
                   for (auto* b : all_)
                       if (b) b->localScale = {v, v};
               })
        .setOnComplete([this] {
            // Taps are cut off only when the shrinking ends, so callers must cope with one
            // arriving before that.
            setInteractable(false);
            for (auto* b : all_)
                if (b) b->setActive(false);
        });
    startRoutine(Proc());
}

void UIButtonsPanel::ShowDouble() {
    if (!buttonDouble) return;
    buttonDouble->localScale = {0, 0};
    buttonDouble->setActive(true);
    platform::engine().tweens.scale(*buttonDouble, {1, 1}, kPop);
}

void UIButtonsPanel::hideOne(platform::GameObject* b) {
    if (!b || !b->activeSelf()) return;
    platform::engine().tweens.scale(*b, {0, 0}, kPop).setOnComplete([b] {
        if (platform::Button* btn = buttonOf(b)) btn->interactable = false;
        b->setActive(false);
    });
}

void UIButtonsPanel::HideDouble() { hideOne(buttonDouble); }

void UIButtonsPanel::HideSplit() { hideOne(buttonSplit); }

void UIButtonsPanel::InterFalse() {
    // A pause, not a lock: taps stop for half a second, then return unless a hide or InterFalseF
    // steps in.
    setInteractable(false);
    startRoutine(InterTrue());
}

void UIButtonsPanel::InterFalseF() {
    // For the rest of the round: a re-enable still pending from the buttons' appearance must
    // not bring them back while the banker plays (a Double then would stake and settle again).
    final_ = true;
    setInteractable(false);
}

platform::Routine UIButtonsPanel::InterTrue() {
    co_await platform::wait(0.5);
    // Checked after the wait, so a hide or lock that began during it still counts.
    if (!process && !final_) setInteractable(true);
}

platform::Routine UIButtonsPanel::Proc() {
    co_await platform::wait(0.5);
    process = false;
}

}  // namespace casino::blackjack
