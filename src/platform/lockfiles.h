#pragma once
// Locks held while a process runs or writes. A lock is the system's lock
// (flock) on an open file: it goes with its process however that ends, and
// the file left behind (cut, empty, garbled, unreadable) says nothing about
// whether anyone still holds it. So a lock file is taken over exactly when
// no process holds the system's lock on it; the file's content (an owner
// named by the lock's maker) is only read where the file system cannot say.

#include <QString>

namespace plat {

// A lock a process holds while it runs. The file is never a link followed
// (checked on the open file): a link, a folder, a pipe or a file this user
// can neither read nor write in its place makes take() fail, never pass.
// A file of another user that this user can read is locked all the same,
// read-only: every user of the folder meets at it. It is made readable by
// every user and removed when its holder gives it up.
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
        Failed, // it cannot be taken: error() says why
    };
    Result take();
    // Why take() failed: the system's error number (EACCES: neither
    // writable nor readable, ELOOP: a link, EISDIR: a folder, ...), or 0
    // when something that is no regular file (a pipe) stands there.
    int error() const { return error_; }

private:
    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

// How old an empty lock file no process holds must be before it is taken
// over: its maker creates it and then locks it, and for that moment it is
// empty and not yet held.
constexpr int EmptyLockAgeMs = 1000;
// How old a lock file this user cannot open at all (whether anyone holds it
// cannot be asked) must be before it is taken over.
constexpr int UnreadableLockAgeMs = 3000;

// Removes the lock file at `path` (one of QLockFile's, whose holder keeps
// the system's lock on it while it holds it) when no process holds it:
// left by a process that is gone, whatever it holds (cut, empty, another
// machine's owner, a dead owner). Where the file system cannot say whether
// a process holds it, it is removed when it cannot be read whole or names
// no live process of this machine. An empty one only once it is older than
// EmptyLockAgeMs, one this user cannot open only once it is older than
// UnreadableLockAgeMs. True when it removed it; a lock another process made
// meanwhile in its place stays.
bool removeAbandonedLock(const QString &path);

} // namespace plat
