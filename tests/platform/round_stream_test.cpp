// A round's values: fixed by the seed pair and counter, different for another counter, and
// out of reach of anyone who holds only the commitment.

#include "platform/round_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"

namespace platform {
namespace {

std::vector<int> draws(const RoundKey& k, uint32_t generator = 0, int n = 20) {
    Random r;
    r.beginRound(k, generator);
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(r.range(0, 1000));
    return v;
}

TEST(RoundStream, SamePairAndCounterGiveTheSameDrawsAndAnythingElseGivesOthers) {
    RoundKey k = keyFromSeed(7);
    k.counter = 3;
    const std::vector<int> first = draws(k);
    EXPECT_EQ(draws(k), first);
    // More than one block's worth, so that a block counter that does not move shows.
    const std::vector<int> longer = draws(k, 0, 40);
    EXPECT_NE(std::vector<int>(longer.begin(), longer.begin() + 8),
              std::vector<int>(longer.begin() + 8, longer.begin() + 16));

    RoundKey next = k;
    next.counter = 4;
    EXPECT_NE(draws(next), first);
    EXPECT_NE(draws(k, 1), first) << "another generator of the same round draws the same values";
    RoundKey client = k;
    ASSERT_TRUE(client.setClient("my own seed"));
    EXPECT_NE(draws(client), first);
    EXPECT_FALSE(client.setClient(std::string(RoundKey::kMaxClientSeed + 1, 'x')));
    EXPECT_EQ(client.clientSeed(), "my own seed");
}

TEST(RoundStream, TheCommitmentGivesNoneOfTheRoundsDraws) {
    RoundKey real = keyFromSeed(11);
    // Whoever sees only the commitment can at best key the stream with it.
    RoundKey fromCommitment = real;
    fromCommitment.server = commitment(real.server);
    RoundKey otherSecret = real;
    otherSecret.server[0] ^= 1;
    for (uint64_t counter = 0; counter < 50; ++counter) {
        real.counter = fromCommitment.counter = otherSecret.counter = counter;
        EXPECT_NE(draws(fromCommitment), draws(real)) << "round " << counter;
        // One bit of the secret changes the outcome while the client seed and counter stay.
        EXPECT_NE(draws(otherSecret), draws(real)) << "round " << counter;
    }
    EXPECT_NE(commitment(real.server), commitment(otherSecret.server));
}

TEST(RoundStream, QueuedValueOverridesOneDrawAndMarksTheRound) {
    const RoundKey k = keyFromSeed(5);
    Random plain;
    plain.beginRound(k, 0);
    EXPECT_FALSE(plain.roundUsedQueue());
    Random queued;
    queued.beginRound(k, 0);
    queued.queue(999);
    EXPECT_EQ(queued.range(0, 1000), 999);
    EXPECT_TRUE(queued.roundUsedQueue());
    // The queue took the draw's place: the stream goes on where it was.
    EXPECT_EQ(queued.range(0, 1000), plain.range(0, 1000));
    queued.beginRound(k, 0);
    EXPECT_FALSE(queued.roundUsedQueue());
}

TEST(RoundStream, HexReadsBackAndRefusesOtherText) {
    const ServerSeed s = keyFromSeed(1).server;
    ServerSeed back{};
    ASSERT_TRUE(fromHex(toHex(s), back.data(), back.size()));
    EXPECT_EQ(back, s);
    for (const std::string& bad : {std::string(63, 'a'), std::string(65, 'a'), std::string(62, 'a') + "zz"})
        EXPECT_FALSE(fromHex(bad, back.data(), back.size())) << bad;
}

}  // namespace
}  // namespace platform
