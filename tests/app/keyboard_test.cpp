// The window's keyboard: Space or Enter taps a scene's main button, a digit one of its
// choices, each doing exactly what the finger's tap does; nothing while a text field has the
// focus or something covers the button; Escape stays the back key.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/key_map.h"
#include "core/limits/settings_page.h"
#include "core/wallet/balance_memory.h"
#include "games/wheel/wheel.h"
#include "platform/input.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using platform::Key;
using platform::testing::Harness;

/// One run of a scene: loaded on a fresh store with a balance, the taps of `before` with a
/// pause after each, then `act`, then a few seconds of play; what the dump shows of it.
nlohmann::ordered_json playOut(std::string_view scene, const std::vector<std::string_view>& before, double pause,
                               const std::function<void(Harness&)>& act) {
    Harness h(testing::gameOptions({}, 7));
    BalanceMemory::shared.balance = 500;
    h.ads().interstitialLoaded = false;
    h.load(scene);
    for (std::string_view name : before) {
        h.tap(name);
        h.wait(pause);
    }
    act(h);
    h.wait(3);
    nlohmann::ordered_json d = h.dump();
    // The lobby notes when the device's clock was first read: real time, never the same twice.
    d["state"].erase("TimeChecker.initialDeviceTime");
    return {{"wallet", d["wallet"]}, {"state", d["state"]}, {"objects", d["objects"]}};
}

struct Case {
    std::string_view scene;
    std::vector<std::string_view> before;  ///< taps that bring the round to the choice
    Key key;
    std::string_view taps;  ///< the object the key stands for
    double pause = 1;       ///< seconds after each of `before`
};

/// Where two dumps first differ, for a failure message that fits on a line.
std::string firstDifference(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    const auto flatA = nlohmann::json(a).flatten(), flatB = nlohmann::json(b).flatten();
    for (const auto& [k, v] : flatA.items())
        if (!flatB.contains(k) || flatB[k] != v)
            return k + ": " + v.dump() + " vs " + (flatB.contains(k) ? flatB[k].dump() : "none");
    for (const auto& [k, v] : flatB.items())
        if (!flatA.contains(k)) return k + ": none vs " + v.dump();
    return "";
}

// A key does what a tap on its object does, and that is something: the round or the choice
// moves on (so a key bound to nothing, or to the wrong object, shows).
TEST(Keyboard, EachKeyDoesWhatTheTapOnItsButtonDoes) {
    const Case cases[] = {
        {"Start", {}, Key::Play, "PlayButton"},
        {"Chests", {}, Key::Play, "PlayBig"},
        {"Chests", {"PlayBig"}, platform::digitKey(2), "HeadsB"},
        {"GameScene", {}, platform::digitKey(3), "chips2"},
        {"GameScene", {"chips2"}, Key::Play, "btnDeal"},
        {"GameScene", {"chips2", "btnDeal"}, platform::digitKey(2), "buttonStand", 3},
        {"Crash", {}, Key::Play, "PlayBig"},
        {"Crash", {"PlayBig"}, Key::Play, "take"},
        {"Mines", {}, platform::digitKey(4), "SelectBombs4"},
        {"Mines", {}, Key::Play, "PlayBig"},
        {"Mines", {"PlayBig", "1"}, Key::Play, "take"},
        {"Tower", {"PlayBig"}, Key::Play, "take"},
        {"Tower", {}, platform::digitKey(1), "SelectBombs1"},
        {"Cannon", {}, platform::digitKey(3), "SelectBombs3"},
        {"Computer", {"PlayBig"}, platform::digitKey(5), "Even"},
        {"LuckyCards", {"playbut"}, platform::digitKey(6), "Card6", 3},
        {"Nvuti", {}, Key::Play, "PlayBig"},
        {"Nvuti", {}, platform::digitKey(2), "More"},
        {"Sevens", {}, Key::Play, "spinbut"},
        {"SevenDice", {}, platform::digitKey(1), "Less"},
        {"Wheel", {}, platform::digitKey(3), "Green"},
        {"Wheel", {}, Key::Play, "buttonPlay"},
        {"Slot", {}, Key::Play, "spin"},
        {"Slot", {}, platform::digitKey(1), "minus1"},
        {"RidedEzar", {}, Key::Play, "SpinButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::string(c.taps));
        const auto byKey = playOut(c.scene, c.before, c.pause, [&](Harness& h) { h.key(c.key); });
        const auto byTap = playOut(c.scene, c.before, c.pause, [&](Harness& h) { h.tap(c.taps); });
        const auto idle = playOut(c.scene, c.before, c.pause, [](Harness&) {});
        EXPECT_NE(firstDifference(byTap, idle), "") << "the tap changes nothing here, so the case shows nothing";
        EXPECT_EQ(firstDifference(byKey, byTap), "");
    }
}

// Every object the key table names is in its scene: a renamed button would leave its key
// silently dead.
TEST(Keyboard, EveryObjectTheKeysNameIsInItsScene) {
    Harness h(testing::gameOptions());
    for (const app::SceneKeys& row : app::sceneKeys()) {
        h.load(row.scene);
        for (std::string_view name : row.play) EXPECT_NE(h.tryObject(name), nullptr) << row.scene << " " << name;
        for (std::string_view name : row.digits) EXPECT_NE(h.tryObject(name), nullptr) << row.scene << " " << name;
        for (std::string_view name : row.laterDigits) EXPECT_NE(h.tryObject(name), nullptr) << row.scene << " " << name;
    }
}

class KeyboardTest : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 500;
        h().ads().interstitialLoaded = false;
    }
};

// The bet field takes the digits and Space as typing: no key acts while it has the focus,
// and a tap anywhere else gives the keys back.
TEST_F(KeyboardTest, KeysDoNothingWhileTheBetFieldHasTheFocus) {
    h().load("Wheel");
    h().tap("InpField");
    h().key(platform::digitKey(3));
    h().key(Key::Play);
    h().wait(1);
    EXPECT_EQ(BalanceMemory::shared.balance, 500.0f);
    EXPECT_EQ(wheel::ButtonWheel::shared.betcolor, 2);
    h().tap("Red");  // away from the field
    h().key(platform::digitKey(3));
    EXPECT_EQ(wheel::ButtonWheel::shared.betcolor, 3);
}

// An open panel takes the keys as it takes a finger, and the back key closes it first; then
// the keys reach the game again.
TEST_F(KeyboardTest, AnOpenPanelTakesTheKeysUntilTheBackKeyClosesIt) {
    h().load("Wheel");
    h().tap("InfoButton");
    ASSERT_TRUE(h().active("InfoPanel"));
    h().key(platform::digitKey(3));
    h().key(Key::Play);
    h().wait(1);
    EXPECT_EQ(wheel::ButtonWheel::shared.betcolor, 2);
    EXPECT_EQ(BalanceMemory::shared.balance, 500.0f);
    h().back();
    h().frames(1);
    EXPECT_FALSE(h().active("InfoPanel"));
    EXPECT_EQ(sceneName(), "Wheel");
    h().key(platform::digitKey(3));
    EXPECT_EQ(wheel::ButtonWheel::shared.betcolor, 3);
    h().key(Key::Play);
    EXPECT_EQ(BalanceMemory::shared.balance, 490.0f);
}

// In the lobby the back key closes the settings page, and only the page: the lobby stays.
TEST_F(KeyboardTest, TheBackKeyClosesTheSettingsPage) {
    h().load("Main");
    h().tap("Profile");
    h().tap(limits::kSettingsButton);
    ASSERT_TRUE(h().active(limits::kSettingsPage));
    h().back();
    EXPECT_FALSE(h().active(limits::kSettingsPage));
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_TRUE(h().active("TabBar"));
}

}  // namespace
}  // namespace casino
