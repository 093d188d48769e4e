#pragma once
// The uniform values of one checkable round: BLAKE2b keyed with the secret server seed over
// (client seed, round counter, generator, block), each 64-byte block giving eight 64-bit
// words in order. Anyone holding the pair and the counter can work the round's values out
// again; the commitment (SHA-256 of the secret) shown before the bet says nothing of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using ServerSeed = std::array<unsigned char, 32>;
using SeedHash = std::array<unsigned char, 32>;

/// What a round's values are keyed by. The client seed is kept inline (at most
/// kMaxClientSeed bytes), so that starting a round copies no string.
struct RoundKey {
    static constexpr size_t kMaxClientSeed = 64;
    ServerSeed server{};
    std::array<char, kMaxClientSeed> client{};
    uint8_t clientSize = 0;
    uint64_t counter = 0;

    /// Sets the client seed; false (and unchanged) when it is longer than kMaxClientSeed.
    bool setClient(std::string_view text);
    std::string_view clientSeed() const { return {client.data(), clientSize}; }
};

class RoundStream {
public:
    /// Starts the values of `key`'s round for the generator numbered `generator` (the shared
    /// one is 0, each named generator has its own number), from the first block.
    void begin(const RoundKey& key, uint32_t generator);
    /// The next 64-bit word of the round.
    uint64_t next() {
        if (used_ == kWords) refill();
        return words_[used_++];
    }
    /// Forgets the round: its copy of the secret and the words not yet taken are wiped.
    void clear();
    /// Words handed out so far in this round.
    uint64_t taken() const { return block_ * kWords - (kWords - used_); }

private:
    static constexpr size_t kWords = 8;
    void refill();

    ServerSeed key_{};
    /// client seed size, client seed, counter, generator, block (little-endian), as hashed
    std::array<unsigned char, 1 + RoundKey::kMaxClientSeed + 8 + 4 + 8> message_{};
    size_t fixed_ = 0;  ///< bytes of `message_` before the block number
    uint64_t block_ = 0;
    std::array<uint64_t, kWords> words_{};
    size_t used_ = kWords;
};

/// The commitment to a secret: its SHA-256.
SeedHash commitment(const ServerSeed& secret);
/// A keyed hash (BLAKE2b, 16 bytes, hexadecimal) of `text` under `secret`: a round's record
/// sealed so that an edited field shows.
std::string seal(const ServerSeed& secret, std::string_view text);
/// Fills `out` from the operating system's entropy.
void entropy(void* out, size_t size);
/// A 64-bit seed from the operating system's entropy.
uint64_t entropySeed();
/// A fresh secret from the operating system's entropy.
ServerSeed freshServerSeed();
/// The secret that follows `secret` in a seeded run (its hash): a rotation replays too.
ServerSeed seedAfter(const ServerSeed& secret);
/// Overwrites `size` bytes at `at` with zeros in a way the compiler keeps (a secret's copy).
void wipe(void* at, size_t size);
/// The seed pair a whole-number seed stands for (a seeded headless run): the same seed
/// always gives the same pair, so that its rounds replay and verify.
RoundKey keyFromSeed(uint64_t seed);

/// Lower-case hexadecimal of `bytes`.
std::string toHex(const unsigned char* bytes, size_t size);
template <size_t N>
std::string toHex(const std::array<unsigned char, N>& a) {
    return toHex(a.data(), N);
}
/// Reads exactly `out.size()` bytes of hexadecimal; false on any other text.
bool fromHex(std::string_view text, unsigned char* out, size_t size);

}  // namespace platform
