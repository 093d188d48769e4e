// Colour wheel: the stake at the spin, the speed and time draws, the slow-down, the pointer
// reading the sector under it through contacts, and the payout at the result animation.
//
// To land on a chosen sector a test first measures how far a spin with given draws turns the
// wheel (the frame time is fixed, so the same draws always turn it as far), then starts the
// real spin from the angle that makes it stop there.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/wallet/balance_memory.h"
#include "games/wheel/odds.h"
#include "games/wheel/wheel.h"
#include "support/casino_harness.h"

namespace casino::wheel {
namespace {

constexpr double kSettle = 0.6;  ///< from the stop past "Getmoney"

class Wheel : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Wheel");
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    float& angle() { return h().object("Wheel").localRotation; }
    void choose(const char* colour) {
        h().press(colour);
        h().release(colour);
    }
    /// Spins with the draws and waits until the bet is settled.
    void spin(int speed, float time) {
        h().rng({static_cast<double>(speed), static_cast<double>(time)});
        h().tap("buttonPlay");
        h().wait(static_cast<double>(time) + 2.8);
        ASSERT_FALSE(WheelRotate::shared.wheelplay);
        h().wait(kSettle);
    }
    /// Degrees a spin with these draws turns the wheel.
    float measure(int speed, float time) {
        const float before = angle();
        const float money = balance();
        spin(speed, time);
        BalanceMemory::shared.balance = money;
        return std::fmod(angle() - before + 720.0f, 360.0f);
    }
    /// Spins so that the middle of sector `i` stops under the pointer.
    void spinOnto(int sector, int speed = 3000, float time = 1.5f) {
        const float turn = measure(speed, time);
        const float target =
            kPointerDegrees - (kFirstEdgeDegrees + kSectorDegrees * (static_cast<float>(sector) + 0.5f));
        angle() = std::fmod(target - turn + 720.0f, 360.0f);
        h().frames(1);
        spin(speed, time);
        ASSERT_EQ(sectorUnderPointer(angle()), sector);
    }
};

TEST_F(Wheel, GreenWinOnABetOfTenAddsOneThirtySeven) {
    choose("Green");
    EXPECT_EQ(ButtonWheel::shared.betcolor, 3);
    spinOnto(0);
    EXPECT_EQ(Triangle::shared.color, kColourGreen);
    EXPECT_FLOAT_EQ(balance(), 237);
    EXPECT_TRUE(h().active("TextEffectWin"));
    EXPECT_EQ(tintOf("Triangle"), Triangle::kGreenTint);
}

TEST_F(Wheel, EachBetPaysOnlyOnItsOwnColour) {
    struct Case {
        const char* bet;
        int sector;  ///< 0 green, 1 red, 2 dark
        float net;
    };
    const Case cases[] = {
        {"Red", 1, 11},   {"Red", 2, -10},   {"Red", 0, -10},   {"Dark", 2, 11},
        {"Dark", 1, -10}, {"Green", 1, -10}, {"Green", 0, 137},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bet << " on sector " << c.sector);
        choose(c.bet);
        spinOnto(c.sector);
        EXPECT_EQ(Triangle::shared.color, sectorColour(c.sector));
        EXPECT_FLOAT_EQ(balance(), 100 + c.net);
        BalanceMemory::shared.balance = 100;
    }
}

TEST_F(Wheel, ThePointerReadsTheSectorItStopsOverAtEveryDrawnSpeed) {
    struct Case {
        int speed;
        float time;
    };
    const Case cases[] = {{1000, 0.5f}, {5320, 4.0f},  {5320, 0.5f}, {1000, 4.0f},
                          {3333, 2.2f}, {4711, 1.01f}, {1234, 3.3f}, {2718, 0.77f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " deg/s for " << c.time << " s");
        spin(c.speed, c.time);
        EXPECT_EQ(Triangle::shared.color, colourUnderPointer(angle()));
        BalanceMemory::shared.balance = 100;
    }
}

TEST_F(Wheel, SpinTakesTheStakeAndSlowsDownInTwelveSteps) {
    h().rng({2000, 1.0});
    h().tap("buttonPlay");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(ButtonWheel::shared.localwheelbet, 10.0f);
    EXPECT_TRUE(h().active("TextEffectLoose"));
    EXPECT_FALSE(h().object("buttonPlay").get<platform::Button>()->interactable);
    EXPECT_TRUE(WheelRotate::shared.wheelplay);
    EXPECT_EQ(WheelRotate::shared.randspeed, 2000);
    EXPECT_EQ(WheelRotate::shared.randtime, 1.0f);

    struct Mark {
        double at;  ///< seconds since the tap
        int speed;
    };
    const Mark marks[] = {{0.9, 2000}, {1.1, 1000}, {1.3, 900}, {1.55, 800}, {3.6, 50}};
    double now = 0;
    for (const Mark& m : marks) {
        h().wait(m.at - now);
        now = m.at;
        EXPECT_EQ(WheelRotate::shared.randspeed, m.speed) << "at " << m.at << " s";
        EXPECT_TRUE(WheelRotate::shared.wheelplay);
    }
    h().wait(0.15);
    EXPECT_FALSE(WheelRotate::shared.wheelplay);  // 1 + 0.2 + 10 × 0.25 = 3.7 s
    EXPECT_EQ(count(takeSounds(), "click"), 12);
    h().wait(kSettle);
    EXPECT_TRUE(h().object("buttonPlay").get<platform::Button>()->interactable);
}

TEST_F(Wheel, TapsAndColourPressesDuringASpinChangeNothing) {
    choose("Red");
    h().rng({1500, 1.0});
    h().tap("buttonPlay");
    choose("Green");
    EXPECT_EQ(ButtonWheel::shared.betcolor, 1);
    EXPECT_EQ(h().object("Green").get<platform::SpriteRenderer>()->sprite(), "wheel_unchecked");
    h().tap("buttonPlay");
    EXPECT_EQ(balance(), 90.0f);
    h().wait(4.5);
    choose("Green");
    EXPECT_EQ(ButtonWheel::shared.betcolor, 3);
}

TEST_F(Wheel, AColourChosenAfterTheStopDoesNotChangeThePayoutOfThatSpin) {
    // The wheel stands for a few frames before the result animation pays: a press then
    // counts for the next spin, never for the one whose result is already shown.
    choose("Dark");
    const float turn = measure(3000, 1.5f);
    angle() = std::fmod(0 - turn + 720.0f, 360.0f);  // onto the green sector
    h().frames(1);
    h().rng({3000, 1.5});
    h().tap("buttonPlay");
    while (WheelRotate::shared.wheelplay) h().frames(1);
    choose("Green");
    EXPECT_EQ(ButtonWheel::shared.betcolor, 3);
    h().wait(kSettle);
    ASSERT_EQ(Triangle::shared.color, kColourGreen);
    EXPECT_EQ(balance(), 90.0f);  // the dark bet lost
}

TEST_F(Wheel, RefusedSpinOnlyPlaysTheButtonSoundAndTheWholeBalanceMayBeBet) {
    BalanceMemory::shared.balance = 9.99f;
    h().tap("buttonPlay");
    EXPECT_EQ(balance(), 9.99f);
    EXPECT_FALSE(WheelRotate::shared.wheelplay);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"tap"});

    BalanceMemory::shared.balance = 10;
    h().rng({1000, 0.5});
    h().tap("buttonPlay");
    EXPECT_EQ(balance(), 0.0f);
    EXPECT_TRUE(WheelRotate::shared.wheelplay);
}

TEST_F(Wheel, EverySpinStartsWhereTheLastStopped) {
    EXPECT_EQ(angle(), 0.0f);  // the scene's position
    spin(1000, 0.5f);
    const float stopped = angle();
    h().rng({1000, 0.5});
    h().tap("buttonPlay");
    h().frames(1);
    EXPECT_NEAR(angle(), std::fmod(stopped + 1000.0f / 60.0f + 50.0f / 60.0f, 360.0f), 1e-3);
}

// A player who cannot tell the colours apart reads the marks: each sector's mark lies inside
// that sector, turns with the wheel, and is the mark on its colour's button.
TEST_F(Wheel, EverySectorCarriesTheMarkOfItsColoursButton) {
    const std::string buttonMark[] = {"", h().textOf("DarkMark"), h().textOf("RedMark"), h().textOf("GreenMark")};
    EXPECT_NE(buttonMark[kColourRed], buttonMark[kColourDark]);
    EXPECT_NE(buttonMark[kColourRed], buttonMark[kColourGreen]);
    EXPECT_NE(buttonMark[kColourDark], buttonMark[kColourGreen]);
    angle() = 100;  // anywhere: the marks turn with the wheel
    for (int i = 0; i < kSectors; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "SectorMark" + std::to_string(i);
        EXPECT_EQ(h().textOf(name), buttonMark[sectorColour(i)]);
        const platform::Vec2 at = h().object(name).worldPosition() - h().object("Wheel").worldPosition();
        const float worldDeg = std::atan2(at.y, at.x) * 180.0f / 3.14159265f;
        // The sector under a pointer at that angle.
        EXPECT_EQ(sectorUnderPointer(angle() + kPointerDegrees - worldDeg), i);
    }
}

TEST(WheelOdds, SharesOfTheWheelReturnNinetyEightPercentOnEveryColour) {
    EXPECT_DOUBLE_EQ(share(kColourRed), 7.0 / 15);
    EXPECT_DOUBLE_EQ(share(kColourDark), 7.0 / 15);
    EXPECT_DOUBLE_EQ(share(kColourGreen), 1.0 / 15);
    const odds::Game g = oddsGame();
    for (const char* c : {"red", "dark", "green"}) EXPECT_NEAR(*g.exact({{"color", c}}), 0.98, 1e-6) << c;
    EXPECT_THROW(g.exact({{"color", "blue"}}), std::invalid_argument);
}

}  // namespace
}  // namespace casino::wheel
