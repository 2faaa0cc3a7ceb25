#include "foundation/errreport.h"

#include "foundation/blanks.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace fnd {

namespace {
QString &endpointOverride()
{
    static QString s;
    return s;
}

std::function<void(const QString &)> &sender()
{
    static std::function<void(const QString &)> f;
    return f;
}

std::function<QString()> &versionSource()
{
    static std::function<QString()> f;
    return f;
}

QString bankVersion() { return versionSource() ? versionSource()() : QString(); }

// True while a report's request is on its way: a report raised meanwhile
// (its own request's failure, or a handler run by its wait) is logged only.
bool sending = false;

QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The entries held until the run's log is named.
struct HeldLog
{
    bool holding = false;
    QByteArray entries;
    int count = 0;
};
HeldLog held;

// The run's log the missing files were reported to, and their names.
struct MissingFiles
{
    QString log;
    QSet<QString> names;
};
MissingFiles missingFiles;
} // namespace

QString errorEndpoint()
{
    if (!endpointOverride().isEmpty())
        return endpointOverride();
    return qEnvironmentVariable("EXAMSIM_ERROR_ENDPOINT").trimmed();
}

void setErrorEndpoint(const QString &base) { endpointOverride() = base; }

void setReportSender(std::function<void(const QString &)> send) { sender() = std::move(send); }
void setBankVersionSource(std::function<QString()> version) { versionSource() = std::move(version); }

QString errSubmitAddress(const QString &base, const QString &tag, long number, const QString &description,
                         const QString &extra)
{
    QString b = base;
    while (b.endsWith(u'/'))
        b.chop(1);
    return b + QStringLiteral("/up/error/submit.asp?pronm=") + encoded(ExamTitle)
           + QStringLiteral("&pver=") + encoded(bankVersion())
           + QStringLiteral("&osver=") + encoded(OsVer)
           + QStringLiteral("&errsub=") + encoded(tag)
           + QStringLiteral("&errno=") + QString::number(number)
           + QStringLiteral("&errdescript=") + encoded(description + extra);
}

void ErrReport(const QString &tag, long number, const QString &description, const QString &extra)
{
    // Copies: a failure during the request overwrites the shared fields, and
    // this report must still log its own.
    const QString t = tag, d = description, x = extra;
    const QString base = errorEndpoint();
    if (!base.isEmpty() && !sending && sender()) {
        sending = true;
        sender()(errSubmitAddress(base, t, number, d, x));
        sending = false;
    }
    const QString text = QStringLiteral("软件运行提示:") + t + d + QStringLiteral("\r\n") + QStringLiteral("系统版本:")
                         + OsVer + QStringLiteral(",软件版本:") + bankVersion() + u',' + QString::number(number)
                         + QStringLiteral("\r\n");
    WriteLog(ErrLogFile, text);
}

void ErrReport() { ErrReport(ErrSub, ErrNo, ErrDescript, QString()); }

void trapError(const QString &tag, long number, const QString &description)
{
    ErrSub = tag;
    ErrNo = number;
    // Paths as the learner knows them, not the names that reach the locked
    // folders.
    ErrDescript = withFolderNames(description);
    ErrReport();
}

namespace {
// Runs f with the log held: what it logs before the log is named is kept
// for it.
template<class F>
void whileHeld(F f)
{
    const bool holding = std::exchange(held.holding, true);
    f();
    held.holding = holding;
}
} // namespace

void trapErrorLogged(const QString &tag, long number, const QString &description)
{
    whileHeld([&] { trapError(tag, number, description); });
}

void trapFailure(const QString &tag, long number, const QString &text)
{
    trapError(tag, number, OwnWordsSeparator + text);
}

void trapFailureLogged(const QString &tag, long number, const QString &text)
{
    trapErrorLogged(tag, number, OwnWordsSeparator + text);
}

void reportMissingFile(const QString &tag, const QString &name)
{
    if (missingFiles.log != ErrLogFile)
        missingFiles = MissingFiles{ErrLogFile, {}};
    if (missingFiles.names.contains(name))
        return;
    missingFiles.names.insert(name);
    trapError(tag, ErrFileNotFound, QStringLiteral("File not found: ") + name);
}

namespace {
// What an append to a log met.
enum class Append {
    Written,
    NameTaken, // something other than a regular file of one name this user owns and may write stands at the name
    Failed,    // the folder or the disk failed: the entry is lost
};

// An open refused for what stands at the name: a link, a folder, a pipe or
// a socket no one reads (ENXIO), anything else that is no regular file (0),
// a file this user may not write.
bool nameTaken(int error)
{
    return error == 0 || error == ELOOP || error == EISDIR || error == ENXIO || error == EACCES || error == EPERM;
}

// Appends bytes to the log in one write to the end of the file, unbuffered:
// a run killed at any moment leaves every entry written before whole, and a
// short entry is written in one piece. The folder (ksdata) is shared by
// everyone who runs the program folder: no link is followed, no pipe waited
// on, and neither a file of other names (a hard link to a file elsewhere)
// nor another user's file (which root, or anyone where it lets others
// write, could open) is written. The owner is the open file's: a name
// swapped after a look at it cannot pass.
Append appendToLog(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    const plat::RegularFile log(path, O_WRONLY | O_APPEND | O_CREAT, plat::Links::Refuse);
    if (!log.isOpen())
        return nameTaken(log.error()) ? Append::NameTaken : Append::Failed;
    if (log.names() > 1 || !log.ownedHere())
        return Append::NameTaken;
    return plat::writeAll(log.fd(), bytes.constData(), bytes.size()) ? Append::Written : Append::Failed;
}

// The run's log's names: the one it was named with, then that name with
// "-2" to "-<RunLogNames>" before its suffix.
struct LogNames
{
    QString first;
    int number = 1;
};
LogNames logNames;

QString numberedLogName(const QString &first, int number)
{
    if (number == 1)
        return first;
    const qsizetype dot = first.lastIndexOf(u'.');
    const qsizetype at = dot > first.lastIndexOf(u'/') ? dot : first.size();
    return first.left(at) + u'-' + QString::number(number) + first.mid(at);
}

// The run's log's next name after `current`; empty when none is left.
QString nextLogName(const QString &current)
{
    if (numberedLogName(logNames.first, logNames.number) != current)
        logNames = LogNames{current, 1};
    if (logNames.number >= RunLogNames)
        return {};
    return numberedLogName(logNames.first, ++logNames.number);
}

// Appends to a log; when the run's log's name is taken, the run's log moves
// on to its next name, and the entry with it.
void appendToRunLog(const QString &path, const QByteArray &bytes)
{
    QString at = path;
    while (appendToLog(at, bytes) == Append::NameTaken && at == ErrLogFile) {
        at = nextLogName(at);
        if (at.isEmpty())
            return;
        // The missing files reported to it were reported to this run's log.
        if (missingFiles.log == ErrLogFile)
            missingFiles.log = at;
        ErrLogFile = at;
    }
}
} // namespace

void WriteLog(const QString &path, const QString &text)
{
    const bool hold = path.isEmpty() && held.holding;
    if (path.isEmpty() && !hold)
        return;
    const QString entry = QStringLiteral("\r\n")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          + QStringLiteral("\r\n") + trimBlanks(QStringView(text).left(LogTextLimit))
                          + QStringLiteral("\r\n");
    const QByteArray bytes = encodeGbk(entry);
    if (hold) {
        if (held.count < HeldLogEntries) {
            held.entries += bytes;
            ++held.count;
        }
        return;
    }
    appendToRunLog(path, bytes);
}

void holdRunLog()
{
    held = HeldLog();
    held.holding = true;
    // What is held is the unnamed log's: the missing files an earlier hold
    // took with it are reported again.
    if (ErrLogFile.isEmpty() && missingFiles.log.isEmpty())
        missingFiles = MissingFiles();
}

void logAtStart(const QString &text)
{
    whileHeld([&] { WriteLog(ErrLogFile, text); });
}

void nameRunLog(const QString &path)
{
    // The missing files reported while held were reported to this log.
    if (held.holding && missingFiles.log == ErrLogFile)
        missingFiles.log = path;
    ErrLogFile = path;
    const QByteArray entries = std::exchange(held.entries, QByteArray());
    held = HeldLog();
    if (!entries.isEmpty() && !path.isEmpty())
        appendToRunLog(path, entries);
}

} // namespace fnd
