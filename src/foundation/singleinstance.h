#pragma once
// One running program per program folder, whoever runs it. The lock is the
// system's lock on a file in the record folder ("ksdata/examsim.lock"):
// every user of the folder meets at it. The system drops it when its
// process ends however it ends, so a lock file a crashed run left (cut,
// empty, garbled) never refuses a start; a running program's lock always
// does. What stands in the lock's place and is no plain file of the
// program's own (a folder, a pipe, a link of either kind, another user's
// file this user cannot read) refuses the start too, telling why: a start
// that is not sure to run alone could lose another run's records. A record
// folder this user cannot write (or make), with no lock in it, is no reason
// to refuse: nothing run by this user can change its records, and the
// first save that fails is told as any failed save.

#include <QString>

namespace fnd {

// The lock file's name in the record folder.
inline const QString SingleInstanceLockName = QStringLiteral("examsim.lock");

enum class SingleInstance {
    Ours,       // this program runs alone on the folder
    Unlocked,   // no lock can be made in a record folder this user cannot write: the start goes on
    Running,    // another running program holds the lock
    Unavailable // the lock cannot be taken (singleInstanceProblem() says why)
};

// Takes the lock (making the record folder when it is missing).
SingleInstance acquireSingleInstance();

// What the learner is told when the lock cannot be taken: the folder and
// the cause.
QString singleInstanceProblem();

// Gives the lock up (program end; tests).
void releaseSingleInstance();

// The lock file for the current program folder.
QString singleInstanceLockPath();

} // namespace fnd
