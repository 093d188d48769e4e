/*
 * Turns scene keys into the titles players read, and builds a simple "Coming soon" screen under a
 * given title. The two functions do not call each other: a caller with just a scene key looks up
 * its title first and passes that on.
 */
#include <array>

#include "core/kit/kit.h"
#include "core/lobby/scenes.h"

namespace casino {

using namespace kit;

std::string_view sceneTitle(std::string_view scene) {
    struct Title {
        std::string_view scene, title;
    };
    // Keys often differ from titles: "Chests" gives "Coin Flip". Raise the 19 when adding an
    // entry, or it will not compile.
    static constexpr std::array<Title, 19> kTitles{{
        {"Tower", "Tower"},
        {"Chests", "Coin Flip"},
        {"Computer", "Computer"},
        {"Wheel", "Wheel"},
        {"Nvuti", "Dice"},
        {"Crash", "Crash"},
        {"GetMoney", "Get Coins"},
        {"Sevens", "777"},
        {"SevenDice", "More or Less"},
        {"About", "About"},
        {"Cannon", "Cannon"},
        {"GameScene", "Blackjack"},
        {"LuckyCards", "Lucky Cards"},
        {"Mines", "Mines"},
        {"Slot", "Durev Ivaduz"},
        {"Vuda Varuv", "Vuda Varuv"},
        {"News", "News"},
        {"Support", "Support"},
        {"SupportDev", "Support the Developer"},
    }};
    for (const Title& t : kTitles)
        if (t.scene == scene) return t.title;
    // An unknown key comes back as its own title. That view points at the caller's text and must
    // not outlive it.
    return scene;
}

void buildPlaceholderScene(platform::Scene& s, std::string_view title, bool landscape) {
    buildGameChrome(s, title, landscape);
    // Both heights hold the contents, which reach from 1.8 down to -1.6.
    auto& card = panel(s, "Placeholder", nullptr, {0, -0.3f}, {5.6f, landscape ? 4.6f : 5.2f}, kPanel, 0.4f);
    card.get<platform::Shape>()->outline = kPanelEdge;
    card.get<platform::Shape>()->outlineWidth = 0.03f;
    sprite(s, "PlaceholderIcon", &card, {0, 1.0f}, {1.6f, 1.6f}, "emoji:🚧");
    label(s, {.name = "PlaceholderTitle",
              .parent = &card,
              .pos = {0, -0.5f},
              .text = title,
              .px = 48,
              .color = kGold,
              .size = {5.2f, 0.8f},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "PlaceholderText",
              .parent = &card,
              .pos = {0, -1.3f},
              .text = "Coming soon",
              .px = 30,
              .color = kMuted,
              .size = {5.2f, 0.6f}});
}

}  // namespace casino
