/*
 * Copies the sample program folder, starts and ends child processes, and reruns one test function
 * in a process of its own. ProgramCopy copies the sample into a temporary folder and points the
 * program folder at it while it lives, clearing the picture cache at both ends. passesAlone starts
 * this test binary on one function with extra environment values, tied to the test's life by
 * endWithParent. It then checks the child's exit and its Qt Test PASS line. inOwnProcess calls
 * passesAlone unless the marker variable shows this is already that run.
 */
#include "testsupport.h"

#include "waits.h"

#include "foundation/gbkfile.h"
#include "foundation/picture.h"
#include "foundation/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <sys/prctl.h>
#include <unistd.h>
#include <system_error>

namespace ts {

QString sampleProgramDir() { return QStringLiteral(EXAMSIM_SAMPLE_DIR); }

QString toolPath(const QString &name) { return QStringLiteral(EXAMSIM_PROGRAM_DIR) + u'/' + name; }

bool copyTree(const QString &from, const QString &to, bool skipExecutables, const CopyFilter &keep)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = src.relativeFilePath(fi.absoluteFilePath());
        // Folders are made even when the filter keeps none of their files, so empty folders carry
        // over.
        if (fi.isDir()) {
            QDir().mkpath(to + u'/' + rel);
            continue;
        }
        if ((skipExecutables && fi.isExecutable()) || (keep && !keep(rel)))
            continue;
        QDir().mkpath(QFileInfo(to + u'/' + rel).absolutePath());
        // Not QFile::copy: it syncs every file to the disk, and a copy of
        // the sample bank is some 1,300 files and 160 MB that live for one
        // test (tens of seconds of disk writes per test program).
        std::error_code error;
        // With the default options copy_file refuses an existing target, so copying onto files
        // already there ends the whole copy with false.
        if (!std::filesystem::copy_file(QFile::encodeName(fi.absoluteFilePath()).toStdString(),
                                        QFile::encodeName(to + u'/' + rel).toStdString(), error))
            return false;
    }
    return true;
}

ProgramCopy::ProgramCopy(const CopyFilter &keep) : dir_(std::make_unique<QTemporaryDir>())
{
    if (dir_->isValid() && copyTree(sampleProgramDir(), dir_->path(), true, keep)) {
        fnd::overrideProgramFolder(dir_->path());
        fnd::clearPictureCache();
    }
}

// The override is reset whether or not the constructor set it; dir_ and the copy in it go only
// after this body runs.
ProgramCopy::~ProgramCopy()
{
    fnd::overrideProgramFolder(QString());
    fnd::clearPictureCache();
}

QString ProgramCopy::path() const { return dir_->path(); }
bool ProgramCopy::isValid() const { return dir_->isValid(); }
QString ProgramCopy::file(const QString &relative) const { return dir_->path() + u'/' + relative; }

bool coverPainted(const QString &paintLog)
{
    QFile f(paintLog);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("FrmFengmian ");
}

void endWithParent(QProcess &child, const std::function<void()> &inChild)
{
    const pid_t parent = ::getpid();
    // The modifier runs in the forked child before exec. The death signal covers only a parent
    // that dies after it is set, so the parent's id is checked afterwards: a mismatch means the
    // parent died in between.
    child.setChildProcessModifier([parent, inChild] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test ended before the request was made.
        if (::getppid() != parent)
            ::_exit(1);
        if (inChild)
            inChild();
    });
}

void endProcess(QProcess &program)
{
    // SIGTERM first, then SIGKILL if the program lingers; the second wait collects the killed
    // process.
    program.terminate();
    if (!program.waitForFinished(ChildWaitMs))
        program.kill();
    program.waitForFinished(ChildWaitMs);
}

void passesAlone(const QObject &test, const QString &function, const QList<QPair<QString, QString>> &values,
                 const std::function<void()> &inChild, AloneWithin within)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : values)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    endWithParent(child, inChild);
    child.start(QCoreApplication::applicationFilePath(), {function});
    const bool ended = child.waitForFinished(within.ms);
    if (!ended)
        endProcess(child);
    const QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    const QString hung = QStringLiteral("%1 did not end alone within %2 ms: %3")
                             .arg(function)
                             .arg(within.ms)
                             .arg(QString::fromUtf8(out));
    if (!ended && within.hangEndsTheRun)
        qFatal("%s\nIt hangs, and the rows after it would hang as long: the test program ends here.", qPrintable(hung));
    QVERIFY2(ended, qPrintable(hung));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    // "function:row" passes as "function(row)".
    const qsizetype colon = function.indexOf(u':');
    const QString passed = colon < 0 ? function + QStringLiteral("()")
                                     : function.left(colon) + u'(' + function.mid(colon + 1) + u')';
    const QString line = QStringLiteral("PASS   : %1::%2").arg(QLatin1String(test.metaObject()->className()), passed);
    QVERIFY2(out.contains(line.toUtf8()), out.constData());
}

bool runsAlone() { return qEnvironmentVariableIsSet(OwnProcessVariable); }

bool inOwnProcess(const QObject &test, const QList<QPair<QString, QString>> &values, const std::function<void()> &inChild,
                  AloneWithin within)
{
    if (runsAlone())
        return true;
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    // False once the child has run, whatever the outcome; a failed QVERIFY in passesAlone returns
    // only from it, with the failure recorded for the current test.
    passesAlone(test, row.isEmpty() ? function : function + u':' + row,
                QList<QPair<QString, QString>>{{QString::fromLatin1(OwnProcessVariable), QStringLiteral("1")}} + values,
                inChild, within);
    return false;
}

QString runLogs(const QString &programFolder)
{
    QString out;
    const QDir ksdata(programFolder + QStringLiteral("/ksdata"));
    for (const QString &f : ksdata.entryList({QStringLiteral("*.txt")}, QDir::Files))
        out += fnd::decodeGbk(fnd::readBytes(ksdata.filePath(f)).value_or(QByteArray()));
    return out;
}

QStringList idsOf(const QString &list)
{
    QStringList ids;
    // Only whole groups of four count: "A001B002C" gives A001 and B002, and the trailing C is
    // dropped.
    for (int i = 0; i + 4 <= list.size(); i += 4)
        ids << list.mid(i, 4);
    return ids;
}

} // namespace ts
