#pragma once
// One running program per program folder, whoever runs it. The lock is the
// system's lock on a file in the record folder ("ksdata/examsim.lock"):
// only those who may change the records can make it there, and every user
// of the folder meets at it. The system drops it when its process ends
// however it ends, so a lock file a crashed run left (cut, empty, garbled)
// never refuses a start; a running program's lock always does.
// A lock that cannot be taken at all (a link, a folder or a pipe in its
// place, a file this user can neither read nor write, a record folder this
// user cannot write and no lock in it) refuses the start too, telling why:
// a start that is not sure to run alone could lose another run's records,
// and one that cannot write the record folder could save nothing.

#include <QString>

namespace fnd {

// The lock file's name in the record folder.
inline const QString SingleInstanceLockName = QStringLiteral("examsim.lock");

enum class SingleInstance {
    Ours,       // this program runs alone on the folder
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
