// Floating amounts: the rising "+20.00" / "−10.00" of every game stays clear of whatever the
// player can tap, over the whole of its rise, so that it never hides a button's caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/casino_harness.h"

namespace casino {
namespace {

/// How far a floating amount rises (its animation's LocalY track).
constexpr float kRise = 0.9f;

bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
           std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

/// A button in words: a touchable object that shows a caption of its own (the cells and
/// targets of a play field are tapped too, but an amount rising over the field is the point).
bool captioned(const platform::GameObject& o) {
    if (o.get<platform::Text>()) return true;
    return std::any_of(o.children().begin(), o.children().end(),
                       [](const platform::GameObject* c) { return c->get<platform::Text>() != nullptr; });
}

class FloatingAmount : public testing::CasinoTest {};

TEST_F(FloatingAmount, RisesClearOfEveryButton) {
    // Lucky cards is left out: its amount rises over the picked card, the round's own field.
    for (const char* scene :
         {"Cannon", "Chests", "Computer", "Crash", "Nvuti", "Mines", "SevenDice", "Sevens", "Tower", "Wheel"}) {
        SCOPED_TRACE(scene);
        h().load(scene);
        for (const char* name : {"TextEffectWin", "TextEffectLoose"}) {
            platform::GameObject* amount = h().tryObject(name);
            ASSERT_NE(amount, nullptr) << name;
            // The area it sweeps from its start to the top of its rise.
            platform::Rect swept = amount->worldRect();
            swept.center.y += kRise / 2;
            swept.size.y += kRise;
            h().engine().scene()->forEach([&](platform::GameObject& o) {
                if (&o == amount || !o.canBeTouched() || !captioned(o)) return;
                EXPECT_FALSE(overlaps(swept, o.worldRect())) << name << " rises over " << o.name();
            });
        }
    }
}

}  // namespace
}  // namespace casino
