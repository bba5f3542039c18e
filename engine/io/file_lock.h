// engine/io/file_lock.h
// An advisory lock that makes the games on one save folder take turns at a file: each
// re-reads, merges and writes the file while it holds the lock, so none writes over what
// another wrote a moment before. The lock is taken on the folder that holds the file (the
// file itself is replaced by every write, so it cannot carry the lock), which leaves no
// file behind. Where the file system keeps no such locks, "NAME.lock", made exclusively
// and holding the owner's process id, stands for it; one whose process is gone is taken
// over. On Windows the lock is a file in the system's temporary folder, named after the
// file's full path, opened for this process alone and deleted when its handle closes,
// which the system does also for a process that was killed.
//
// Waiting is bounded: a lock not had within `wait_ms` (another game stuck in a save)
// leaves the caller free to go on without it, which `held()` tells.
#pragma once

#include <string>

namespace ritmo {

class FileLock {
public:
    static constexpr int default_wait_ms = 2000;

    FileLock() = default;
    explicit FileLock(const std::string& real_path, int wait_ms = default_wait_ms) { lock(real_path, wait_ms); }
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock for the file at real_path, giving up one held before.
    bool lock(const std::string& real_path, int wait_ms = default_wait_ms);
    void unlock();
    bool held() const { return fd_ >= 0 || !made_.empty() || handle_ != nullptr; }

private:
    int fd_ = -1;             // the locked folder
    std::string made_;        // the exclusive "NAME.lock" standing in, removed at unlock
    void* handle_ = nullptr;  // Windows: the open lock file
};

}  // namespace ritmo
