#pragma once
// The casino side of the play history: each game's settlement records its play here, with
// the wallet's balance after it, and the install step tells the profile tab what each game
// returns in theory (the figures of the odds sheet, which lives above the lobby).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/history.h"

namespace casino::history {

/// Records one settled play of `scene` in the engine's history: `stake` taken, `win` paid
/// back (the stake included; 0 on a loss), `outcome` a short text for the list. Reads the
/// balance after the play from the wallet, so call it once the win is paid. Memory only: the
/// history writes its batch to disk later, off the frame that settled.
void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome);
/// The same with the balance after the play given, for a game that pays its win into the
/// balance over time (the slot counts it up).
void recordPlay(std::string_view scene, float stake, float win, std::string_view outcome, float balanceAfter);

/// Notes the stake of a play that has begun in `scene` and settles later. Its `recordPlay`
/// closes it (one of several hands settling leaves the rest of the stake open); a play still
/// open when the lobby opens, or when the same game takes a new stake, was left mid-round
/// with its stake lost, and `settleLeftPlay` records it so.
void stakeTaken(std::string_view scene, float stake);
/// Adds `extra` to the open play of `scene` (a doubled or split hand takes more), so that a
/// round left after it is recorded with all it took.
void stakeRaised(std::string_view scene, float extra);
/// Records the open play, if any, as lost ("left mid-round"). The lobby calls it on load.
void settleLeftPlay();
/// Begins the round of a new play: settles a play left open, and sets aside the round of a
/// run of free spins left for another game, so that the new play's record holds its own
/// draws only (the run's later spins draw a round of their own).
void openRound();
/// Forgets the open play without recording it (a new engine: tests, tools).
void forgetOpenPlay();

// ---- a run of free spins: it outlives a visit to the lobby, but not the end of the process

/// A run of free spins going on in one scene: what it has won so far and the balance after
/// its last settled spin. Class-level state, reset with every game's.
struct OpenRun {
    struct Shared {
        std::string scene;  ///< the scene the run plays in; empty
        float won = 0;      ///< float, won by its settled spins so far; 0
        float balance = 0;  ///< float, the balance once they are paid; 0
        bool open = false;  ///< a run has settled a spin and has spins left; false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;
};

/// A spin of a run of free spins in `scene` settled with spins still to come: the run has won
/// `won` so far, and the balance is `balanceAfter` once that is paid.
void runGoing(std::string_view scene, float won, float balanceAfter);
/// The run's last spin settled and its play was recorded.
void runEnded();
/// The process ends: the open play counts as left mid-round, and a run of free spins still
/// going is recorded as one play of what its settled spins won (they are paid already; the
/// spins it had left go with the process).
void settleAtExit();

/// A game's return to player from its rules, as the odds sheet prints it.
struct TheoreticalReturn {
    std::string scene;          ///< the scene the game is played in ("Chests")
    std::string title;          ///< the odds sheet's heading, naming the options it assumes
    std::optional<double> rtp;  ///< expected win per unit staked; empty when unknown
    bool simulated = false;     ///< the rules give no exact figure: `rtp` comes from a simulation
};

/// The recorder's class-level state, reset with every game's (test fixtures, a new engine):
/// the play that has begun and not settled, and the scratch record each play goes through.
/// The table of theoretical returns survives a reset: it is worked out from the rules once
/// per process, and no play changes it.
struct Recorder {
    struct Shared {
        std::string openScene;         ///< scene of the open play; empty
        float openStake = 0;           ///< float, money its stake took; 0
        bool open = false;             ///< a play has begun and not settled; false
        platform::PlayRecord scratch;  ///< reused, so that its strings keep their buffers; empty
        std::function<std::vector<TheoreticalReturn>()> returnsProvider;  ///< kept by reset
        std::vector<TheoreticalReturn> returns;                           ///< kept by reset
        bool returnsAsked = false;                                        ///< kept by reset
        /// The open play forgotten and the scratch record emptied.
        void reset();
    };
    static Shared shared;
};

/// Gives the table of theoretical returns (the install step, from the odds sheet). The
/// provider is asked once, when the table is first needed, since working out a figure may
/// take a simulation.
void setTheoreticalReturns(std::function<std::vector<TheoreticalReturn>()> provider);
/// The table, in the odds sheet's order.
const std::vector<TheoreticalReturn>& theoreticalReturns();
/// The entry of a scene, or nullptr.
const TheoreticalReturn* theoreticalReturn(std::string_view scene);

}  // namespace casino::history
