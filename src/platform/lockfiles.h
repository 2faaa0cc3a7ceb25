#pragma once
// Lock files left behind. A lock file names its owner (process, host and
// program) once its creator has written it. One whose owner cannot be read,
// because it is empty or garbled (a crash between creating and writing it) or
// unreadable, never counts as stale by its owner, and would hold for ever
// where staleness by age is off.

#include <QString>

namespace plat {

// A lock a process holds while it runs: the system's lock on an open file
// (flock), which goes with the process however it ends. What the file holds
// does not matter, so a lock file left cut, empty or unreadable by a
// process that is gone never refuses the next one. The file is made
// readable by every user, so that a user who cannot write it still meets a
// lock another user holds; it is removed when its holder gives it up.
class ProcessLock
{
public:
    explicit ProcessLock(const QString &path);
    ~ProcessLock(); // gives it up
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    enum class Result {
        Taken,  // ours now
        Held,   // a running process holds it
        Failed, // no lock can be taken there (no file can be made or opened, or no file stands there)
    };
    Result take();

private:
    QString path_;
    int fd_ = -1;
};

// The system's temporary folder that every user shares ("/tmp"), whatever a
// user's own TMPDIR says.
QString sharedTempFolder();

// How old a lock without a readable owner must be before it is taken over:
// far longer than its creator needs to write it.
constexpr int OwnerlessLockAgeMs = 3000;

// Removes the lock file at `path` when its owner cannot be read and it was
// last changed more than `ageMs` ago (or that far in the future). True when
// it removed it. Two programs finding the same lock remove it once: a lock
// made meanwhile by the other stays.
bool removeOwnerlessLock(const QString &path, int ageMs = OwnerlessLockAgeMs);

} // namespace plat
