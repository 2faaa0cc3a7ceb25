/*
 * Lists every file an update writes, built from the program folder, the data path and a manifest.
 * lastUpdateFiles reads back the manifest copy an update stored and passes it to writtenFiles, so
 * the list can be rebuilt after an interrupted update.
 */
#include "update/updatefiles.h"

#include "bank/bankfiles.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"

namespace upd {

QString manifestCopyPath(const QString &programFolder)
{
    return programFolder + u'/' + bank::RecordFolder + u'/' + bank::withSuffix(bank::BankVersionFile);
}

QString handOffPath(const QString &programFolder) { return programFolder + u'/' + HandOffFile; }

// dataPath already ends in "/", so the file name is appended with no separator.
QString bankVersionPath(const QString &dataPath) { return dataPath + bank::withSuffix(bank::BankVersionFile); }

QString downloadPath(const QString &path, bool programFile) { return programFile ? path + WaitingProgramSuffix : path; }

QStringList writtenFiles(const QString &programFolder, const QString &dataPath, const Manifest &manifest,
                         const QString &programFile)
{
    QStringList out{manifestCopyPath(programFolder)};
    // An empty data path means no data folder is named, so no bank version file is listed.
    if (!dataPath.isEmpty())
        out << bankVersionPath(dataPath);
    out << handOffPath(programFolder);
    // Entries for which localPath yields nothing are skipped.
    for (const Entry &e : manifest.entries)
        if (const auto path = localPath(programFolder, e))
            out << downloadPath(*path, isProgramFile(e, programFile));
    return out;
}

QStringList lastUpdateFiles(const QString &programFolder, const QString &dataPath, const QString &programFile)
{
    Manifest manifest;
    const auto copy = plat::readWhole(manifestCopyPath(programFolder), MaxManifestBytes);
    // A missing, oversized or unreadable copy leaves the manifest without entries, so only the
    // fixed files are listed.
    if (copy)
        manifest = parseManifest(*copy, dataFolderName(fnd::shownPath(dataPath), fnd::shownPath(programFolder)));
    return writtenFiles(programFolder, dataPath, manifest, programFile);
}

} // namespace upd
