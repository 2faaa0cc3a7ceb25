#pragma once
// One running program per program folder, whoever runs it. The lock is the
// system's lock on the program folder itself: every start on the folder
// meets it, by any name of the folder, whether or not its user may write
// there, and nothing put in the folder can stand in for it. The system
// drops it when its process ends however it ends, so nothing a crashed run
// left refuses a start; a running program's lock always does. A lock that
// cannot be taken (the folder cannot be opened or locked) refuses the
// start too, telling why: a start that is not sure to run alone could lose
// another run's records.

#include <QString>

namespace fnd {

enum class SingleInstance {
    Ours,       // this program runs alone on the folder
    Running,    // another running program holds the lock
    Unavailable // the lock cannot be taken (singleInstanceProblem() says why)
};

// Takes the lock, then makes the record folder when it is missing and can
// be made.
SingleInstance acquireSingleInstance();

// What the learner is told when the lock cannot be taken: the folder and
// the cause.
QString singleInstanceProblem();

// Gives the lock up (program end; tests).
void releaseSingleInstance();

} // namespace fnd
