#include "foundation/stagedsweep.h"

#include "bank/bankfiles.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/programfolder.h"
#include "platform/registry.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <functional>

#include <cerrno>
#include <unistd.h>

namespace fnd {

namespace {

using plat::native;

// The files a save of the program writes in the record folder and in the
// data folder (an update's are given): records and working files, the
// first-run flag, the journal.
bool writtenInRecordFolder(QStringView name) { return bank::isRecordFile(name) || name == GroupJournalName; }
bool writtenInDataFolder(QStringView name)
{
    return bank::isWrittenWorkFile(name) || name == GroupJournalName || name == bank::withSuffix(bank::FirstRunFile);
}

// Removes the program's own staged files of the folder: regular files named
// "<target>.tmp-XXXXXX" for a target the program writes there. Nothing
// else: a learner's "notes.txt.tmp-backup" stays. How many.
int sweepStaged(const QString &folder, const std::function<bool(QStringView)> &writtenHere, GroupRecovery &out)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringView target = plat::stagedTarget(name);
        if (target.isEmpty() || !writtenHere(target) || plat::placeAt(dir.filePath(name)) != plat::Place::File)
            continue;
        if (::unlink(native(dir.filePath(name)).constData()) == 0) {
            ++removed;
        } else {
            const int error = errno;
            out.addProblem(folder, error, QStringLiteral("%1 could not be removed").arg(name));
        }
    }
    return removed;
}

} // namespace

void sweepStagedFiles(const QStringList &updateFiles, GroupRecovery &out)
{
    // The files an update writes, by folder.
    QHash<QString, QSet<QString>> updated;
    for (const QString &f : updateFiles) {
        const QFileInfo fi(f);
        updated[fi.absolutePath()].insert(fi.fileName());
    }
    const QString records = recordFolder(), data = dataFolder();
    QStringList folders = QStringList{records, data} + updated.keys();
    folders.removeAll(QString());
    folders.removeDuplicates();
    for (const QString &folder : std::as_const(folders)) {
        const QSet<QString> byUpdate = updated.value(folder);
        out.removed += sweepStaged(
            folder,
            [&](QStringView target) {
                return (folder == records && writtenInRecordFolder(target))
                       || (folder == data && writtenInDataFolder(target)) || byUpdate.contains(target.toString());
            },
            out);
    }
}

GroupRecovery recoverAtStart(const QStringList &updateFiles)
{
    GroupRecovery out;
    const bool settled = settleJournals(out);
    if (settled)
        sweepStagedFiles(updateFiles, out);
    for (const QString &p : std::as_const(out.problems))
        trapFailure(RecordsLogTag, ErrFileAccess, p);
    if (!out.problems.isEmpty())
        noteFileTrouble(settled ? FileTrouble::Unwritten : FileTrouble::NotYetInPlace, out.problemFolder,
                        plat::causeOf(out.problemError));
    for (const QString &p : plat::removeRegistryLeftovers())
        trapFailure(RecordsLogTag, ErrFileAccess, p);
    return out;
}

} // namespace fnd
