#include "foundation/groupcommit.h"

#include "bank/bankfiles.h"
#include "foundation/errreport.h"
#include "foundation/globals.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fnd {

namespace {

const QString LogTag = QStringLiteral("records");
constexpr long FileAccessError = 75;
const QByteArray JournalHead = "examsim records journal";
const QByteArray JournalEnd = "end";

QString recordFolder() { return QDir(inProgramFolder(bank::RecordFolder)).absolutePath(); }
QString dataFolder() { return DataPath.isEmpty() ? QString() : QDir(DataPath).absolutePath(); }
QString journalIn(const QString &folder) { return folder + u'/' + GroupJournalName; }

QByteArray native(const QString &path) { return QFile::encodeName(path); }
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A name beside the file that nothing uses: "<name>.XXXXXX", six letters,
// as the platform's own temporary files beside a file are named.
QString besides(const QString &path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    return path + u'.' + suffix;
}

bool syncDescriptor(int fd)
{
    // A file system that cannot sync this kind of file says so and is not
    // held to it.
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// The folder's entries reach the disk: the renames and removals in it.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = syncDescriptor(fd);
    ::close(fd);
    return ok;
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

// Writes the bytes whole to a new file at a free name beside `target`,
// synced, with the target's permissions when it has one; the name, or an
// empty text (why set) when it could not.
QString writeBeside(const QString &target, const QByteArray &bytes, QString *why)
{
    struct stat old;
    const bool hasOld = ::stat(native(target).constData(), &old) == 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = besides(target);
        const int fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        const QString file = QFileInfo(target).fileName();
        if (fd < 0) {
            *why = QStringLiteral("%1 could not be written (%2)").arg(file, systemError());
            return {};
        }
        auto fail = [&](const QString &cause) {
            *why = QStringLiteral("%1 could not be written (%2)").arg(file, cause);
            ::close(fd);
            ::unlink(native(name).constData());
            return QString();
        };
        if (hasOld && ::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(systemError());
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fail(n < 0 ? systemError() : QStringLiteral("nothing written"));
            done += n;
        }
        struct stat now;
        if (::fstat(fd, &now) != 0 || now.st_size != bytes.size())
            return fail(QStringLiteral("took fewer than %1 bytes").arg(bytes.size()));
        if (!syncDescriptor(fd))
            return fail(systemError());
        if (::close(fd) != 0) {
            *why = QStringLiteral("%1 could not be written (%2)").arg(file, systemError());
            ::unlink(native(name).constData());
            return {};
        }
        return name;
    }
    *why = QStringLiteral("no free name beside %1").arg(QFileInfo(target).fileName());
    return {};
}

// One rename of a journal: the staged file and its target.
struct Rename
{
    QString staged;
    QString target;
};

QByteArray journalBytes(const QString &folder, const QList<Rename> &renames, QString *why)
{
    const QDir base(folder);
    QByteArray out = JournalHead + '\n';
    for (const Rename &r : renames) {
        const QByteArray from = native(base.relativeFilePath(r.staged)), to = native(base.relativeFilePath(r.target));
        if (from.contains('\t') || from.contains('\n') || to.contains('\t') || to.contains('\n')) {
            *why = QStringLiteral("%1 cannot be named in a journal").arg(r.target);
            return {};
        }
        out += from + '\t' + to + '\n';
    }
    return out + JournalEnd + '\n';
}

// The renames a journal names; nullopt when it is not a whole journal.
std::optional<QList<Rename>> parseJournal(const QString &folder, const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || lines.first() != JournalHead || !lines.last().isEmpty() || lines[lines.size() - 2] != JournalEnd)
        return std::nullopt;
    const QDir base(folder);
    QList<Rename> out;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> parts = lines[i].split('\t');
        if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
            return std::nullopt;
        out.append({QDir::cleanPath(base.filePath(QFile::decodeName(parts[0]))),
                    QDir::cleanPath(base.filePath(QFile::decodeName(parts[1])))});
    }
    return out;
}

// Puts every staged file that is still there in its place and syncs the
// folders; the targets that failed.
QStringList performRenames(const QList<Rename> &renames)
{
    QStringList failed;
    QSet<QString> folders;
    for (const Rename &r : renames) {
        folders.insert(QFileInfo(r.target).absolutePath());
        if (!exists(r.staged))
            continue; // renamed before
        if (::rename(native(r.staged).constData(), native(r.target).constData()) != 0)
            failed << QStringLiteral("%1 could not be put in place (%2)").arg(QFileInfo(r.target).fileName(), systemError());
    }
    for (const QString &folder : folders)
        if (!syncFolder(folder))
            failed << QStringLiteral("%1: %2").arg(folder, systemError());
    return failed;
}

bool removeJournal(const QString &folder)
{
    return ::unlink(native(journalIn(folder)).constData()) == 0 && syncFolder(folder);
}

// Completes the journal in the folder, if any. False when one stays.
bool completeJournal(const QString &folder, GroupRecovery &out)
{
    const QString journal = journalIn(folder);
    if (!exists(journal))
        return true;
    const auto bytes = plat::readWhole(journal);
    const auto renames = bytes ? parseJournal(folder, *bytes) : std::nullopt;
    if (!renames) {
        out.problems << QStringLiteral("%1 cannot be read").arg(GroupJournalName);
        return false;
    }
    const QStringList failed = performRenames(*renames);
    if (!failed.isEmpty()) {
        out.problems << failed;
        return false;
    }
    if (!removeJournal(folder)) {
        out.problems << QStringLiteral("%1 could not be removed: %2").arg(GroupJournalName, systemError());
        return false;
    }
    out.completed = true;
    return true;
}

} // namespace

bool isTemporaryName(const QString &fileName)
{
    static const QRegularExpression temporary(
        QStringLiteral("^(.+\\.mxy|%1)\\.[A-Za-z]{6}$").arg(QRegularExpression::escape(GroupJournalName)));
    return temporary.match(fileName).hasMatch();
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
    if (files_.isEmpty())
        return Result::Done;
    QString why;
    QList<Rename> renames;
    auto noneChanged = [&] {
        for (const Rename &r : renames)
            ::unlink(native(r.staged).constData());
        if (whyOut)
            *whyOut = why;
        return Result::NoneChanged;
    };
    // A place that holds no file (a folder, a pipe) is never replaced: what
    // is there is not the learner's file, and it stays.
    for (const auto &[path, bytes] : files_) {
        struct stat st;
        if (::lstat(native(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            why = QStringLiteral("%1 could not be written (no file stands there)").arg(QFileInfo(path).fileName());
            return noneChanged();
        }
    }
    for (const auto &[path, bytes] : files_) {
        const QString staged = writeBeside(path, bytes, &why);
        if (staged.isEmpty())
            return noneChanged();
        renames.append({staged, path});
    }
    const bool journaled = renames.size() > 1;
    // The journal lies in the record folder, or, for a group without a
    // record (a set's working files), in the folder of its files.
    QString folder = QFileInfo(files_.first().first).absolutePath();
    for (const auto &f : files_)
        if (QFileInfo(f.first).absolutePath() == recordFolder())
            folder = recordFolder();
    const QString journalPath = journalIn(folder);
    if (journaled) {
        // A group a failed rename left is completed before another starts.
        GroupRecovery before;
        if (!completeJournal(folder, before)) {
            why = before.problems.join(QStringLiteral("; "));
            return noneChanged();
        }
        const QByteArray journal = journalBytes(folder, renames, &why);
        if (journal.isEmpty())
            return noneChanged();
        const QString staged = writeBeside(journalPath, journal, &why);
        if (staged.isEmpty())
            return noneChanged();
        // From this rename on the group is committed: the next start
        // completes it whatever happens now.
        if (::rename(native(staged).constData(), native(journalPath).constData()) != 0 || !syncFolder(folder)) {
            why = QStringLiteral("%1: %2").arg(GroupJournalName, systemError());
            ::unlink(native(staged).constData());
            ::unlink(native(journalPath).constData());
            return noneChanged();
        }
    }
    const QStringList failed = performRenames(renames);
    if (!failed.isEmpty()) {
        if (!journaled)
            return noneChanged(); // its one rename failed: the file as it was
        if (whyOut)
            *whyOut = failed.join(QStringLiteral("; ")) + QStringLiteral("; the next start completes the group");
        return Result::Unfinished;
    }
    // Every file is in place: a journal that stays is completed again, with
    // nothing left to rename, by the next start.
    if (journaled && !removeJournal(folder))
        trapError(LogTag, FileAccessError, QStringLiteral("%1 could not be removed: %2").arg(GroupJournalName, systemError()));
    return Result::Done;
}

GroupRecovery completeGroupCommits()
{
    GroupRecovery out;
    QStringList folders{recordFolder()};
    if (!dataFolder().isEmpty() && dataFolder() != recordFolder())
        folders << dataFolder();
    // Temporary files stay while a journal stays: some of them are the
    // contents it names.
    bool whole = true;
    for (const QString &folder : folders)
        whole = completeJournal(folder, out) && whole;
    if (whole) {
        for (const QString &folder : folders) {
            const QDir dir(folder);
            for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                if (!isTemporaryName(name))
                    continue;
                if (QFile::remove(dir.filePath(name)))
                    ++out.removed;
                else
                    out.problems << QStringLiteral("%1 could not be removed").arg(name);
            }
        }
    }
    for (const QString &p : out.problems)
        trapError(LogTag, FileAccessError, p);
    return out;
}

} // namespace fnd
