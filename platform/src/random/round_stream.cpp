/*
 * Produces random words for a round by hashing its key, client seed, counter and generator number
 * with keyed BLAKE2b, and holds the helpers that make, commit to, chain and encode the seeds.
 * begin() lays out the message and must run before refill(), which appends a block number and
 * turns each hash into kWords words. Integers enter and leave the hashes little-endian through
 * putLe and getLe, so equal keys give equal words on every machine.
 */
#include "platform/round_stream.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

void putLe(unsigned char* at, uint64_t v, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t getLe(const unsigned char* at) {
    uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i) v |= uint64_t{at[i]} << (8 * i);
    return v;
}

void ready() {
    // Thread-safe, and after the first call one check of a guard.
    static const int once = sodium_init();
    (void)once;
}

}  // namespace

// A text that is too long leaves the key unchanged. Bytes of a longer earlier seed may stay behind
// the new one; begin() copies only clientSize of them.
bool RoundKey::setClient(std::string_view text) {
    if (text.size() > kMaxClientSeed) return false;
    std::memcpy(client.data(), text.data(), text.size());
    clientSize = static_cast<uint8_t>(text.size());
    return true;
}

void RoundStream::begin(const RoundKey& key, uint32_t generator) {
    // The same hashes either way; initialised, libsodium takes the machine's fastest code.
    ready();
    key_ = key.server;
    // The client seed's length goes first, so that no two pairs of seed and counter hash
    // the same bytes.
    size_t at = 0;
    message_[at++] = key.clientSize;
    std::memcpy(message_.data() + at, key.client.data(), key.clientSize);
    at += key.clientSize;
    putLe(message_.data() + at, key.counter, 8);
    at += 8;
    putLe(message_.data() + at, generator, 4);
    at += 4;
    // With a 16-character client seed this is 1 + 16 + 8 + 4 = 29, and refill() then hashes 37
    // bytes.
    fixed_ = at;
    block_ = 0;
    // Marks the buffer as spent, so that no word of an earlier round counts as unread.
    used_ = kWords;
}

void RoundStream::clear() {
    wipe(key_.data(), key_.size());
    wipe(words_.data(), sizeof words_);
    used_ = kWords;
}

void RoundStream::refill() {
    // Only these last 8 bytes change between blocks; the part before them stands for the whole
    // round.
    putLe(message_.data() + fixed_, block_, 8);
    unsigned char out[kWords * 8];
    crypto_generichash_blake2b(out, sizeof out, message_.data(), fixed_ + 8, key_.data(), key_.size());
    for (size_t i = 0; i < kWords; ++i) words_[i] = getLe(out + 8 * i);
    ++block_;
    used_ = 0;
}

SeedHash commitment(const ServerSeed& secret) {
    SeedHash h{};
    crypto_hash_sha256(h.data(), secret.data(), secret.size());
    return h;
}

// A 16-byte keyed hash, returned as 32 hex digits: the same text under another secret gets a
// different seal.
std::string seal(const ServerSeed& secret, std::string_view text) {
    unsigned char out[16];
    crypto_generichash_blake2b(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                               secret.data(), secret.size());
    return toHex(out, sizeof out);
}

void entropy(void* out, size_t size) {
    ready();
    randombytes_buf(out, size);
}

uint64_t entropySeed() {
    unsigned char b[8];
    entropy(b, sizeof b);
    return getLe(b);
}

ServerSeed freshServerSeed() {
    ServerSeed s{};
    entropy(s.data(), s.size());
    return s;
}

// The successor is an unkeyed hash: repeatable from the secret, while the secret cannot be
// computed back from it.
ServerSeed seedAfter(const ServerSeed& secret) {
    ServerSeed next{};
    crypto_generichash_blake2b(next.data(), next.size(), secret.data(), secret.size(), nullptr, 0);
    return next;
}

void wipe(void* at, size_t size) { sodium_memzero(at, size); }

RoundKey keyFromSeed(uint64_t seed) {
    // Hashes of the seed under two labels: distinct, fixed and unrelated for every seed.
    RoundKey k;
    constexpr std::array<unsigned char, 6> kServer = {'s', 'e', 'r', 'v', 'e', 'r'};
    constexpr std::array<unsigned char, 6> kClient = {'c', 'l', 'i', 'e', 'n', 't'};
    unsigned char in[8 + 6];
    putLe(in, seed, 8);
    std::copy(kServer.begin(), kServer.end(), in + 8);
    crypto_generichash_blake2b(k.server.data(), k.server.size(), in, sizeof in, nullptr, 0);
    // Overwrites only the label; the seed's 8 bytes before it stay.
    std::copy(kClient.begin(), kClient.end(), in + 8);
    unsigned char c[8];
    crypto_generichash_blake2b(c, sizeof c, in, sizeof in, nullptr, 0);
    // Eight bytes become 16 characters, which must fit within kMaxClientSeed for the seed to be
    // taken.
    k.setClient(toHex(c, sizeof c));
    return k;
}

std::string toHex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        s[2 * i] = kDigits[bytes[i] >> 4];
        s[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return s;
}

// Needs exactly two digits per byte, in either case: "4f" gives 4 * 16 + 15 = 79. On a bad digit
// the bytes before it are already written, so out counts only when the result is true.
bool fromHex(std::string_view text, unsigned char* out, size_t size) {
    if (text.size() != size * 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < size; ++i) {
        const int hi = digit(text[2 * i]);
        const int lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

}  // namespace platform
