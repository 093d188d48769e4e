// The profile tab's checkable rounds: the commitment shown is the present secret's, rotating
// reveals exactly the secret that was committed to, a typed client seed takes effect, and a
// listed round's verify button says whether it matches.

#include "core/rounds/rounds_section.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "platform/round_stream.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

class RoundsSection : public testing::CasinoTest {
protected:
    static std::string oneLine(std::string s) {
        std::erase(s, '\n');
        return s;
    }
};

TEST_F(RoundsSection, RotateRevealsTheCommittedSecretAndVerifyChecksTheListedRound) {
    BalanceMemory::shared.balance = 1000;
    h().load("Wheel");
    h().tap("buttonPlay");
    h().wait(6);
    h().load("Main");
    h().tap("Profile");
    const std::string committed = oneLine(h().textOf(rounds::kCommitment));
    EXPECT_EQ(committed, rounds::commitmentHex());

    h().tap("RoundsVerify0");
    EXPECT_EQ(h().textOf("RoundsResult0").rfind("matches", 0), 0u) << h().textOf("RoundsResult0");

    h().tap(rounds::kRotate);
    const std::string revealed = oneLine(h().textOf(rounds::kRevealed));
    platform::ServerSeed secret{};
    ASSERT_TRUE(platform::fromHex(revealed, secret.data(), secret.size())) << revealed;
    EXPECT_EQ(platform::toHex(platform::commitment(secret)), committed);
    EXPECT_NE(oneLine(h().textOf(rounds::kCommitment)), committed);
    // The revealed secret still checks the round played under it.
    h().tap("RoundsVerify0");
    EXPECT_EQ(h().textOf("RoundsResult0").rfind("matches", 0), 0u) << h().textOf("RoundsResult0");
}

TEST_F(RoundsSection, ATypedClientSeedIsUsedAndAnEmptyOneRefused) {
    h().load("Main");
    h().tap("Profile");
    h().text(rounds::kClientField, "lucky seven");
    h().tap(rounds::kSetClient);
    EXPECT_EQ(rounds::clientSeed(), "lucky seven");
    h().text(rounds::kClientField, "");
    h().tap(rounds::kSetClient);
    EXPECT_EQ(rounds::clientSeed(), "lucky seven");
    EXPECT_NE(h().textOf(rounds::kNotice).find("1 to 64"), std::string::npos) << h().textOf(rounds::kNotice);
}

TEST_F(RoundsSection, MidRoundTheSeedsStayAsTheRoundBeganWithThem) {
    BalanceMemory::shared.balance = 1000;
    h().load("Mines");
    h().wait(1);
    h().tap("PlayBig");
    ASSERT_TRUE(rounds::open()) << "the stake opened no round";
    // The bombs lie where the secret put them: revealing it now would show them.
    const std::string committed = rounds::commitmentHex();
    EXPECT_EQ(rounds::rotate(), "");
    EXPECT_EQ(rounds::commitmentHex(), committed);
    const std::string client = rounds::clientSeed();
    EXPECT_FALSE(rounds::setClientSeed("another"));
    EXPECT_EQ(rounds::clientSeed(), client);
}

TEST_F(RoundsSection, TheSecretStaysOutOfTheDumpWhileTheCommitmentIsShown) {
    h().load("Main");
    h().tap("Profile");
    const auto prefs = h().dump()["prefs"];
    ASSERT_TRUE(prefs.contains("RoundServerSeed"));
    EXPECT_EQ(prefs["RoundServerSeed"], "(secret)");
    EXPECT_EQ(prefs["RoundClientSeed"], rounds::clientSeed());
}

}  // namespace
}  // namespace casino
