#pragma once
// Checkable rounds: every round's values come from the seed pair kept in the store (a secret
// server seed and the player's client seed) and the round counter. A round opens with its
// stake (or, for the slot's free spins, with the run) and closes when its play is recorded;
// each generator of the engine draws from the round's stream meanwhile. The commitment to
// the secret is shown before the bet; rotating the secret reveals the old one to the history.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/history.h"
#include "platform/random.h"
#include "platform/round_stream.h"

namespace casino::rounds {

/// The number that tells a named generator's values from the shared one's (0) in a round.
uint32_t generatorNumber(std::string_view name);

/// Opens the next round unless one is open: the shared generator and every named one draw
/// from it until `close`. Reads the seed pair from the store the first time.
void begin();
/// Says that the open round drew from a source its seeds do not drive (a slot machine that
/// names its own generator): the round is recorded as not checkable.
void drewOutside();
/// Closes the open round without a record: its draws so far belong to no play.
void setAside();
/// Keeps what the player chose in the open round, for its record (a game's own text, "v1 ..."),
/// so that `casino verify` can settle the round again through the game's rules. Replaces
/// what was kept before; nothing happens when no round is open.
void keepActions(std::string_view text);
/// How many draws the open round has made so far for the game (an advertisement's chance
/// not counted; 0 when no round is open): a game whose
/// routines draw side by side names with it which draw stood.
size_t drawsSoFar();
/// True while a round is open.
bool open();

// ---- a round opened before its stake
/// Marks the open round as waiting for a stake in `scene`: a game whose values are drawn and
/// shown before the bet (lucky cards' multipliers) opens its round then, and its stake joins
/// that round instead of setting it aside. Nothing happens when no round is open.
void holdFor(std::string_view scene);
/// True when the open round waits for a stake in `scene`.
bool heldFor(std::string_view scene);
/// Lets the stake of the scene the open round waited for join it: the wait is over.
void joinHeld();
/// The open round's counter, or -1 when none is open.
int64_t openCounter();
/// Fills `play`'s round fields from the open round (not checkable when none is open or a
/// queued value was drawn in it) and, when `last` (the round's final record), closes it.
void note(platform::PlayRecord& play, bool last);

/// The commitment to the present secret, in hexadecimal.
std::string commitmentHex();
/// The present client seed and the next round's counter.
std::string clientSeed();
uint64_t nextCounter();
/// Sets the client seed (1 to 64 bytes) between rounds; false, with nothing changed, otherwise. Rounds
/// already played keep the seed they were played with.
bool setClientSeed(std::string_view text);
/// A new secret takes the present one's place, and the present one is revealed to the
/// history; returns the revealed secret in hexadecimal. The counter starts again from 0.
std::string rotate();
/// The secret of the commitment `hashHex` when this device holds it (revealed, or the present
/// one: this device's own tool may check its unrevealed rounds), or empty.
std::string secretFor(std::string_view hashHex);

/// The class-level state: the pair as read from the store and the open round.
struct Rounds {
    struct Shared {
        bool loaded = false;       ///< the pair has been read from the store; false
        platform::RoundKey key;    ///< seed pair and the next counter; empty
        bool open = false;         ///< a round is open; false
        int64_t openCounter = -1;  ///< the open round's counter; -1
        bool outside = false;      ///< the open round drew from a source of its own; false
        std::string commitment;    ///< the present secret's commitment in hexadecimal, kept with it; empty
        std::vector<platform::Random::Draw> draws;  ///< the open round's draws, reused
        std::string actions;                        ///< the player's choices in the open round, reused
        std::string heldFor;                        ///< the scene whose stake the open round waits for; empty
        void reset();
    };
    static Shared shared;
};

/// What a round's seal covers: every field of the record that its check reads.
std::string sealedText(const platform::PlayRecord& play, std::string_view drawsText);

/// Writes `draws` as a record's draw text ("i g lo hi v" or "f g lo hi v", ';' between; "I" and
/// "F" for a draw beside the game's rules).
void formatDraws(const std::vector<platform::Random::Draw>& draws, std::string& out);
/// Reads a record's draw text; false on any text it did not write.
bool parseDraws(std::string_view text, std::vector<platform::Random::Draw>& out);

}  // namespace casino::rounds
