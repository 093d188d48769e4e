/*
 * Lays out the title screen in portrait and wires its two behaviours. A press on the play button
 * goes through its click handler to UIMain, which loads the next scene. The hint below it runs
 * without input: its Animator holds one clip, whose closing event calls back into StartIconOffer.
 * Both callbacks capture components by reference, so each component is added before the handler
 * that uses it.
 */
#include "core/kit/kit.h"
#include "core/lobby/scenes.h"
#include "core/lobby/ui_main.h"
#include "core/shell/shell_widgets.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino {

using namespace kit;
void buildStartScene(platform::Scene& s) {
    platform::engine().screen.orientation = platform::Orientation::Portrait;
    node(s, "AndroidBars", nullptr, {0, 0}).add<AndroidBars>();
    auto& bg = panel(s, "Background", nullptr, {0, 0}, {7.2f, 12.8f}, kBackground, 0);
    bg.get<platform::Shape>()->gradientBottom = kBackgroundDeep;

    auto& ring = node(s, "Halo", nullptr, {0, 2.2f}, {4.4f, 4.4f})
                     .add<platform::Shape>(platform::ShapeKind::Circle, hex(0x1f1f33), 2.2f);
    ring.outline = hex(0xf5c542, 0.35f);
    ring.outlineWidth = 0.05f;
    sprite(s, "Logo", nullptr, {0, 2.3f}, {2.6f, 2.6f}, "emoji:🎰");

    label(s, {.name = "Title",
              .pos = {0, -0.55f},
              .text = "Casino",
              .px = 120,
              .color = kGold,
              .size = {7, 1.6f},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "Subtitle",
              .pos = {0, -1.55f},
              .text = "Virtual balance only. Just for fun.",
              .px = 28,
              .color = kMuted,
              .size = {7, 0.5f}});

    auto& ui = node(s, "UIMain", nullptr, {0, 0}).add<UIMain>();
    auto& play = card(s, "PlayButton", nullptr, {0, -3.6f}, {4.6f, 1.3f}, "PLAY", goldButton());
    // The handler refers to the UIMain component itself, so that component has to live as long as
    // the button can be pressed.
    play.add<platform::Button>().onClick.push_back([&ui] { ui.StartGame(); });

    // A hint that pulses a few times under the play button and then goes away for good.
    auto& hint = label(s, {.name = "StartIconOffer",
                           .pos = {0, -4.65f},
                           .text = "Tap PLAY to open the lobby",
                           .px = 26,
                           .color = kGold,
                           .size = {7, 0.5f}});
    auto& offer = hint.gameObject().add<StartIconOffer>();
    platform::AnimClip pulse;
    pulse.name = "Offer";
    pulse.length = 4.0f;
    // Alpha peaks at 0.5, 1.5 and 2.5 s with dips to 0.4 between, then fades to 0 over the last
    // 1.5 s.
    pulse.tracks.push_back({"",
                            platform::AnimProperty::Alpha,
                            {{0, 0}, {0.5f, 1}, {1.0f, 0.4f}, {1.5f, 1}, {2.0f, 0.4f}, {2.5f, 1}, {4.0f, 0}}});
    // Placed at the clip's full length, where the last key has brought alpha to 0, so the text has
    // already faded when offGameobject runs; keep this time, the length and the last key equal.
    pulse.events.push_back({4.0f, "offGameobject", [&offer] { offer.offGameobject(); }});
    hint.gameObject().add<platform::Animator>().addState(std::move(pulse));

    label(s, {.name = "Footer",
              .pos = {0, -5.9f},
              .text = "No real money is wagered or paid out.",
              .px = 22,
              .color = kMuted,
              .size = {7, 0.4f}});
}

}  // namespace casino
