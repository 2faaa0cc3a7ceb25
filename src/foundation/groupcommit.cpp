#include "foundation/groupcommit.h"

#include "bank/bankfiles.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fnd {

namespace {

const QByteArray JournalHead = "examsim journal 2";
const QByteArray GroupWord = "group ";
const QByteArray CommitsHere = " commits here";
const QByteArray CommitsWithRecords = " commits with the record folder";
const QByteArray JournalEnd = "end";
constexpr int GroupIdLength = 16;

// The data folder when it is not the record folder.
QString separateDataFolder()
{
    const QString data = dataFolder();
    return data == recordFolder() ? QString() : data;
}
QString journalIn(const QString &folder) { return folder + u'/' + GroupJournalName; }

using plat::native;
using plat::errorText;
QString systemError() { return errorText(errno); }
QString nameOf(const QString &path) { return QFileInfo(path).fileName(); }

// The folder's entries reach the disk: the renames and removals in it.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = plat::syncDescriptor(fd);
    ::close(fd);
    return ok;
}

using plat::Place;
using plat::placeAt;

// A plain file stands there, or nothing: what a rename may take or replace
// (never a link, a folder, a pipe, or what cannot be looked at).
bool fileOrNothing(const QString &path)
{
    const Place place = placeAt(path);
    return place == Place::File || place == Place::Missing;
}

// A regular file that has other names too (hard links): no staged file the
// program made has.
bool hasOtherNames(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// The files a journal in the folder may put in place: records in the record
// folder, working files in the data folder.
bool recordOrWorkFile(QStringView name) { return bank::isRecordFile(name) || bank::isWrittenWorkFile(name); }
using TargetRule = bool (*)(QStringView);
TargetRule targetsIn(const QString &folder)
{
    const bool records = folder == recordFolder(), work = folder == dataFolder();
    if (records && work)
        return recordOrWorkFile;
    if (records)
        return bank::isRecordFile;
    if (work)
        return bank::isWrittenWorkFile;
    return nullptr;
}

// One rename of a journal: the staged file and its target, absolute.
struct Rename
{
    QString staged;
    QString target;
};

struct Journal
{
    QByteArray group;
    bool committedHere = true; // else by the record folder's journal of its group
    QList<Rename> renames;
};

// A journal found in a folder: none, one to act on, or one that cannot be
// used (why).
struct Found
{
    enum State { None, Usable, Unusable } state = None;
    Journal journal;
    QString why;
};

// A name of the folder itself: printable ASCII without a blank or a
// separator, not "." or "..". A second guard, kept on purpose: the rules
// after it (a target a save puts there, its staged name beside it) already
// hold every name to the folder, and this one still holds should they ever
// be widened.
bool plainName(const QByteArray &name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f && c != '/' && c != '\\'; });
}

bool groupId(const QByteArray &id)
{
    return id.size() == GroupIdLength
           && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The renames a journal's lines name; the first problem when it cannot be
// used.
Found parseJournal(const QString &folder, const QByteArray &bytes)
{
    Found out;
    auto unusable = [&](const QString &why) {
        out.state = Found::Unusable;
        out.why = why;
        return out;
    };
    const QList<QByteArray> lines = bytes.split('\n');
    // Head, group, at least one rename, end, and nothing after the last line
    // break.
    if (lines.size() < 5 || lines.first() != JournalHead || !lines.last().isEmpty() || lines[lines.size() - 2] != JournalEnd)
        return unusable(QStringLiteral("it is not a whole journal"));
    const QByteArray &head = lines[1];
    const QByteArray how = head.mid(GroupWord.size() + GroupIdLength);
    out.journal.group = head.mid(GroupWord.size(), GroupIdLength);
    out.journal.committedHere = how == CommitsHere;
    if (!head.startsWith(GroupWord) || !groupId(out.journal.group) || (how != CommitsHere && how != CommitsWithRecords)
        || (!out.journal.committedHere && folder == recordFolder()))
        return unusable(QStringLiteral("its group line is not one of the program's"));
    const auto allowed = targetsIn(folder);
    QSet<QByteArray> targets;
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QString line = QStringLiteral("line %1").arg(i + 1);
        const QList<QByteArray> parts = lines[i].split('\t');
        if (parts.size() != 2 || !plainName(parts[0]) || !plainName(parts[1]))
            return unusable(line + QStringLiteral(" does not name two files of the folder"));
        const QString staged = QString::fromLatin1(parts[0]), target = QString::fromLatin1(parts[1]);
        if (target == GroupJournalName || !allowed || !allowed(target))
            return unusable(QStringLiteral("%1 names %2, which is not a file a save puts there").arg(line, target));
        if (plat::stagedTarget(staged) != target)
            return unusable(QStringLiteral("%1 names %2, which is not a new content of %3").arg(line, staged, target));
        if (targets.contains(parts[1]))
            return unusable(QStringLiteral("%1 names %2 a second time").arg(line, target));
        targets.insert(parts[1]);
        const Rename r{folder + u'/' + staged, folder + u'/' + target};
        if (!fileOrNothing(r.staged) || !fileOrNothing(r.target) || hasOtherNames(r.staged))
            return unusable(QStringLiteral("%1 names a link or a place that holds no file").arg(line));
        out.journal.renames.append(r);
    }
    out.state = Found::Usable;
    return out;
}

Found readJournal(const QString &folder)
{
    const QString path = journalIn(folder);
    const QString larger = QStringLiteral("it is larger than %1 bytes").arg(MaxJournalBytes);
    Found out;
    // Not a link followed, nor a pipe waited on; what is checked is what is
    // read, and no further than the cap.
    const plat::RegularFile file(path, O_RDONLY, plat::Links::Refuse);
    if (!file.isOpen()) {
        if (file.error() == ENOENT || file.error() == ENOTDIR)
            return out;
        out.why = file.error() == ELOOP ? QStringLiteral("it is a symbolic link")
                  : file.error() == 0   ? QStringLiteral("it is no regular file")
                                        : errorText(file.error());
    } else if (file.names() > 1) {
        out.why = QStringLiteral("it has other names (hard links)");
    } else if (const auto read = plat::readWhole(file, MaxJournalBytes); read.tooLarge) {
        out.why = larger;
    } else if (!read) {
        out.why = QStringLiteral("it cannot be read");
    } else {
        return parseJournal(folder, *read);
    }
    out.state = Found::Unusable;
    return out;
}

// Moves a journal that cannot be used out of the way, under a name of its
// own; logged, and the learner told.
void setAside(const QString &folder, const QString &why, GroupRecovery &out)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = SetAsideJournalPrefix + stamp;
    for (int n = 2; placeAt(folder + u'/' + name) != Place::Missing && n < 100; ++n)
        name = SetAsideJournalPrefix + stamp + u'-' + QString::number(n);
    const QString text = QStringLiteral("%1 in %2 could not be used (%3)").arg(GroupJournalName, folder, why);
    if (::rename(native(journalIn(folder)).constData(), native(folder + u'/' + name).constData()) == 0) {
        syncFolder(folder);
        out.setAside << folder + u'/' + name;
        trapFailure(RecordsLogTag, ErrFileAccess, text + QStringLiteral("; set aside as ") + name);
    } else {
        trapFailure(RecordsLogTag, ErrFileAccess, text + QStringLiteral("; it could not be set aside: ") + systemError());
    }
    noteFileTrouble(FileTrouble::Abandoned, folder);
}

// A rename (or a folder's sync) that failed: its folder, the system's
// error number, and the words the log gets.
struct RenameFailure
{
    QString folder;
    int error = 0;
    QString text;
};

// Puts every staged file that is still there in its place and syncs the
// folders; what failed.
QList<RenameFailure> performRenames(const QList<Rename> &renames)
{
    QList<RenameFailure> failed;
    QSet<QString> folders;
    for (const Rename &r : renames) {
        folders.insert(QFileInfo(r.target).absolutePath());
        if (placeAt(r.staged) == Place::Missing)
            continue; // renamed before
        if (::rename(native(r.staged).constData(), native(r.target).constData()) != 0) {
            const int error = errno;
            failed << RenameFailure{QFileInfo(r.target).absolutePath(), error,
                                    QStringLiteral("%1 could not be put in place (%2)").arg(nameOf(r.target), errorText(error))};
        }
    }
    for (const QString &folder : folders) {
        if (!syncFolder(folder)) {
            const int error = errno;
            failed << RenameFailure{folder, error, QStringLiteral("%1: %2").arg(folder, errorText(error))};
        }
    }
    return failed;
}

bool removeJournal(const QString &folder)
{
    return ::unlink(native(journalIn(folder)).constData()) == 0 && syncFolder(folder);
}

// What a failed removeJournal(folder) says.
QString journalNotRemoved(const QString &folder, int error)
{
    return QStringLiteral("%1 in %2 could not be removed: %3").arg(GroupJournalName, folder, errorText(error));
}

// Completes a usable journal: its renames, then its removal. False when it
// stays.
bool complete(const QString &folder, const Journal &journal, GroupRecovery &out)
{
    const QList<RenameFailure> failed = performRenames(journal.renames);
    for (const RenameFailure &f : failed)
        out.addProblem(f.folder, f.error, f.text);
    if (!failed.isEmpty())
        return false;
    if (!removeJournal(folder)) {
        const int error = errno;
        out.addProblem(folder, error, journalNotRemoved(folder, error));
        return false;
    }
    out.completed = true;
    return true;
}

} // namespace

// Looked at together: the data folder's journal is completed first (its
// removal comes before the record folder's when the group is written).
bool settleJournals(GroupRecovery &out)
{
    const QString records = recordFolder(), data = separateDataFolder();
    const Found r = readJournal(records);
    const Found d = data.isEmpty() ? Found() : readJournal(data);
    if (r.state == Found::Unusable)
        setAside(records, r.why, out);
    if (d.state == Found::Unusable)
        setAside(data, d.why, out);
    bool whole = true;
    if (d.state == Found::Usable) {
        if (d.journal.committedHere || (r.state == Found::Usable && r.journal.group == d.journal.group)) {
            whole = complete(data, d.journal, out);
        } else if (!removeJournal(data)) {
            const int error = errno;
            out.addProblem(data, error, journalNotRemoved(data, error));
            whole = false;
        }
    }
    if (r.state == Found::Usable && whole)
        whole = complete(records, r.journal, out);
    return whole;
}

// Writes a journal of the folder's renames, synced, and renames it in.
bool writeJournal(const QString &folder, const QList<Rename> &renames, const QByteArray &group, bool here, QString *why,
                  int *error)
{
    QByteArray bytes = JournalHead + '\n' + GroupWord + group + (here ? CommitsHere : CommitsWithRecords) + '\n';
    for (const Rename &r : renames)
        bytes += native(nameOf(r.staged)) + '\t' + native(nameOf(r.target)) + '\n';
    bytes += JournalEnd + '\n';
    plat::StagedFile file(journalIn(folder));
    if (!file.open(why) || !file.write(bytes, why) || !file.finish(why)) {
        *error = file.error();
        return false;
    }
    const QString staged = file.release();
    if (::rename(native(staged).constData(), native(journalIn(folder)).constData()) != 0 || !syncFolder(folder)) {
        *error = errno;
        *why = QStringLiteral("%1: %2").arg(GroupJournalName, errorText(*error));
        ::unlink(native(staged).constData());
        ::unlink(native(journalIn(folder)).constData());
        return false;
    }
    return true;
}

void GroupCommit::replace(const QString &path, const QByteArray &bytes)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (auto &f : files_) {
        if (f.first == absolute) {
            f.second = bytes;
            return;
        }
    }
    files_.append({absolute, bytes});
}

QStringList GroupCommit::paths() const
{
    QStringList out;
    for (const auto &f : files_)
        out << f.first;
    return out;
}

GroupCommit::Result GroupCommit::commit(QString *whyOut)
{
    failedFolder_.clear();
    failedError_ = 0;
    if (files_.isEmpty())
        return Result::Done;
    QString why;
    QList<Rename> renames;
    auto failedAt = [&](const QString &folder, int error) {
        failedFolder_ = folder;
        failedError_ = error;
        if (whyOut)
            *whyOut = why;
    };
    auto noneChanged = [&](const QString &folder, int error) {
        for (const Rename &r : renames)
            ::unlink(native(r.staged).constData());
        failedAt(folder, error);
        return Result::NoneChanged;
    };
    const bool journaled = files_.size() > 1;
    // A place that holds no file (a folder, a pipe, a link) is never
    // replaced: what is there is not the learner's file, and it stays. A
    // group's journal names only records and working files, each in its
    // own folder.
    for (const auto &[path, bytes] : files_) {
        const QFileInfo fi(path);
        const auto allowed = targetsIn(fi.absolutePath());
        if (placeAt(path) == Place::Other) {
            why = QStringLiteral("%1 could not be written (no file stands there)").arg(fi.fileName());
            return noneChanged(fi.absolutePath(), 0);
        }
        if (journaled && (!allowed || !allowed(fi.fileName()))) {
            why = QStringLiteral("%1 cannot be named in a journal").arg(path);
            return noneChanged(fi.absolutePath(), 0);
        }
    }
    for (const auto &[path, bytes] : files_) {
        plat::StagedFile file(path);
        if (!file.open(&why) || !file.write(bytes, &why) || !file.finish(&why))
            return noneChanged(QFileInfo(path).absolutePath(), file.error());
        renames.append({file.release(), path});
    }
    // The journals written, in the order they go: the data folder's part
    // before the record folder's, whose rename is the group's commit.
    QStringList journals;
    if (journaled) {
        // A group a failed rename left is completed before another starts;
        // a journal that cannot be used is set aside.
        GroupRecovery before;
        if (!settleJournals(before)) {
            why = before.problems.join(QStringLiteral("; "));
            return noneChanged(before.problemFolder, before.problemError);
        }
        const QString records = recordFolder();
        QList<Rename> inRecords, inData;
        for (const Rename &r : renames)
            (QFileInfo(r.target).absolutePath() == records ? inRecords : inData).append(r);
        const QByteArray group =
            QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(GroupIdLength, '0');
        int error = 0;
        if (!inData.isEmpty()) {
            const QString data = QFileInfo(inData.first().target).absolutePath();
            if (!writeJournal(data, inData, group, inRecords.isEmpty(), &why, &error))
                return noneChanged(data, error);
            journals << data;
        }
        if (!inRecords.isEmpty()) {
            if (!writeJournal(records, inRecords, group, true, &why, &error)) {
                for (const QString &folder : journals)
                    removeJournal(folder);
                return noneChanged(records, error);
            }
            journals << records;
        }
    }
    // From here on the group is committed: the next start completes it
    // whatever happens now.
    const QList<RenameFailure> failed = performRenames(renames);
    if (!failed.isEmpty()) {
        QStringList texts;
        for (const RenameFailure &f : failed)
            texts << f.text;
        why = texts.join(QStringLiteral("; "));
        if (!journaled)
            return noneChanged(failed.first().folder, failed.first().error); // its one rename failed: the file as it was
        why += QStringLiteral("; the next save or start completes the group");
        failedAt(failed.first().folder, failed.first().error);
        return Result::NotYetInPlace;
    }
    // Every file is in place: a journal that stays is completed again, with
    // nothing left to rename, by the next start.
    for (const QString &folder : journals) {
        if (!removeJournal(folder)) {
            const int error = errno;
            trapFailure(RecordsLogTag, ErrFileAccess, journalNotRemoved(folder, error));
        }
    }
    return Result::Done;
}

} // namespace fnd
