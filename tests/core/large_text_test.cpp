// Large text: off for a new player, turned on and off by its row on the settings page, kept
// under its own key and applied to every scene built after, a restart included; a damaged
// value is off with one log line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/limits/large_text.h"
#include "core/limits/settings_page.h"
#include "core/store_keys.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

class LargeText : public testing::CasinoTest {
protected:
    void open() {
        h().ads().interstitialLoaded = false;
        h().load("Main");
        h().frames(2);
    }
    void toggle() {
        h().tap("Profile");
        h().tap(limits::kSettingsButton);
        h().tap(limits::kLargeTextSetting);
        h().tap(limits::kSettingsClose);
    }
    float scale() { return engine().screen.textScale; }
    std::string caption() { return h().textOf(std::string(limits::kLargeTextSetting) + "Caption"); }
};

TEST_F(LargeText, TheRowTurnsItOnForEveryLaterSceneAndARestartKeepsIt) {
    testing::PersistentDir dir;
    restartOn(dir);
    open();
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(engine().prefs().hasKey(keys::kLargeText)) << "a new player's store holds no such key";

    toggle();
    EXPECT_EQ(scale(), limits::kLargeTextScale) << "shown at once, not at the next scene";
    EXPECT_EQ(caption(), "Large text: on");
    EXPECT_EQ(engine().prefs().getString(keys::kLargeText), "1");

    restartOn(dir);
    EXPECT_EQ(scale(), 1.0f);
    h().load("Chests");
    EXPECT_EQ(scale(), limits::kLargeTextScale);
    open();
    toggle();
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(caption(), "Large text: off");
    EXPECT_EQ(engine().prefs().getString(keys::kLargeText), "0");
}

TEST_F(LargeText, ADamagedValueIsOffWithOneLogLine) {
    engine().prefs().setString(keys::kLargeText, "big please");
    for (std::string_view scene : {"Main", "Chests", "Main"}) h().load(scene);
    EXPECT_EQ(scale(), 1.0f);
    int said = 0;
    for (const auto& l : engine().log.lines()) said += l.text.find("\"LargeText\"") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace casino
