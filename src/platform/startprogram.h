#pragma once
// Starting another program by its path, as the platform's shell call does:
// without arguments, in a given folder, and without waiting for it (it runs
// on after this program has ended).

#include <QString>

namespace plat {

// Starts the program file detached, in `folder`. A relative path is the
// program's name in that folder, looked up by the started process once it
// is in the folder: so a folder reached by a name good in this process
// only (a lock's /proc/self/fd/N) gives that very folder's program,
// whatever the folder's own name stands for by then. (Such a name in the
// program's path would not do for a script: its interpreter reads it by
// that name once the descriptor is closed.) False when it could not be
// started (missing, not executable), with the reason in *why when given.
bool startProgram(const QString &path, const QString &folder, QString *why = nullptr);

} // namespace plat
