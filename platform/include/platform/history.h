#pragma once
// The play history: one row per settled play (time, scene, stake, win, balance after, a short
// outcome text), kept in its own SQLite file beside the preferences.
//
// Recording only appends to memory; `flush()` (automatic from `tick` at most every 250 ms,
// and at exit) writes the waiting rows in one transaction, in WAL mode, so a crash loses at
// most the last quarter second and never leaves a half-written batch. Per-scene totals are
// kept in a table of their own, updated in the same transaction, so that reading the whole
// history's figures never walks every row. A damaged file is set aside under a new name and
// a fresh history starts, with a log line.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

/// One settled play.
struct PlayRecord {
    int64_t time = 0;     ///< device UTC time, milliseconds since 1970
    std::string scene;    ///< the scene it was played in
    double stake = 0;     ///< money taken for the play
    double win = 0;       ///< money paid back, the stake included (0 on a loss)
    double balance = 0;   ///< the balance once the play was settled
    std::string outcome;  ///< a short text for the list ("cashed out at x1.94", "bomb")
    // What checks the round again; rows of an older history have none of it.
    bool checkable = false;  ///< the round's values all came from its seed pair and counter
    int64_t round = -1;      ///< the round counter under its server seed; -1: no round
    std::string serverHash;  ///< SHA-256 of the server seed, hexadecimal (the commitment)
    std::string clientSeed;  ///< the client seed of the round
    std::string draws;       ///< the draws, "lo hi value" each, ';' between (i for an integer draw)
    /// What the player chose that the game's rules need to settle the round again, as the
    /// game wrote it ("v1 ..."); empty on rows from before it was kept and in games that keep none.
    std::string actions;
};

/// The figures of one scene over the whole history.
struct PlayTotals {
    uint64_t plays = 0;
    double staked = 0;
    double won = 0;
    double biggestWin = 0;  ///< the largest single win
};

class History {
public:
    /// How many of the latest plays stay in memory (the balance chart's span).
    static constexpr size_t kRecentKept = 200;
    /// Plays kept waiting while the file cannot be written; the oldest go first past this.
    static constexpr size_t kMaxPending = 10'000;

    /// A history that never touches disk (tests, benchmarks, tools without a data folder).
    History();
    /// A history kept in `path` (created with its folder when missing). Problems go to `log`.
    /// `readOnly`: read the file and never write it (a second copy of the game on the folder).
    History(std::string path, Log* log, bool readOnly = false);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    /// Adds a play in memory; it reaches the file at the next flush.
    void record(const PlayRecord& play);
    /// Forgets every play, in memory now and in the file at the next flush.
    void clear();

    /// Writes the waiting plays (and a clear) in one transaction. False when it could not:
    /// they stay waiting for a later flush. An in-memory history just forgets them.
    bool flush();
    /// Called every frame with the real time; flushes when plays wait and 250 ms passed.
    void tick(double realtime);

    /// Figures per scene name, over the whole history.
    const std::map<std::string, PlayTotals, std::less<>>& totals() const { return totals_; }
    /// Number of plays in the whole history.
    uint64_t count() const { return count_; }
    /// The latest plays, oldest first, at most `kRecentKept`. `recent(i)` for i < recentCount().
    size_t recentCount() const { return recent_size_; }
    const PlayRecord& recent(size_t i) const;
    /// Plays recorded but not yet written.
    size_t pending() const { return pending_.size(); }
    /// Calls `each` with every play of the history, oldest first: the file's rows, then the
    /// plays still waiting for it (an in-memory history has only its latest plays). False,
    /// with a one-line reason in `error`, when the file could not be read to its end.
    bool forEachPlay(const std::function<void(const PlayRecord&)>& each, std::string* error = nullptr) const;
    /// Keeps a server seed that was revealed (by its hash, both in hexadecimal), so that the
    /// rounds played under it can be checked by anyone. Written with the next flush.
    void reveal(std::string_view hashHex, std::string_view secretHex);
    /// The revealed secret of `hashHex`, or empty.
    std::string revealed(std::string_view hashHex) const;
    /// True when the file opened and can be written.
    bool writable() const;
    const std::string& path() const { return path_; }
    /// Transactions written so far.
    uint64_t diskWrites() const { return disk_writes_; }

private:
    struct Db;
    void openFile();
    bool load();
    void setAside(const std::string& reason);
    void resetMemory();
    void remember(const PlayRecord& play);
    bool flushFailed(std::string_view reason);

    std::map<std::string, PlayTotals, std::less<>> totals_;
    uint64_t count_ = 0;
    std::vector<PlayRecord> recent_;  ///< a ring of kRecentKept slots, reused
    size_t recent_head_ = 0;          ///< slot of the oldest kept play
    size_t recent_size_ = 0;
    std::vector<PlayRecord> pending_;
    std::map<std::string, std::string, std::less<>> revealed_;  ///< hash to secret
    std::vector<std::pair<std::string, std::string>> pending_reveals_;
    bool clear_pending_ = false;  ///< the next flush empties the file first
    std::string path_;
    Log* log_ = nullptr;
    std::unique_ptr<Db> db_;
    bool second_copy_ = false;  ///< opened read-only for a second copy of the game
    double last_flush_ = 0;
    double retry_after_ = 0.25;
    int failed_flushes_ = 0;
    bool dropped_logged_ = false;
    uint64_t disk_writes_ = 0;
};

}  // namespace platform
