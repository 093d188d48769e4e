#pragma once
// The data folder's owner. Two copies of the game saving into one folder would each write
// their own balance over the other's, so the first copy to start takes an exclusive lock on
// a file in the folder for as long as it runs, and a copy that finds it taken runs read-only
// in memory. The lock is the kernel's (`flock`): a copy that dies releases it with its last
// descriptor, so a crash never leaves the folder locked.

#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
public:
    enum class State {
        Held,         ///< this copy owns the folder
        HeldByOther,  ///< another copy owns it: read, never write
        Unavailable,  ///< no lock could be taken (a read-only folder, say); see `error()`
    };

    /// The lock file's name inside the data folder.
    static constexpr const char* kFileName = "casino.lock";

    /// Takes the lock on `folder` (made when missing), without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    /// Why the lock is `Unavailable` (empty otherwise).
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace platform
