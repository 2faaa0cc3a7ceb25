#pragma once
// Locks held while a process runs or writes. A lock is the system's lock
// (flock) on an open file or folder: it goes with its process however that
// ends, and a lock file left behind (cut, empty, garbled, unreadable) says
// nothing about whether anyone still holds it. So a lock file is taken over
// exactly when no process holds the system's lock on it; the file's content
// (an owner named by the lock's maker) is only read where the file system
// cannot say.

#include "platform/wholefile.h"

#include <QString>

namespace plat {

// A folder's lock, held while a process runs on the folder: the system's
// lock on the folder itself, opened read-only, so that no right to write it
// is needed and every process that may enter and read it meets the same
// lock, whatever else it may write there. No file stands in for it, so
// nothing put in the folder can take its place. A link naming the folder
// is followed: the lock is the folder's, whichever name reached it. On a
// network file system it keeps out only the processes of one machine (a
// folder's lock stays on the machine that takes it).
//
// While held it gives a name that reaches the locked folder itself,
// whatever becomes of the name it was locked by (renamed, replaced, a link
// turned elsewhere): reach(), the system's name of the lock's open folder
// (/proc/self/fd/N), good in this process only.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock(); // gives it up
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    enum class Result {
        Taken,    // ours now
        Held,     // another process holds it
        Refused,  // the folder cannot be opened or locked: error() says why
        Replaced, // its name stood for another folder after every lock
        Unreached, // locked, but the system gives no name that reaches it (no /proc): given up
        Within,   // the folder `held` (given to take) locks already: nothing more is taken
    };
    // `held`: a lock this process holds already, whose folder this one may
    // be (the system would refuse a second lock on it, even to its holder).
    Result take(const FolderLock *held = nullptr);
    // The system's error number of the last refusal.
    int error() const { return error_; }
    // The name that reaches the locked folder; empty while not held.
    QString reach() const;

private:
    QString folder_;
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

// What the holder of a lock file writes in it, as a QLockFile does: this
// process, its program, its host, the machine's and the boot's ids, each
// ended by a line break. removeAbandonedLock reads it.
QByteArray lockOwner();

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
