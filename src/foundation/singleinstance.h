#pragma once
// One running program per program folder, whoever runs it. The lock is the
// system's lock on a file in the shared temporary folder ("/tmp"), named
// from a hash of the program folder's canonical path: every user of the
// folder meets there, whatever their rights on the folder itself. The
// system drops it when its process ends however it ends, so a lock file a
// crashed run left (cut, empty, unreadable) never refuses a start; a
// running program's lock always does.

#include <QString>

namespace fnd {

// Takes the lock; false when another running instance holds it.
bool acquireSingleInstance();

// Gives the lock up (program end; tests).
void releaseSingleInstance();

// The lock file for the current program folder.
QString singleInstanceLockPath();

} // namespace fnd
