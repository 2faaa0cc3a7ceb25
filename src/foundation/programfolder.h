#pragma once
// Where the program's files are: the executable's folder, or the folder named
// by EXAMSIM_HOME (tests, and users who keep a bank elsewhere).

#include <QString>

namespace fnd {

// The program folder, without a trailing separator.
QString programFolder();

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

// Tests may point the program elsewhere; an empty folder restores the default.
void overrideProgramFolder(const QString &folder);

} // namespace fnd
