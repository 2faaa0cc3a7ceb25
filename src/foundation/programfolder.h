#pragma once
// Where the program's files are: the executable's folder, or the folder named
// by EXAMSIM_HOME (tests, and users who keep a bank elsewhere).
//
// Once a run holds its lock on the program folder (acquireSingleInstance),
// it reads and writes only the folder it locked: programFolder() is then a
// name that reaches that folder whatever becomes of its name meanwhile (the
// folder renamed, another put in its place, a link turned elsewhere), good
// in this process only. Whatever the learner reads, the install values and
// other programs are given the folder's own name (programFolderName,
// shownPath).

#include <QString>

namespace fnd {

// The program folder, without a trailing separator: the folder the run
// locked while it holds the lock, else the folder's name.
QString programFolder();
// The program folder's name: what the learner reads and other programs are
// given.
QString programFolderName();

// The executable's name without folder and extension.
QString executableName();

// programFolder() + "/" + name.
QString inProgramFolder(const QString &name);

// The record folder ("ksdata" in the program folder), absolute: the folder
// every record writer writes and every box about records names.
QString recordFolder();
// Makes the record folder when it is missing, as every writer there does
// before its first write: a fresh program folder keeps its first records.
void makeRecordFolder();
// The data folder (DataPath), absolute; empty while none is named: where a
// run's working files and the first-run flag are written.
QString dataFolder();

// A path of the program's as the learner reads it: a locked folder's
// reaching name given as that folder's own name (the one it was locked
// by), cleaned; any other path as it is. withFolderNames does the same to every
// such path within a text (a log entry).
QString shownPath(const QString &path);
QString withFolderNames(const QString &text);

// The lock notes here which name reaches the folder it locked (`reach`)
// and the folder's own name; the program folder's first. Forgotten when
// the lock is given up.
enum class LockedFolder { Program, Data };
void noteLockedFolder(LockedFolder which, const QString &name, const QString &reach);
void forgetLockedFolders();

// Tests may point the program elsewhere; an empty folder restores the default.
void overrideProgramFolder(const QString &folder);

} // namespace fnd
