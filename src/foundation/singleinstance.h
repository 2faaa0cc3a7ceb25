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
//
// The run's working files are written in the data folder, which another
// program folder may reach too (a link, or a data path in ver.txt that
// leads out of the program folder): the start locks the data folder as
// well, with the same lock and the same refusals, so that no two runs
// share one. From its lock on, a run reads and writes only the folders it
// locked (programfolder.h).

#include <QString>

namespace fnd {

enum class SingleInstance {
    Ours,       // this program runs alone on the folder
    Running,    // another running program holds the lock
    Unavailable // the lock cannot be taken (singleInstanceProblem() says why)
};

// Takes the lock on the program folder, then makes the record folder when
// it is missing and can be made.
SingleInstance acquireSingleInstance();

// While the program folder's lock is held: takes the lock on the data
// folder `named` (DataPath as ver.txt names it) and returns the data path
// (ending "/") the run then reads and writes, the locked folder's (the
// program folder's own when the two are one). Without the program folder's
// lock nothing is locked and `named` is returned; so too when this lock
// cannot be taken, which dataFolderLock() then tells.
QString acquireDataFolder(const QString &named);
// How the data folder's lock went (Ours when none was asked for).
SingleInstance dataFolderLock();
// Whether that lock found no folder at the data folder's name (nothing
// there, or a file): a data folder missing when the start locked it.
bool dataFolderMissing();

// What the learner is told when a lock cannot be taken: the folder and the
// cause.
QString singleInstanceProblem();

// Gives the locks up (program end; tests).
void releaseSingleInstance();

} // namespace fnd
