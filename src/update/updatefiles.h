#pragma once
// The files an update writes, named here once: the update window writes
// them, and the start hands them to its sweep, which removes the staged
// files a kill left beside them (and no others).
//
//   ksdata/288895.mxy     the manifest as downloaded, stored before the
//                         downloads
//   the entries' files    each in its target folder (Entry::folder); the
//                         program file beside the running one, which is
//                         never replaced
//   uprun.dll             the hand-off file: names the program file
//                         downloaded, for the replacement program
//   <data>/288895.mxy     the new bank version (the manifest again), once
//                         every due file is in place
//
// The advert that the update window's load refreshes is a record file
// (bank::isRecordFile), not an update's.

#include "update/manifest.h"

#include <QString>
#include <QStringList>

namespace upd {

// The manifest's copy in the record folder of the program folder.
QString manifestCopyPath(const QString &programFolder);
// The hand-off file in the program folder.
inline const QString HandOffFile = QStringLiteral("uprun.dll");
QString handOffPath(const QString &programFolder);
// The bank version in the data folder (DataPath, ending "/").
QString bankVersionPath(const QString &dataPath);

// A new program file is stored beside the running one under its name and
// this suffix, for the replacement program.
inline const QString WaitingProgramSuffix = QStringLiteral("_bak");
// Where the update downloads the entry of that local path: the path itself,
// or for the running program's file the waiting copy beside it.
QString downloadPath(const QString &path, bool programFile);

// Every file an update by the manifest writes: the manifest's copy, the
// bank version (none while no data folder is named), the hand-off file, then
// each accepted entry's file in file order.
QStringList writtenFiles(const QString &programFolder, const QString &dataPath, const Manifest &manifest,
                         const QString &programFile);

// Every file the last update wrote or was writing when it stopped, by the
// manifest's copy it stored: writtenFiles of that copy, read as one without
// entries when it is missing, larger than a manifest or cannot be read.
QStringList lastUpdateFiles(const QString &programFolder, const QString &dataPath, const QString &programFile);

} // namespace upd
