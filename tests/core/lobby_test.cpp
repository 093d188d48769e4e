// The lobby: routing of every button, tap versus scroll, tabs and their restoring, the
// rate-us and get-money buttons; the ways back from a game scene; the title scene.

#include <gtest/gtest.h>

#include <string>

#include "core/lobby/favorites.h"
#include "core/lobby/routing.h"
#include "core/lobby/ttr_controller.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "platform/input.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using platform::Color;

// The lobby takes its opening state from two places: the stored values that loadLobby() writes,
// and the shared `lvl` and `scrlpos` that the last tapped button left. Tests that care about the
// restored tab or list position set the shared pair before the load.
class Lobby : public testing::CasinoTest {
protected:
    void loadLobby(float balance = 1000) {
        h().prefs().setInt("Runed", 1);
        h().prefs().setFloat("Balance", balance);
        h().load("Main");
    }
    // 1 is the start of the list, and the value falls towards 0 as the finger pushes the list up.
    float listPosition(std::string_view list) {
        return h().object(list).get<platform::ScrollView>()->verticalNormalizedPosition();
    }
};

TEST_F(Lobby, EveryButtonLoadsItsSceneAndRecordsWhereThePlayerWas) {
    struct Case {
        const char* tab;
        const char* button;
        const char* scene;
        float scrlpos;
        // Not a unique number for a scene: MoreOrLessBtn and About both leave 9, BlackJackBtn and
        // LuckyCardsBtn both leave 11.
        int lvl;
    };
    const Case cases[] = {
        {"Games", "StairsBtn", "Tower", 1, 1},
        {"Games", "CoinflipBtn", "Chests", 0.5f, 2},
        {"Games", "ComputerBtn", "Computer", 0, 3},
        {"Games", "WheelBtn", "Wheel", 0.5f, 4},
        {"Games", "DiceBtn", "Nvuti", 0, 5},
        {"Games", "CrashBtn", "Crash", 1, 6},
        {"BankIcon", "Store", "GetMoney", 1, 7},
        {"SlotsIcon", "777", "Sevens", 1, 8},
        {"Games", "MoreOrLessBtn", "SevenDice", 0, 9},
        {"Profile", "About", "About", 0, 9},
        {"Games", "PirateGoldBtn", "Cannon", 0.5f, 10},
        {"Games", "BlackJackBtn", "GameScene", 1, 11},
        {"Games", "LuckyCardsBtn", "LuckyCards", 1, 11},
        {"Games", "MinesBtn", "Mines", 0.5f, 15},
        {"SlotsIcon", "Durev Ivaduz", "Slot", 1, 16},
        {"Games", "VudaVaruvBtn", "Vuda Varuv", 1, 17},
        {"Profile", "NewsBtn", "News", 1, 18},
        {"Profile", "Support", "Support", 1, 19},
        {"Profile", "SupportDev", "SupportDev", 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // No row expects 0 or 0.25, so a record left by the row before, or one never written,
        // can't pass for the right one.
        BalanceMemory::shared.lvl = 0;
        BalanceMemory::shared.scrlpos = 0.25f;
        loadLobby();
        h().tap(c.tab);
        // Drops the sounds made so far, the tab's among them, so that the next call holds only
        // what the button played.
        takeSounds();
        h().tap(c.button);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
        EXPECT_EQ(sceneName(), "Main");  // the click plays first, the scene follows 0.15 s later
        h().wait(0.2);
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(BalanceMemory::shared.scrlpos, c.scrlpos);
        EXPECT_EQ(BalanceMemory::shared.lvl, c.lvl);
        // Slot is the one scene in the table that turns the screen; the others, Sevens included,
        // stay upright.
        EXPECT_EQ(engine().screen.landscape(), std::string_view(c.scene) == "Slot");
        EXPECT_NE(h().tryObject("BackButton"), nullptr);
        EXPECT_NE(h().tryObject("BackToMenu"), nullptr);
    }
}

TEST_F(Lobby, AGameCardIsNamedAsTheSceneItOpensIsTitled) {
    loadLobby();
    // Read before the tap, because the card goes with the lobby. The two texts are compared with
    // each other and not with a fixed wording, so a renamed game passes as long as both places
    // change.
    const std::string caption = h().textOf("PirateGoldBtnCaption");
    h().tap("PirateGoldBtn");
    h().wait(0.2);
    ASSERT_EQ(sceneName(), "Cannon");
    EXPECT_EQ(h().textOf("Title"), caption);
}

TEST_F(Lobby, TapOpensAGameOnlyWhenTheListMovedAtMostThreeTenths) {
    loadLobby();
    // 0.2 is within the three tenths, so the gesture still counts as a tap and opens the game. The
    // 0.31 further down is just past it and must neither click nor load.
    h().drag("CrashBtn", 0.2f);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
    h().wait(0.2);
    EXPECT_EQ(sceneName(), "Crash");
    EXPECT_EQ(BalanceMemory::shared.scrlpos, 1.0f);
    EXPECT_EQ(BalanceMemory::shared.lvl, 6);

    BalanceMemory::shared.scrlpos = 1;
    loadLobby();
    // The first half left 6 here. It has to be cleared, or the check that a scroll records nothing
    // would find the old number.
    BalanceMemory::shared.lvl = 0;
    takeSounds();
    h().drag("CrashBtn", 0.31f);
    h().wait(0.5);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_EQ(BalanceMemory::shared.lvl, 0);
}

TEST_F(Lobby, GamesListScrollsFromTheGapBetweenCardsAndFlings) {
    loadLobby();
    auto* list = h().object("PanelScroll").get<platform::ScrollView>();
    // Between the first two cards of the top row.
    const platform::Vec2 gap =
        (h().object("CrashBtn").worldPosition() + h().object("BlackJackBtn").worldPosition()) * 0.5f;
    // Nothing touchable may lie at the starting point, so the scrolling can only come from the
    // list itself and not from a card passing the drag on.
    ASSERT_EQ(platform::Input::hitTest(*engine().scene(), gap), nullptr);
    const float start = list->verticalNormalizedPosition();
    auto& input = engine().input;
    input.queue({platform::PointerPhase::Down, gap});
    h().frames(1);
    platform::Vec2 at = gap;
    // Six moves of 0.25, one a frame, carry the finger 1.5 units and give it the speed that the
    // fling needs. Queued into a single frame they would not show a steady drag.
    for (int i = 0; i < 6; ++i) {
        at.y += 0.25f;
        input.queue({platform::PointerPhase::Move, at});
        h().frames(1);
    }
    const float released = list->verticalNormalizedPosition();
    EXPECT_LT(released, start) << "the drag from the gap did not scroll";
    // Lifted at the last point of the drag, so the finger adds no movement and whatever the list
    // does from here is the fling.
    input.queue({platform::PointerPhase::Up, at});
    h().frames(20);
    EXPECT_LT(list->verticalNormalizedPosition(), released) << "the list stopped with the finger";
    h().wait(3);
    EXPECT_EQ(list->flingVelocity(), 0.0f);
    EXPECT_EQ(sceneName(), "Main");
}

TEST_F(Lobby, ListStillMovingAfterTheClickCancelsTheTap) {
    loadLobby();
    h().tap("CrashBtn");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
    // Moves the list between the click and the scene change 0.15 s later. How far it moved is
    // judged again at the end of that delay, so the click has sounded but neither the load nor the
    // record follows.
    h().object("PanelScroll").get<platform::ScrollView>()->scrollBy(0.5f);
    h().wait(0.5);
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_EQ(BalanceMemory::shared.lvl, 0);
}

TEST_F(Lobby, TabsShowTheirOwnListAndLockTheListsWhileHeld) {
    loadLobby();
    EXPECT_TRUE(h().active("PanelScroll"));
    EXPECT_FALSE(h().active("ProfileScroll"));

    h().press("Profile");
    // While a tab is held the whole container is on the layer that touches pass through. The card
    // can't be hit, which the harness reports by throwing, and letting go puts the layer back to
    // 0.
    EXPECT_EQ(h().object("ButtonsCont").layer, platform::kIgnoreTouchLayer);
    EXPECT_THROW(h().tap("CrashBtn"), platform::testing::HarnessError);
    h().release("Profile");
    EXPECT_EQ(h().object("ButtonsCont").layer, 0);

    h().tap("Profile");
    EXPECT_EQ(h().object("ButtonsCont").layer, 0);
    // The four lists of the other tabs: exactly one list is shown at a time.
    for (const char* list : {"PanelScroll", "SlotsScroll", "FavoritesScroll", "BankScroll"}) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(h().active(list));
    }
    EXPECT_TRUE(h().active("ProfileScroll"));
    EXPECT_EQ(tintOf("Profile"), Color::white());
    for (const char* tab : {"BankIcon", "Games", "SlotsIcon", "Favorites"}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(tintOf(tab), (Color{1, 1, 1, 0.42f}));
    }
    // A tab is no routing target: nothing loads.
    h().wait(0.3);
    EXPECT_EQ(sceneName(), "Main");
}

TEST_F(Lobby, ComingBackFromSlotScenesReopensTheSlotsTab) {
    struct Case {
        int lvl;
        bool slots;
    };
    // 8 and 16 are the numbers that the 777 and Durev Ivaduz buttons record. 6 comes from the
    // crash game on the games tab, and 0 means that nothing was recorded.
    for (const Case c : {Case{8, true}, Case{16, true}, Case{20, true}, Case{6, false}, Case{0, false}}) {
        SCOPED_TRACE(c.lvl);
        // Has to come before the load, since the lobby picks its tab while it starts.
        BalanceMemory::shared.lvl = c.lvl;
        loadLobby();
        EXPECT_EQ(h().active("SlotsScroll"), c.slots);
        EXPECT_EQ(h().active("PanelScroll"), !c.slots);
        EXPECT_EQ(tintOf("SlotsIcon").a, c.slots ? 1.0f : 0.42f);
        EXPECT_EQ(tintOf("Games").a, c.slots ? 0.42f : 1.0f);
    }
}

TEST_F(Lobby, EveryTabAnswersItsFirstTapAfterComingBackToTheSlotsTab) {
    // The lists never shown yet switch on with the tap; their buttons' start-up must not
    // take the lobby back to the slots tab.
    struct Case {
        const char* tab;
        const char* list;
    };
    const Case cases[] = {{"Games", "PanelScroll"},
                          {"BankIcon", "BankScroll"},
                          {"Profile", "ProfileScroll"},
                          {"Favorites", "FavoritesScroll"}};
    h().ads().interstitialLoaded = false;  // an advertisement on top would take the back key
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // A fresh lobby for each tab, so that the list under test has not been shown before its
        // first tap.
        loadLobby();
        h().tap("SlotsIcon");
        h().tap("Durev Ivaduz");
        h().wait(1);
        ASSERT_EQ(sceneName(), "Slot");
        h().back();
        h().wait(0.5);
        ASSERT_EQ(sceneName(), "Main");
        // The recorded 16 has reopened this tab. The tap below must win over that number, which is
        // still in place when the new list starts up.
        ASSERT_TRUE(h().active("SlotsScroll"));
        h().tap(c.tab);
        h().frames(2);
        EXPECT_TRUE(h().active(c.list));
        EXPECT_FALSE(h().active("SlotsScroll"));
        EXPECT_EQ(tintOf(c.tab), Color::white());
    }
}

TEST_F(Lobby, StarredGamesFillTheFavouritesTabWhichOpensThemAndKeepsThemAcrossRestarts) {
    // A starred game has a second card under the favourites list with the same name as the first.
    // The full path picks that copy, while the bare names used on the games tab don't say which
    // list is meant.
    const std::string favs = "ButtonsCont/FavoritesScroll/FavoritesScrollContent/";
    testing::PersistentDir dir;
    restartOn(dir);
    loadLobby();
    h().tap("Favorites");
    EXPECT_TRUE(h().active("FavoritesEmpty"));
    EXPECT_NE(h().textOf("FavoritesEmptyText").find("star"), std::string::npos) << "the empty tab says how";

    h().tap("Games");
    h().tap("MinesBtnFav");
    h().tap("CrashBtnFav");
    // Longer than the 0.15 s a game takes to open, so a star that also worked as its card would
    // have left the lobby by now.
    h().wait(0.3);
    EXPECT_EQ(sceneName(), "Main") << "a star is no way into the game";
    EXPECT_EQ(tintOf("MinesBtnFavStar"), Color::white());
    h().tap("Favorites");
    EXPECT_FALSE(h().active("FavoritesEmpty"));
    EXPECT_TRUE(h().active(favs + "MinesBtn"));
    EXPECT_TRUE(h().active(favs + "CrashBtn"));
    EXPECT_FALSE(h().active(favs + "DiceBtn"));
    // In the order they were marked: Mines first.
    EXPECT_LT(h().object(favs + "MinesBtn").localPosition.x, h().object(favs + "CrashBtn").localPosition.x);

    // Unmarked from the favourites tab itself, and kept over a restart.
    h().tap(favs + "MinesBtn/MinesBtnFav");
    EXPECT_FALSE(h().active(favs + "MinesBtn"));
    EXPECT_EQ(tintOf("MinesBtnFavStar"), FavoriteBtn::kUnmarked);
    h().frames(20);  // the store writes at most every quarter second
    restartOn(dir);
    loadLobby();
    h().tap("Favorites");
    EXPECT_FALSE(h().active(favs + "MinesBtn"));
    ASSERT_TRUE(h().active(favs + "CrashBtn"));
    // The copy leads the same way as the card on the games tab: same scene, same recorded number.
    h().tap(favs + "CrashBtn");
    h().wait(0.2);
    EXPECT_EQ(sceneName(), "Crash");
    EXPECT_EQ(BalanceMemory::shared.lvl, 6);
}

TEST_F(Lobby, GamesListComesBackAtTheRecordedPosition) {
    // Both ends and the middle, the three positions that the game buttons record.
    for (float pos : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(pos);
        BalanceMemory::shared.scrlpos = pos;
        loadLobby();
        EXPECT_FLOAT_EQ(listPosition("PanelScroll"), pos);
    }
}

TEST_F(Lobby, RateUsShowsFromFiveThousandUnlessAlreadyTapped) {
    struct Case {
        float balance;
        int tapped;
        bool shown;
    };
    // One cent below the threshold, exactly on it, and on it with the button already used: the
    // balance must be at least 5000 and `Tapped` must be 0.
    for (const Case c : {Case{4999.99f, 0, false}, Case{5000.0f, 0, true}, Case{5000.0f, 1, false}}) {
        SCOPED_TRACE(c.balance);
        h().prefs().setInt("Tapped", c.tapped);
        // Cleared before each load, so that the logged number comes from this lobby and not from
        // the case before.
        engine().log.clear();
        loadLobby(c.balance);
        EXPECT_EQ(h().active("ttr"), c.shown);
        EXPECT_EQ(TTRController::shared.istapped, c.tapped);
        EXPECT_TRUE(engine().log.contains(std::to_string(c.tapped)));
    }
}

TEST_F(Lobby, RateUsOpensTheStorePageAndStaysInTheLobby) {
    engine().settings["rate_us_url"] = "https://example.org/casino";
    BalanceMemory::shared.lvl = 4;
    loadLobby(6000);
    h().tap("ttr");
    h().wait(0.2);
    EXPECT_EQ(engine().url().opened, std::vector<std::string>{"https://example.org/casino"});
    EXPECT_EQ(sceneName(), "Main");
    // Opening a web page leaves no scene to come back from, so the number of the last game stays
    // as it was.
    EXPECT_EQ(BalanceMemory::shared.lvl, 4);
}

TEST_F(Lobby, GetMoneyButtonKeepsTheSceneNumberAndStoreRecordsSeven) {
    BalanceMemory::shared.lvl = 4;
    loadLobby();
    h().press("+");
    EXPECT_EQ(tintOf("+"), (Color{0.7830189f, 0.3353685f, 0.3438147f, 1}));
    h().release("+");
    // This button rests on a tint of its own, so letting go must bring that back and not plain
    // white.
    EXPECT_EQ(tintOf("+"), (Color{0.9058824f, 0.4901961f, 0.4980392f, 1}));
    h().tap("+");
    // There is no wait before this check: this button changes the scene at once, where Store below
    // goes through the click and its delay.
    EXPECT_EQ(sceneName(), "GetMoney");
    EXPECT_EQ(BalanceMemory::shared.lvl, 4);

    loadLobby();
    h().tap("BankIcon");
    h().tap("Store");
    h().wait(0.2);
    EXPECT_EQ(sceneName(), "GetMoney");
    EXPECT_EQ(BalanceMemory::shared.lvl, 7);
}

TEST_F(Lobby, GameButtonsTintGreyWhilePressedAndPanelDoesNothing) {
    loadLobby();
    h().press("MinesBtn");
    EXPECT_EQ(tintOf("MinesBtn"), Color::grey(0.735849f));
    h().release("MinesBtn");
    EXPECT_EQ(tintOf("MinesBtn"), Color::white());
    // The earlier sounds are dropped, so that anything found after this tap would be the panel's
    // own.
    takeSounds();
    h().tap("PanelUi");
    h().wait(0.3);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(sceneName(), "Main");
}

// The build index is not the number kept in `lvl`: Slot is 17 here and records 16, Chests is 4 and
// records 2. A new scene in the middle would shift the ones after it, and with them any load by
// index.
TEST_F(Lobby, ScenesHaveTheirBuildIndices) {
    auto& reg = engine().registry();
    EXPECT_EQ(reg.indexOf("Start"), 0);
    EXPECT_EQ(reg.indexOf("Main"), 1);
    EXPECT_EQ(reg.indexOf("RidedEzar"), 2);  // the themed slot, loaded by its build index
    EXPECT_EQ(reg.indexOf("Tower"), 3);
    EXPECT_EQ(reg.indexOf("Chests"), 4);
    EXPECT_EQ(reg.indexOf("Slot"), 17);
    EXPECT_EQ(reg.indexOf("SupportDev"), 21);
    for (const Route& r : kRoutes) {
        // Some routes may name no scene and are passed over. For the rest, 2 or more means that a
        // button leads neither to the title (0) nor back to the lobby (1).
        if (!r.scene.empty()) {
            EXPECT_GE(reg.indexOf(r.scene), 2) << r.scene;
        }
    }
}

class WayBack : public testing::CasinoTest {};

TEST_F(WayBack, BackKeyOnAndroidClearsTheBetAndReturnsToTheLobby) {
    h().ads().interstitialLoaded = false;  // an advertisement on top would take the key
    BalanceMemory::shared.lvl = 2;
    BalanceMemory::shared.scrlpos = 0.5f;
    h().load("Chests");
    // The bet must be above 0 first, or its clearing on the way back would prove nothing.
    ASSERT_EQ(BetTower::shared.betTower, 10.0f);
    h().back();
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_EQ(BetTower::shared.betTower, 0.0f);
    // Going back clears the bet alone. The number and the list position have to survive, because
    // the lobby restores its tab and scroll from them.
    EXPECT_EQ(BalanceMemory::shared.lvl, 2);
    EXPECT_EQ(BalanceMemory::shared.scrlpos, 0.5f);
}

TEST_F(WayBack, BackKeyDoesNothingOnTheDesktopButTheBackButtonDoes) {
    engine().runtimePlatform = platform::RuntimePlatform::Desktop;
    for (const char* scene : {"Chests", "Crash", "Slot"}) {
        SCOPED_TRACE(scene);
        h().load(scene);
        h().frames(1);
        // Set by hand so that each scene, whatever bet it starts with, has one that the ignored
        // key must leave alone and the button must clear.
        BetTower::shared.betTower = 5;
        h().back();
        EXPECT_EQ(sceneName(), scene);
        EXPECT_NE(BetTower::shared.betTower, 0.0f);
        h().tap("BackButton");
        EXPECT_EQ(sceneName(), "Main");
        EXPECT_EQ(BetTower::shared.betTower, 0.0f);
        // Matters for Slot, the landscape scene of the three: the way back has to turn the screen
        // upright again.
        EXPECT_FALSE(engine().screen.landscape());
    }
}

TEST_F(WayBack, BackKeyClosesTheAdvertisementOnTopAndNotTheSceneUnderIt) {
    h().load("Chests");
    engine().ads().showInterstitial();
    ASSERT_TRUE(h().ads().overlayOnScreen());
    // Held for several frames: the press that closed the advertisement stays its own.
    engine().input.setBackKey(true);
    h().frames(3);
    engine().input.setBackKey(false);
    EXPECT_FALSE(h().ads().overlayOnScreen());
    EXPECT_EQ(sceneName(), "Chests");
    EXPECT_NE(BetTower::shared.betTower, 0.0f);
    // A new press after the release, with nothing on top any more, reaches the scene itself.
    h().back();
    EXPECT_EQ(sceneName(), "Main");

    // A rewarded video closed by the back key ends early and pays nothing.
    h().load("GetMoney");
    h().wait(1.1);
    const float before = BalanceMemory::shared.balance;
    h().tap("but50");
    ASSERT_TRUE(h().ads().videoOnScreen());
    h().back();
    h().frames(1);
    EXPECT_FALSE(h().ads().videoOnScreen());
    // The video is gone, so finishing it now has nothing to act on and returns false; the reward
    // can't be collected after closing early.
    EXPECT_FALSE(h().ads().finishVideo()) << "nothing left to pay";
    EXPECT_EQ(BalanceMemory::shared.balance, before);
    EXPECT_EQ(sceneName(), "GetMoney");
}

TEST_F(WayBack, TitleScenePlayButtonOpensTheLobby) {
    h().load(kFirstScene);
    EXPECT_FALSE(engine().screen.autorotateToPortrait);
    EXPECT_FALSE(engine().screen.autorotateToPortraitUpsideDown);
    h().tap("PlayButton");
    EXPECT_EQ(sceneName(), "Main");
    // No balance was stored by this test, so this is what a new player starts with.
    EXPECT_EQ(BalanceMemory::shared.balance, 1000.0f);
}

}  // namespace
}  // namespace casino
